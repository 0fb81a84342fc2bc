// Fuzz target: cutting fields and slot items out of a buffer. The first 8
// bytes choose a start, a length and a record index (negative and huge ones
// included); the rest is the buffer's content. Every cut stays inside the
// buffer's text (up to its first NUL), and trimmed, upper-cased codes keep
// their defined shapes.
#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <limits>

#include "chardata/fields.h"
#include "chardata/slots.h"
#include "fuzzcheck.h"

namespace {

class NoView : public tyvarel::SlotView {
public:
    void setSlotText(int slot, const QByteArray&) override { FUZZ_CHECK(slot >= 1 && slot <= 4); }
};

void CheckCode(const QByteArray& code, int width) {
    FUZZ_CHECK(code.size() <= width);
    if (code.isEmpty()) return;
    FUZZ_CHECK(static_cast<unsigned char>(code.front()) > 32);
    FUZZ_CHECK(static_cast<unsigned char>(code.back()) > 32);
    for (char c : code) FUZZ_CHECK(!(c >= 'a' && c <= 'z'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8 || size > 1 << 16) return 0;
    std::int32_t start, index;
    std::memcpy(&start, data, 4);
    std::memcpy(&index, data + 4, 4);
    // Any record index but the very last int: picno = index + 1 must fit.
    if (index == std::numeric_limits<std::int32_t>::max()) --index;
    const int length = static_cast<std::int8_t>(data[0] ^ data[5]);
    const QByteArray content(reinterpret_cast<const char*>(data + 8), static_cast<int>(size - 8));

    tyvarel::DataBuffer buffer;
    buffer.assign(content);
    const QByteArray cut = tyvarel::CutField(buffer.data(), buffer.textLength(), start, length);
    FUZZ_CHECK(cut.size() <= std::max(0, length));
    FUZZ_CHECK(!cut.contains('\0'));
    if (!cut.isEmpty())
        FUZZ_CHECK(std::memcmp(buffer.data() + start, cut.constData(), cut.size()) == 0);
    const QByteArray trimmed = tyvarel::TrimControl(content);
    FUZZ_CHECK(trimmed.size() <= content.size());
    FUZZ_CHECK(tyvarel::UpperAscii(tyvarel::LowerAscii(content)) == tyvarel::UpperAscii(content));
    if (const auto value = tyvarel::ParseDecimal(content.left(12))) {
        FUZZ_CHECK(*value == tyvarel::TrimControl(content.left(12)).toInt());
    }

    // The same bytes as each table, cut at an arbitrary record.
    tyvarel::DataFiles files;
    for (tyvarel::DataBuffer& b : files.buffers) b.assign(content);
    tyvarel::SlotArrays items;
    NoView view;
    const int slot = 1 + (data[1] & 3);
    for (const int mode : tyvarel::kLoadOrder) {
        tyvarel::FillSlotAt(mode, slot, index, files, items, view);
        FUZZ_CHECK(items.hanzi(mode, slot).size() <= tyvarel::kModes[mode].layout.hanzi.length);
    }
    CheckCode(items[tyvarel::kModePy][slot].codes[1], 8);
    CheckCode(items[tyvarel::kModeWbzg][slot].codes[1], 1);
    CheckCode(items[tyvarel::kModeWb1][slot].codes[1], 1);
    CheckCode(items[tyvarel::kModeWb2][slot].codes[1], 2);
    for (int c = 1; c <= 4; ++c) CheckCode(items[tyvarel::kModeWb][slot].codes[c], 4);
    FUZZ_CHECK(items[tyvarel::kModeWb][slot].hintcycle == 1);
    return 0;
}

// Fuzz target: the data-file loader. One input is cut into the data files
// (its first bytes, one a file, give the share of each), handed to the loader
// as the contents of the files it reads at start-up, and every item of every
// loaded table is then cut into a slot. The contents stay in memory: reading
// a file is the same for any bytes (tst_loader reads real files of every
// kind), while writing and reading the files took most of each input's time.
//
// Whatever the bytes, loading must end in one of its defined results, a
// loaded table must have the count of its size, every buffer must end in its
// NUL byte, and cutting must stay inside the buffers.
#include <QString>

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>

#include "chardata/Unitcomm.h"
#include "chardata/modes.h"
#include "chardata/slots.h"
#include "fuzzcheck.h"
#include "tyvarel_config.h"

namespace {

using tyvarel::kLoadOrder;
using tyvarel::kModes;
constexpr int kFiles = static_cast<int>(std::size(kLoadOrder));

// The data files in the order the loader reads them.
const char* Name(int f) { return kModes[kLoadOrder[f]].dataFile; }
const tyvarel::DataKey& kKey = tyvarel::config::kDataKey;

class NoView : public tyvarel::SlotView {
public:
    void setSlotText(int, const QByteArray&) override {}
};

void CheckBuffer(const tyvarel::DataBuffer& buffer) {
    if (!buffer.allocated()) return;
    FUZZ_CHECK(buffer.data()[buffer.size()] == '\0');
    FUZZ_CHECK(buffer.textLength() >= 0 && buffer.textLength() <= buffer.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kFiles || size > 1 << 16) return 0;
    const std::uint8_t* share = data;
    const char* rest = reinterpret_cast<const char*>(data + kFiles);
    std::size_t left = size - kFiles;
    std::array<std::optional<QByteArray>, kFiles> contents;
    for (int f = 0; f < kFiles; ++f) {
        if (share[f] == 0xFF) continue;  // this file is missing
        const std::size_t n = f == kFiles - 1 ? left : std::min<std::size_t>(left, share[f] * 4u);
        contents[f] = QByteArray(rest, static_cast<qsizetype>(n));
        rest += n;
        left -= n;
    }

    tyvarel::DataFiles files;
    const tyvarel::LoadResult result = tyvarel::LoadDataContents(
        [&contents](const QString& name) -> std::optional<QByteArray> {
            for (int f = 0; f < kFiles; ++f) {
                if (name == QLatin1String(Name(f))) return contents[f];
            }
            FUZZ_CHECK(!"a data file the loader does not read");
            return std::nullopt;
        },
        kKey, files);
    for (const tyvarel::DataBuffer& b : files.buffers) CheckBuffer(b);
    if (result.status != tyvarel::LoadStatus::kLoaded) {
        FUZZ_CHECK(!result.failedFile.isEmpty());
        return 0;
    }
    FUZZ_CHECK(files.counts[tyvarel::kModeWb1] == files.buffers[tyvarel::kModeWb1].size() / 5 &&
               files.counts[tyvarel::kModeWb1] > 0);
    FUZZ_CHECK(files.counts[tyvarel::kModeWb2] == files.buffers[tyvarel::kModeWb2].size() / 14 &&
               files.counts[tyvarel::kModeWb2] > 0);
    FUZZ_CHECK(files.counts[tyvarel::kModeWb] == files.buffers[tyvarel::kModeWb].size() / 28 &&
               files.buffers[tyvarel::kModeWb].size() % 8 == 0);
    FUZZ_CHECK(files.counts[tyvarel::kModeWbzg] ==
               files.buffers[tyvarel::kModeWbzg].size() / 5 - 1);
    FUZZ_CHECK(files.counts[tyvarel::kModePy] == files.buffers[tyvarel::kModePy].size() / 16);

    tyvarel::SlotArrays items;
    NoView view;
    for (const int mode : kLoadOrder) {
        const int count = tyvarel::RecordCount(files, mode);
        for (int index = 0; index < count; ++index) {
            tyvarel::FillSlotAt(mode, 1 + index % 4, index, files, items, view);
            FUZZ_CHECK(items.hanzi(mode, 1 + index % 4).size() <= kModes[mode].layout.hanzi.length);
        }
    }
    tyvarel::ReleaseDataFiles(files);
    for (const tyvarel::DataBuffer& b : files.buffers) FUZZ_CHECK(!b.allocated());
    return 0;
}

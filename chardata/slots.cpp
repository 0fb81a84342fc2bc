#include "chardata/slots.h"

#include "chardata/fields.h"

namespace tyvarel {
namespace {

// A field of record `index` of a table with `size`-byte records.
class RecordCutter {
public:
    RecordCutter(const DataBuffer& buffer, int index, int size)
        : buffer_(buffer), base_(static_cast<long long>(index) * size) {}
    QByteArray raw(int start, int length) const {
        return CutField(buffer_.data(), buffer_.textLength(), base_ + start, length);
    }
    QByteArray code(int start, int length) const {
        return UpperAscii(TrimControl(raw(start, length)));
    }

private:
    const DataBuffer& buffer_;
    long long base_;
};

bool InSlots(int slot) { return slot >= 1 && slot <= 4; }

}  // namespace

const kytcharset* SlotArrays::find(int mode, int slot) const {
    if (!IsCodeMode(mode) || !InSlots(slot)) return nullptr;
    return &(*this)[mode][static_cast<std::size_t>(slot)];
}

QByteArray SlotArrays::hanzi(int mode, int slot) const {
    const kytcharset* item = find(mode, slot);
    return item != nullptr ? item->hanzi : QByteArray();
}

int RecordCount(const DataFiles& files, int mode) {
    return IsCodeMode(mode) ? files.counts[static_cast<std::size_t>(mode)] : 0;
}

void FillSlot(int mode, int slot, const DataFiles& files, SlotArrays& items, RandomDraw& random,
              SlotView& view) {
    if (!IsCodeMode(mode) || !InSlots(slot)) return;
    FillSlotAt(mode, slot, random.draw(RecordCount(files, mode)), files, items, view);
}

void FillSlotAt(int mode, int slot, int index, const DataFiles& files, SlotArrays& items,
                SlotView& view) {
    if (!IsCodeMode(mode) || !InSlots(slot)) return;
    const Mode& m = kModes[mode];
    const RecordLayout& layout = m.layout;
    const RecordCutter r(files.buffers[static_cast<std::size_t>(mode)], index, layout.size);
    kytcharset& item = items[mode][static_cast<std::size_t>(slot)];
    for (int c = 1; c <= 4; ++c) {
        item.codes[c] =
            c <= layout.codeCount
                ? r.code(layout.code.start + (c - 1) * layout.code.length, layout.code.length)
                : QByteArray();
    }
    item.hanzi = r.raw(layout.hanzi.start, layout.hanzi.length);
    item.hintcycle = 1;
    switch (m.pictures) {
        case PictureRule::kNone:
            item.picno = 0;
            break;
        case PictureRule::kField:  // a field that is no decimal number means "no picture"
            item.picno =
                ParseDecimal(r.raw(layout.picture.start, layout.picture.length)).value_or(0);
            break;
        case PictureRule::kRecordNumber:
            item.picno = index + 1;
            break;
    }
    view.setSlotText(slot, item.hanzi);
}

}  // namespace tyvarel

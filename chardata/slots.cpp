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

// The radical table and the level-1 table share one 5-byte layout:
// character (2 bytes), then its key letter.
template <typename Item>
void CutKeyRecord(const DataBuffer& buffer, int index, Item& item) {
    const RecordCutter r(buffer, index, 5);
    item.hanzi = r.raw(0, 2);
    item.code = r.code(2, 1);
}

}  // namespace

QByteArray SlotArrays::hanzi(int mode, int slot) const {
    if (slot < 1 || slot > 4) return {};
    switch (mode) {
        case 3:
            return pyslots[slot].hanzi;
        case 4:
            return wbzgslots[slot].hanzi;
        case 5:
            return wb1slots[slot].hanzi;
        case 6:
            return wb2slots[slot].hanzi;
        case 7:
            return wbslots[slot].hanzi;
        default:
            return {};
    }
}

int RecordCount(const DataFiles& files, int mode) {
    switch (mode) {
        case 3:
            return files.pycount;
        case 4:
            return files.wbzgcount;
        case 5:
            return files.wb1count;
        case 6:
            return files.wb2count;
        case 7:
            return files.wbcount;
        default:
            return 0;
    }
}

void FillSlot(int mode, int slot, const DataFiles& files, SlotArrays& items, RandomDraw& random,
              SlotView& view) {
    if (mode < 3 || mode > 7 || slot < 1 || slot > 4) return;
    FillSlotAt(mode, slot, random.draw(RecordCount(files, mode)), files, items, view);
}

void FillSlotAt(int mode, int slot, int index, const DataFiles& files, SlotArrays& items,
                SlotView& view) {
    if (slot < 1 || slot > 4) return;
    switch (mode) {
        case 3: {
            const RecordCutter r(files.pybuf, index, 16);
            items.pyslots[slot].code = r.code(0, 8);
            items.pyslots[slot].hanzi = r.raw(12, 2);
            break;
        }
        case 4:
            CutKeyRecord(files.wbzgbuf, index, items.wbzgslots[slot]);
            break;
        case 5:
            CutKeyRecord(files.wb1buf, index, items.wb1slots[slot]);
            break;
        case 6: {
            const RecordCutter r(files.wb2buf, index, 14);
            kytcharset2& s = items.wb2slots[slot];
            s.hanzi = r.raw(0, 2);
            s.code = r.code(2, 2);
            // A picture field that is no decimal number means "no picture".
            s.picno = ParseDecimal(r.raw(8, 4)).value_or(0);
            break;
        }
        case 7: {
            const RecordCutter r(files.wbbuf, index, 28);
            kytcharset& s = items.wbslots[slot];
            for (int c = 1; c <= 4; ++c) s.codes[c] = r.code((c - 1) * 4, 4);
            s.hanzi = r.raw(24, 2);
            s.picno = index + 1;
            s.hintcycle = 1;
            break;
        }
        default:
            return;
    }
    view.setSlotText(slot, items.hanzi(mode, slot));
}

}  // namespace tyvarel

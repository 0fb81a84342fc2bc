#include "chardata/recorditems.h"

#include "chardata/gbk.h"
#include "chardata/slots.h"

namespace tyvarel {
namespace {

class NoView : public SlotView {
public:
    void setSlotText(int, const QByteArray&) override {}
};

}  // namespace

std::vector<RecordItem> RecordItems(int mode, const DataFiles& files) {
    std::vector<RecordItem> items;
    if (!IsCodeMode(mode) || !files.buffers[static_cast<std::size_t>(mode)].allocated())
        return items;
    // The slot records are cut where FillSlotAt cuts them, into a scratch slot.
    auto scratch = std::make_unique<SlotArrays>();
    NoView view;
    const int count = RecordCount(files, mode);
    items.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        FillSlotAt(mode, 1, i, files, *scratch, view);
        const kytcharset& slot = (*scratch)[mode][1];
        items.push_back({FromGbk(slot.hanzi), QString::fromLatin1(slot.codes[1]), slot.picno});
    }
    return items;
}

int FindRecord(const std::vector<RecordItem>& items, const QString& item, const QString& code) {
    int byItem = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].item != item) continue;
        if (items[i].code == code) return static_cast<int>(i);
        if (byItem < 0) byItem = static_cast<int>(i);
    }
    return byItem;
}

}  // namespace tyvarel

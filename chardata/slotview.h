// Where FillSlot shows a new character: the slot labels of the main window,
// which implements it (app/formoperations.cpp).
#pragma once

#include <QByteArray>

namespace tyvarel {

class SlotView {
public:
    virtual ~SlotView() = default;
    // Slot 1..4; the text is a GBK byte string.
    virtual void setSlotText(int slot, const QByteArray& gbk) = 0;
};

}  // namespace tyvarel

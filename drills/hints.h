// F1-F4 hints of the Chinese modes and the decomposition pictures.
#pragma once

#include <QImage>

#include "chardata/slots.h"
#include "platform/windowoperations.h"

namespace tyvarel {

// Virtual key codes of F1..F4; they select items 1..4.
constexpr int kVkF1 = 112;
constexpr int kVkF4 = 115;

// Picture n of the compiled-in set (resource "MYWBGIF<n>"), decoded afresh;
// a null image when there is no such picture or it does not decode. The name
// is looked up without regard to case.
QImage LoadPicture(int n);

class Hints {
public:
    Hints(WindowOperations& window, SlotArrays& items);

    // The entry box's key-down handler; `vk` is the virtual key code. Modifier
    // keys are not looked at. In mode 7 each press shows the next of the
    // slot's four codes (empty ones take their turn).
    void Edit1KeyDown(int vk);

    // Shows picture n in the picture box at its own size; with no picture the
    // box is cleared and keeps its size.
    void ShowPicture(int n);

private:
    WindowOperations& window_;
    SlotArrays& slots_;
};

}  // namespace tyvarel

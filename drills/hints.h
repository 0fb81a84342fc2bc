// F1-F4 hints of the Chinese modes and the decomposition pictures.
#pragma once

#include <QImage>

#include <functional>

#include "chardata/slots.h"
#include "drills/views.h"

namespace tyvarel {

// Virtual key codes of F1..F4; they select items 1..4.
constexpr int kVkF1 = 112;
constexpr int kVkF4 = 115;

// Picture n of the compiled-in set (resource "MYWBGIF<n>"), decoded afresh;
// a null image when there is no such picture or it does not decode. The name
// is looked up without regard to case.
QImage LoadPicture(int n);

// Picture n for a screen of pixelRatio: the smallest compiled-in rendition
// (":/pictures/<s>x/<n>") of at least that ratio, else the largest, resampled
// to the screen's pixels when its ratio is not the screen's, and marked with
// the screen's ratio so that it takes the room of the 1× picture. The 1×
// picture at ratio 1 and below, and whenever the rendition is missing or does
// not decode.
QImage LoadPicture(int n, qreal pixelRatio);

class Hints {
public:
    Hints(HintView& window, SlotArrays& items);

    // The entry box's key-down handler; `vk` is the virtual key code. Modifier
    // keys are not looked at. Shows the hint of the item by its mode's hint
    // rule (in the full-code mode each press shows the next of the slot's four
    // codes, empty ones taking their turn) and, in the modes with pictures,
    // its picture.
    void showHint(int vk);

    // Shows picture n in the picture box at its own size, in the rendition
    // for the box's screen; with no picture the box is cleared and keeps its size.
    void ShowPicture(int n);

    // For the learner's record: called with the slot (1..4) of every hint shown.
    void setHintHook(std::function<void(int slot)> hinted) { hinted_ = std::move(hinted); }

private:
    HintView& window_;
    SlotArrays& slots_;
    std::function<void(int)> hinted_;
};

}  // namespace tyvarel

// What the code-entry drill and the hints change of the main window, and
// nothing more. TForm1 implements both (app/formoperations.cpp); tests put
// small fakes in its place.
//
// Texts are GBK byte strings; calls run on the window's thread and return at once.
#pragma once

#include <QByteArray>
#include <QImage>

namespace tyvarel {

// The code-entry drill's view: the entry box, the selected mode, and what a
// right answer sets off beyond the box. TForm1 plays the key sound through
// extras/soundcues.h (SoundCues::PlayKeySound), draws the slot's next item with
// chardata/slots.h FillSlot, and counts the hit in the run
// (practice/runcontroller.h RunController::codeHit).
class EntryView {
public:
    virtual ~EntryView() = default;
    virtual int selectedMode() const = 0;  // -1 when nothing is selected, else a row of kModes
    virtual QByteArray entryText() const = 0;
    virtual void setEntryText(const QByteArray& gbk) = 0;
    virtual void playKeySound() = 0;
    // A new item, drawn at random, in `slot` (1..4) of `mode`.
    virtual void fillSlot(int mode, int slot) = 0;
    // One more right answer in the run's code hit count.
    virtual void countCodeHit() = 0;
};

// The hints' view: the hint label and the picture box.
class HintView {
public:
    virtual ~HintView() = default;
    virtual int selectedMode() const = 0;  // -1 when nothing is selected, else a row of kModes
    virtual void setHintText(const QByteArray& gbk) = 0;  // Label5
    // A shown picture gives the box the picture's size in device-independent
    // pixels (a picture drawn for pixel ratio 2 and marked so takes the room
    // of the 1× picture); clearing leaves the box blank and keeps its size.
    virtual void showPicture(const QImage& picture) = 0;
    virtual void clearPicture() = 0;
    // Device pixels per device-independent pixel on the screen of the picture box.
    virtual qreal picturePixelRatio() const = 0;
};

}  // namespace tyvarel

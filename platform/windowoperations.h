// The operations through which the drills, the run controller and the extras
// change the main window. They never touch a widget themselves.
//
// Texts are GBK byte strings (a Chinese character is two bytes); the window
// decodes them for display.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include "platform/slotview.h"

namespace tyvarel {

enum class MessageIcon { kNone, kInformation };

// The controls that layouts move; the values follow the window definition.
enum class Control {
    kLabel1,
    kLabel2,
    kLabel3,
    kLabel4,
    kLabel5,
    kLabel6,
    kLabel7,
    kImage1,
    kButton1,
    kButton2,
    kButton4,
    kButton5,
    kButton6,
    kEdit1,
};

class WindowOperations : public SlotView {
public:
    // Slot texts 1..4 (the captions of Label1..Label4).
    void setSlotText(int slot, const QByteArray& gbk) override = 0;
    virtual QByteArray slotText(int slot) const = 0;

    virtual void setHintText(const QByteArray& gbk) = 0;     // Label5; empty clears
    virtual void setSummaryText(const QByteArray& gbk) = 0;  // Label6; empty clears
    virtual void setClockText(const QByteArray& gbk) = 0;    // Label7

    // The picture box: a shown picture gives the box the picture's size in
    // device-independent pixels (a picture drawn for pixel ratio 2 and marked
    // so takes the room of the 1× picture); clearing leaves the box blank and
    // keeps its size.
    virtual void showPicture(const QImage& picture) = 0;
    virtual void clearPicture() = 0;
    // Device pixels per device-independent pixel on the screen of the picture box.
    virtual qreal picturePixelRatio() const = 0;

    virtual QByteArray entryText() const = 0;
    virtual void setEntryText(const QByteArray& gbk) = 0;
    virtual void setEntryEnabled(bool enabled) = 0;
    virtual bool entryEnabled() const = 0;
    virtual void focusEntry() = 0;

    // Form-level key handling: every typed character goes to the letter drill
    // first, whichever control has the focus.
    virtual void setKeyPreview(bool on) = 0;
    virtual bool keyPreview() const = 0;

    virtual void setSelectorsVisible(bool visible) = 0;
    virtual int selectedMode() const = 0;      // -1 when nothing is selected, else 0..7
    virtual int selectedTestTime() const = 0;  // -1 when nothing is selected, else 0..7

    virtual QByteArray button1Caption() const = 0;
    virtual void setButton1Caption(const QByteArray& gbk) = 0;
    virtual void setButton1Enabled(bool enabled) = 0;
    virtual void setButton2Enabled(bool enabled) = 0;
    virtual QByteArray button6Caption() const = 0;
    virtual void setButton6Caption(const QByteArray& gbk) = 0;

    // The run clock (Timer1, 1000 ms); switching it on starts a full interval.
    virtual void setClockRunning(bool on) = 0;

    // Layout: positions within the client area, and the slot font in points.
    virtual void moveControl(Control control, int left, int top) = 0;
    virtual int controlHeight(Control control) const = 0;
    virtual void setSlotFontPoints(int points) = 0;
    virtual void resizeWindowOuter(int width, int height) = 0;
    virtual QSize clientSize() const = 0;

    virtual void bringToFront() = 0;
    // A message box with an OK button and no owner. It opens once the
    // calling handler's own steps are done (queued to the event loop), so
    // this returns at once.
    virtual void showMessage(const QByteArray& text, const QByteArray& caption,
                             MessageIcon icon) = 0;
};

}  // namespace tyvarel

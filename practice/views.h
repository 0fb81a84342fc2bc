// What the run controller and the letter drill change of the main window,
// and nothing more. TForm1 implements both (app/formoperations.cpp); tests
// put small fakes in its place.
//
// Texts are GBK byte strings (a Chinese character is two bytes); the window
// decodes them for display. Calls run on the window's thread and return at once.
#pragma once

#include <QByteArray>

#include "chardata/slotview.h"

namespace tyvarel {

enum class MessageIcon { kNone, kInformation };

// The run controller's view: the run's buttons, selectors, clock and texts.
class RunView : public virtual SlotView {
public:
    // The start-or-pause button shows the run's state ("开始", "暂停", "继续").
    virtual void setStartPauseCaption(const QByteArray& gbk) = 0;
    virtual void setStartPauseEnabled(bool enabled) = 0;
    virtual void setEndEnabled(bool enabled) = 0;

    virtual void setSelectorsVisible(bool visible) = 0;
    virtual int selectedMode() const = 0;      // -1 when nothing is selected, else a row of kModes
    virtual int selectedTestTime() const = 0;  // -1 when nothing is selected, else 0..7

    // The run clock (Timer1, 1000 ms); switching it on starts a full interval.
    virtual void setClockRunning(bool on) = 0;
    virtual void setClockText(const QByteArray& gbk) = 0;    // Label7
    virtual void setHintText(const QByteArray& gbk) = 0;     // Label5; empty clears
    virtual void setSummaryText(const QByteArray& gbk) = 0;  // Label6; empty clears
    // Leaves the picture box blank at its size.
    virtual void clearPicture() = 0;

    // Form-level key handling: every typed character goes to the letter drill
    // first, whichever control has the focus.
    virtual void setKeyPreview(bool on) = 0;
    virtual void setEntryText(const QByteArray& gbk) = 0;
    virtual void setEntryEnabled(bool enabled) = 0;
    virtual void focusEntry() = 0;

    virtual void bringToFront() = 0;
    // A message box with an OK button and no owner. It opens once the
    // calling handler's own steps are done, so this returns at once.
    virtual void showMessage(const QByteArray& text, const QByteArray& caption,
                             MessageIcon icon) = 0;
};

// The letter drill's view: the four slots, one character each.
class LetterView : public virtual SlotView {
public:
    virtual QByteArray slotText(int slot) const = 0;  // slot 1..4
    virtual int selectedMode() const = 0;  // -1 when nothing is selected, else a row of kModes
    virtual void setEntryText(const QByteArray& gbk) = 0;
};

}  // namespace tyvarel

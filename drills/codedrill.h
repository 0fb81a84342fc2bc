// The code-entry drill of the Chinese modes (those with a data file in
// chardata/modes.h), typed into the entry box.
#pragma once

#include <functional>

#include "chardata/slots.h"
#include "drills/views.h"

namespace tyvarel {

class CodeDrill {
public:
    // `keySound` plays the key sound; `fill(mode, slot)` draws a new item into
    // a slot; `hit` adds one to the code hit count.
    CodeDrill(EntryView& window, const SlotArrays& items, std::function<void()> keySound,
              std::function<void(int, int)> fill, std::function<void()> hit);

    // The entry box's character handler. Only backspace, space and letters
    // are accepted; anything else becomes #0. Decides by the mode's commit
    // rule when the typed text is an answer, and on a match refills that
    // slot, swallows the key (sets it to #0) and counts. Does nothing in the
    // letter and digit modes.
    void Edit1KeyPress(char& key);

    // The first slot (1..4) of `mode` whose code equals `answer`, or 0. Each
    // slot's codes (four in the full-code mode) are tried before the next slot.
    int findSlot(int mode, const QByteArray& answer) const;

private:
    QByteArray commit(CommitRule rule, char key);

    EntryView& window_;
    const SlotArrays& slots_;
    std::function<void()> keySound_;
    std::function<void(int, int)> fill_;
    std::function<void()> hit_;
};

// True for the characters the entry box takes in the Chinese modes.
bool AcceptedInEntry(char key);

}  // namespace tyvarel

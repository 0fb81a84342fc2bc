// The code-entry drill of the Chinese modes (those with a data file in
// chardata/modes.h), typed into the entry box.
#pragma once

#include <QByteArray>

#include <functional>

#include "chardata/slots.h"
#include "drills/views.h"

namespace tyvarel {

class CodeDrill {
public:
    // Reads the slots' items from `items`; a right answer plays the key
    // sound, refills its slot and counts through `window`.
    CodeDrill(EntryView& window, const SlotArrays& items);

    // The entry box's character handler. Only backspace, space and letters
    // are accepted; anything else becomes #0. Decides by the mode's commit
    // rule when the typed text is an answer, and on a match refills that
    // slot, swallows the key (sets it to #0) and counts. Does nothing in the
    // letter and digit modes.
    void onKey(char& key);

    // The first slot (1..4) of `mode` whose code equals `answer`, or 0. Each
    // slot's codes (four in the full-code mode) are tried before the next slot.
    int findSlot(int mode, const QByteArray& answer) const;

    // For the learner's record: `answered(slot)` before a right answer's slot
    // is refilled; `wrong(code)` for a commit that matched no slot (upper
    // case, as compared). Either may be empty.
    void setRecordHooks(std::function<void(int slot)> answered,
                        std::function<void(const QByteArray& code)> wrong);

private:
    QByteArray commit(CommitRule rule, char key);

    EntryView& window_;
    const SlotArrays& slots_;
    std::function<void(int)> answered_;
    std::function<void(const QByteArray&)> wrong_;
};

// True for the characters the entry box takes in the Chinese modes.
bool AcceptedInEntry(char key);

}  // namespace tyvarel

// The letter and digit drill: the modes without a data file, each drilling
// the range of characters its row in chardata/modes.h gives.
//
// It keeps no state: the four items are the slot texts, one character each.
#pragma once

#include <functional>

#include "chardata/modes.h"
#include "platform/randomdraw.h"
#include "practice/views.h"

namespace tyvarel {

class LetterDrill {
public:
    // `keySound` plays the key sound, `hit` adds one to the letter hit count.
    LetterDrill(LetterView& window, RandomDraw& random, std::function<void()> keySound,
                std::function<void()> hit);

    // The form-level key handler: sees every typed character first. Folds the
    // case as the mode says (the focused control then receives the folded
    // character), replaces matching slots, and never swallows the key. Does
    // nothing in the modes with a data file.
    void onKey(char& key);

    // For the learner's record: a key (after the fold) that matched no slot,
    // with the four slot characters at that moment. May be empty.
    void setMissHook(std::function<void(char key, const QByteArray& shown)> missed) {
        missed_ = std::move(missed);
    }

private:
    void replaceSlot(int slot, const LetterRange& range, char typed);

    LetterView& window_;
    RandomDraw& random_;
    std::function<void()> keySound_;
    std::function<void()> hit_;
    std::function<void(char, const QByteArray&)> missed_;
};

}  // namespace tyvarel

// The letter and digit drill (modes 0 upper case, 1 lower case, 2 digits).
//
// It keeps no state: the four items are the slot texts, one character each.
#pragma once

#include <functional>

#include "platform/randomdraw.h"
#include "practice/views.h"

namespace tyvarel {

class LetterDrill {
public:
    // `keySound` plays the key sound, `hit` adds one to the letter hit count.
    LetterDrill(LetterView& window, RandomDraw& random, std::function<void()> keySound,
                std::function<void()> hit);

    // The form-level key handler: sees every typed character first. Folds the
    // case in modes 0 and 1 (the focused control then receives the folded
    // character), replaces matching slots, and never swallows the key. Does
    // nothing in other modes.
    void FormKeyPress(char& key);

private:
    void replaceSlot(int slot, int mode, char typed);

    LetterView& window_;
    RandomDraw& random_;
    std::function<void()> keySound_;
    std::function<void()> hit_;
};

}  // namespace tyvarel

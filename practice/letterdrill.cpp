#include "practice/letterdrill.h"

#include "chardata/modes.h"

namespace tyvarel {
namespace {

char Folded(char key, LetterCase fold) {
    if (fold == LetterCase::kUpper && key >= 'a' && key <= 'z') return static_cast<char>(key - 32);
    if (fold == LetterCase::kLower && key >= 'A' && key <= 'Z') return static_cast<char>(key + 32);
    return key;
}

}  // namespace

LetterDrill::LetterDrill(LetterView& window, RandomDraw& random, std::function<void()> keySound,
                         std::function<void()> hit)
    : window_(window), random_(random), keySound_(std::move(keySound)), hit_(std::move(hit)) {}

void LetterDrill::onKey(char& key) {
    const int mode = window_.selectedMode();
    if (!IsLetterMode(mode)) return;
    const LetterRange& range = kModes[mode].letters;
    key = Folded(key, range.fold);
    const QByteArray typed(1, key);
    if (typed == window_.slotText(1)) {
        replaceSlot(1, range, key);
        return;
    }
    if (typed == window_.slotText(2)) {
        replaceSlot(2, range, key);
        return;
    }
    // Slots 3 and 4 are both replaced, and counted, when they show the same character.
    const bool third = typed == window_.slotText(3);
    const bool fourth = typed == window_.slotText(4);
    if (!third && !fourth && missed_) {
        QByteArray shown;
        for (int slot = 1; slot <= 4; ++slot) shown += window_.slotText(slot);
        missed_(key, shown);
    }
    if (third) replaceSlot(3, range, key);
    if (fourth) replaceSlot(4, range, key);
}

void LetterDrill::replaceSlot(int slot, const LetterRange& range, char typed) {
    keySound_();
    hit_();
    char next = static_cast<char>(range.first + random_.draw(range.last - range.first + 1));
    // A replaced slot never shows the character just typed: the next one, or
    // past the range's end the slot's start item (slot 4 shares slot 3's).
    if (next == typed) {
        next = next == range.last ? static_cast<char>(range.start + (slot < 3 ? slot : 3) - 1)
                                  : static_cast<char>(next + 1);
    }
    window_.setSlotText(slot, QByteArray(1, next));
    window_.setEntryText({});
}

}  // namespace tyvarel

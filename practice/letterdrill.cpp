#include "practice/letterdrill.h"

namespace tyvarel {
namespace {

struct ModeRange {
    char first;
    char last;
    int size;
    char wrap[5];  // by slot 1..4: slot 4 shares slot 3's
};

constexpr ModeRange kRanges[3] = {
    {'A', 'Z', 26, {0, 'A', 'B', 'C', 'C'}},
    {'a', 'z', 26, {0, 'a', 'b', 'c', 'c'}},
    {'0', '9', 10, {0, '1', '2', '3', '3'}},
};

}  // namespace

LetterDrill::LetterDrill(LetterView& window, RandomDraw& random, std::function<void()> keySound,
                         std::function<void()> hit)
    : window_(window), random_(random), keySound_(std::move(keySound)), hit_(std::move(hit)) {}

void LetterDrill::FormKeyPress(char& key) {
    const int mode = window_.selectedMode();
    if (mode < 0 || mode > 2) return;
    if (mode == 0 && key >= 'a' && key <= 'z') key = static_cast<char>(key - 32);
    if (mode == 1 && key >= 'A' && key <= 'Z') key = static_cast<char>(key + 32);
    const QByteArray typed(1, key);
    if (typed == window_.slotText(1)) {
        replaceSlot(1, mode, key);
        return;
    }
    if (typed == window_.slotText(2)) {
        replaceSlot(2, mode, key);
        return;
    }
    // Slots 3 and 4 are both replaced, and counted, when they show the same character.
    if (typed == window_.slotText(3)) replaceSlot(3, mode, key);
    if (typed == window_.slotText(4)) replaceSlot(4, mode, key);
}

void LetterDrill::replaceSlot(int slot, int mode, char typed) {
    const ModeRange& range = kRanges[mode];
    keySound_();
    hit_();
    char next = static_cast<char>(range.first + random_.draw(range.size));
    // A replaced slot never shows the character just typed.
    if (next == typed) next = next == range.last ? range.wrap[slot] : static_cast<char>(next + 1);
    window_.setSlotText(slot, QByteArray(1, next));
    window_.setEntryText({});
}

}  // namespace tyvarel

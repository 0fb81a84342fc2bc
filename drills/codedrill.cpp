#include "drills/codedrill.h"

#include "chardata/fields.h"

namespace tyvarel {

bool AcceptedInEntry(char key) {
    return key == 8 || key == 32 || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

CodeDrill::CodeDrill(EntryView& window, const SlotArrays& items, std::function<void()> keySound,
                     std::function<void(int, int)> fill, std::function<void()> hit)
    : window_(window),
      slots_(items),
      keySound_(std::move(keySound)),
      fill_(std::move(fill)),
      hit_(std::move(hit)) {}

void CodeDrill::Edit1KeyPress(char& key) {
    const int mode = window_.selectedMode();
    if (mode < 3 || mode > 7) return;
    if (!AcceptedInEntry(key)) key = 0;
    const QByteArray answer = commit(mode, key);
    if (answer.isEmpty()) return;
    const int slot = findSlot(mode, answer);
    if (slot == 0) return;  // the key then reaches the box as any key does
    if (mode != 4) window_.setEntryText({});
    key = 0;
    keySound_();
    fill_(mode, slot);
    hit_();
}

// The answer that `key` completes, or empty. Commits empty the box (mode 4
// replaces it by the key as typed).
QByteArray CodeDrill::commit(int mode, char key) {
    if (mode == 4) {
        if (key == 0) return {};
        window_.setEntryText(QByteArray(1, key));
        return UpperAscii(QByteArray(1, key));
    }
    if (key == ' ') {
        const QByteArray answer = UpperAscii(TrimControl(window_.entryText()));
        window_.setEntryText({});
        return answer;
    }
    // A full code commits at its fourth key; a trailing backspace or #0 is trimmed away.
    if (mode == 7 && window_.entryText().size() == 3) {
        QByteArray typed = window_.entryText();
        typed.append(key);
        window_.setEntryText({});
        return UpperAscii(TrimControl(typed));
    }
    return {};
}

int CodeDrill::findSlot(int mode, const QByteArray& answer) const {
    if (answer.isEmpty()) return 0;
    for (int slot = 1; slot <= 4; ++slot) {
        switch (mode) {
            case 3:
                if (slots_.pyslots[slot].code == answer) return slot;
                break;
            case 4:
                if (slots_.wbzgslots[slot].code == answer) return slot;
                break;
            case 5:
                if (slots_.wb1slots[slot].code == answer) return slot;
                break;
            case 6:
                if (slots_.wb2slots[slot].code == answer) return slot;
                break;
            case 7:
                for (int c = 1; c <= 4; ++c) {
                    if (slots_.wbslots[slot].codes[c] == answer) return slot;
                }
                break;
            default:
                return 0;
        }
    }
    return 0;
}

}  // namespace tyvarel

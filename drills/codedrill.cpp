#include "drills/codedrill.h"

#include "chardata/fields.h"

namespace tyvarel {

bool AcceptedInEntry(char key) {
    return key == 8 || key == 32 || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

CodeDrill::CodeDrill(EntryView& window, const SlotArrays& items) : window_(window), slots_(items) {}

void CodeDrill::onKey(char& key) {
    const int mode = window_.selectedMode();
    if (!IsCodeMode(mode)) return;
    const CommitRule rule = kModes[mode].commit;
    if (!AcceptedInEntry(key)) key = 0;
    const QByteArray answer = commit(rule, key);
    if (answer.isEmpty()) return;
    const int slot = findSlot(mode, answer);
    if (slot == 0) {
        if (wrong_) wrong_(answer);
        return;  // the key then reaches the box as any key does
    }
    if (answered_) answered_(slot);
    if (rule != CommitRule::kEveryKey) window_.setEntryText({});
    key = 0;
    window_.playKeySound();
    window_.fillSlot(mode, slot);
    window_.countCodeHit();
}

// The answer that `key` completes under `rule`, or empty. Commits empty the
// box (kEveryKey replaces it by the key as typed).
QByteArray CodeDrill::commit(CommitRule rule, char key) {
    if (rule == CommitRule::kEveryKey) {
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
    if (rule == CommitRule::kFourthKey && window_.entryText().size() == 3) {
        QByteArray typed = window_.entryText();
        typed.append(key);
        window_.setEntryText({});
        return UpperAscii(TrimControl(typed));
    }
    return {};
}

void CodeDrill::setRecordHooks(std::function<void(int)> answered,
                               std::function<void(const QByteArray&)> wrong) {
    answered_ = std::move(answered);
    wrong_ = std::move(wrong);
}

int CodeDrill::findSlot(int mode, const QByteArray& answer) const {
    if (answer.isEmpty() || !IsCodeMode(mode)) return 0;
    const int codes = kModes[mode].layout.codeCount;
    for (int slot = 1; slot <= 4; ++slot) {
        for (int c = 1; c <= codes; ++c) {
            if (slots_[mode][slot].codes[c] == answer) return slot;
        }
    }
    return 0;
}

}  // namespace tyvarel

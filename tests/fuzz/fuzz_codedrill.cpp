// Fuzz target: the key filter and commit rules of the code-entry drill. The
// first byte picks the mode, -1 (nothing selected) to the last (its remainder
// by kModeCount + 1), and where in a small pool of records the slots start
// (the rest); every other byte is one character typed into the entry box. An
// input is typed in one mode: the fuzzer reaches each mode through that byte,
// as it reaches every other path, rather than each input paying for all.
//
// After each character, in modes 3 to 7:
//   - the box holds only spaces and letters, never a byte the filter swallows
//     (nor a backspace), and no more than a mode's commit lets it collect;
//   - the count rises, by one, only when the answer the character completes
//     equals a slot's code, and then the first such slot is the one refilled,
//     with one key sound, and the character is swallowed;
//   - without a match nothing but the box changes (the drill reaches the
//     slots only through the refill).
// In the other modes the handler changes nothing at all.
#include <QByteArray>

#include <array>
#include <cstdint>

#include <functional>

#include "chardata/fields.h"
#include "drills/codedrill.h"
#include "drills/views.h"
#include "fuzzcheck.h"

namespace {

using tyvarel::kModePy;
using tyvarel::kModeWb;
using tyvarel::kModeWb1;
using tyvarel::kModeWb2;
using tyvarel::kModeWbzg;
using tyvarel::SlotArrays;

// The first byte of `text` from `from` on that is neither a space nor a
// letter (a backspace among them), or -1.
int FirstOther(const QByteArray& text, int from = 0) {
    for (int i = from; i < text.size(); ++i) {
        if (text[i] == 8 || !tyvarel::AcceptedInEntry(text[i])) return i;
    }
    return -1;
}

// The entry box and the mode selector: all the drill's view offers. Where
// the box holds its first byte other than a space or a letter is followed as
// its text changes (by a character that reaches it, or by the drill), so
// that a long text is not read again at every key.
class EntryWindow : public tyvarel::EntryView {
public:
    int mode = -1;
    QByteArray entry;
    int firstOther = -1;
    int entrySets = 0;  // the drill's calls of setEntryText

    // A character that reached the box, with the cursor at the end.
    void type(char key) {
        if (key == 0) return;
        if (key == 8) {
            entry.chop(1);
            if (firstOther >= entry.size()) firstOther = -1;
        } else if (static_cast<unsigned char>(key) >= 32 && key != 127) {
            entry.append(key);
            if (firstOther < 0) firstOther = FirstOther(entry, entry.size() - 1);
        }
    }

    int selectedMode() const override { return mode; }
    QByteArray entryText() const override { return entry; }
    void setEntryText(const QByteArray& gbk) override {
        entry = gbk;
        firstOther = FirstOther(gbk);
        ++entrySets;
    }
    void playKeySound() override { onSound(); }
    void fillSlot(int fillMode, int slot) override { onFill(fillMode, slot); }
    void countCodeHit() override { onHit(); }

    std::function<void()> onSound, onHit;
    std::function<void(int, int)> onFill;
};

// Records as the tables give them, trimmed and upper-cased: short and long
// codes, a code two slots share, and blank codes that must never match.
struct PoolRecord {
    const char* py;
    const char* radical;
    const char* level1;
    const char* level2;
    std::array<const char*, 4> full;
};
constexpr PoolRecord kPool[] = {
    {"A", "G", "G", "GG", {"G", "GG", "GGL", "GGLL"}},
    {"ZHONG", "H", "F", "FG", {"FG", "FGH", "", ""}},
    {"", "", "", "", {"", "", "", ""}},
    {"ER", "X", "D", "KK", {"A", "AB", "ABC", "ABCD"}},
    {"SHUANG", "G", "S", "GG", {"GGL", "Q", "QQ", "QQQQ"}},
    {"A", "Y", "G", "IA", {"WQ", "WQV", "WQVB", "FGH"}},
    {"ZHUANG", "B", "", "XX", {"B", "BB", "", "BBBB"}},
};
constexpr int kPoolSize = sizeof kPool / sizeof kPool[0];

// A code of the pool, without a copy of its characters.
QByteArray Code(const char* code) { return QByteArray::fromRawData(code, qstrlen(code)); }

void Fill(SlotArrays& items, int slot, const PoolRecord& r) {
    items[kModePy][slot].codes[1] = Code(r.py);
    items[kModeWbzg][slot].codes[1] = Code(r.radical);
    items[kModeWb1][slot].codes[1] = Code(r.level1);
    items[kModeWb2][slot].codes[1] = Code(r.level2);
    for (int c = 1; c <= 4; ++c) items[kModeWb][slot].codes[c] = Code(r.full[c - 1]);
}

// UpperAscii of each single character, made once.
const QByteArray& UpperOne(char c) {
    static const std::array<QByteArray, 256> upper = [] {
        std::array<QByteArray, 256> made;
        for (int i = 0; i < 256; ++i) made[i] = tyvarel::UpperAscii(QByteArray(1, char(i)));
        return made;
    }();
    return upper[static_cast<unsigned char>(c)];
}

// The answer a character completes in `mode`, by the commit rules, from the
// box's text before it: empty when it completes none.
QByteArray ExpectedAnswer(int mode, const QByteArray& before, char filtered) {
    if (mode == 4) return filtered == 0 ? QByteArray() : UpperOne(filtered);
    if (filtered == ' ') return tyvarel::UpperAscii(tyvarel::TrimControl(before));
    if (mode == 7 && before.size() == 3)
        return tyvarel::UpperAscii(tyvarel::TrimControl(before + filtered));
    return {};
}

// The first slot of `mode` holding `answer`, or 0, read straight from the slots.
int FirstMatch(const SlotArrays& items, int mode, const QByteArray& answer) {
    if (answer.isEmpty()) return 0;
    for (int s = 1; s <= 4; ++s) {
        const bool match =
            (mode == 3 && items[kModePy][s].codes[1] == answer) ||
            (mode == 4 && items[kModeWbzg][s].codes[1] == answer) ||
            (mode == 5 && items[kModeWb1][s].codes[1] == answer) ||
            (mode == 6 && items[kModeWb2][s].codes[1] == answer) ||
            (mode == 7 &&
             (items[kModeWb][s].codes[1] == answer || items[kModeWb][s].codes[2] == answer ||
              items[kModeWb][s].codes[3] == answer || items[kModeWb][s].codes[4] == answer));
        if (match) return s;
    }
    return 0;
}

void TypeInMode(int mode, std::uint8_t start, const std::uint8_t* keys, std::size_t n) {
    EntryWindow window;
    window.mode = mode;
    SlotArrays items;
    int next = start;
    for (int s = 1; s <= 4; ++s) Fill(items, s, kPool[next++ % kPoolSize]);
    int sounds = 0, fills = 0, filledSlot = 0, count = 0;
    window.onSound = [&] { ++sounds; };
    window.onFill = [&](int fillMode, int slot) {
        FUZZ_CHECK(fillMode == mode);
        ++fills;
        filledSlot = slot;
        Fill(items, slot, kPool[next++ % kPoolSize]);
    };
    window.onHit = [&] { ++count; };
    tyvarel::CodeDrill drill(window, items);

    for (std::size_t i = 0; i < n; ++i) {
        const char typed = static_cast<char>(keys[i]);
        const int countBefore = count, soundsBefore = sounds, fillsBefore = fills;
        const char filtered = tyvarel::AcceptedInEntry(typed) ? typed : 0;
        // The box is read before the key as it stands: a copy held across the
        // key would make the box copy its whole text at the next character.
        const int match =
            mode < 3 ? 0 : FirstMatch(items, mode, ExpectedAnswer(mode, window.entry, filtered));
        const int setsBefore = window.entrySets;
        char key = typed;
        drill.onKey(key);

        if (mode < 3) {
            // The box changes only through setEntryText, so it is as it was.
            FUZZ_CHECK(key == typed && window.entrySets == setsBefore && count == countBefore &&
                       sounds == soundsBefore && fills == fillsBefore);
            window.type(key);
            continue;
        }
        if (match != 0) {
            FUZZ_CHECK(key == 0);
            FUZZ_CHECK(count == countBefore + 1 && sounds == soundsBefore + 1 &&
                       fills == fillsBefore + 1);
            FUZZ_CHECK(filledSlot == match);
            // Emptied, or in mode 4 holding the character as typed.
            FUZZ_CHECK(mode == 4 ? window.entry.size() == 1 && window.entry[0] == filtered
                                 : window.entry.isEmpty());
        } else {
            FUZZ_CHECK(key == filtered);
            // The slots change only through the refill, so they are as they were.
            FUZZ_CHECK(count == countBefore && sounds == soundsBefore && fills == fillsBefore);
        }
        window.type(key);
        FUZZ_CHECK(window.firstOther < 0);  // only spaces and letters
        if (mode == 4) FUZZ_CHECK(window.entry.size() <= 2);
        if (mode == 7) FUZZ_CHECK(window.entry.size() <= 3);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 1 << 12) return 0;
    constexpr int kChoices = tyvarel::kModeCount + 1;  // and nothing selected
    TypeInMode(data[0] % kChoices - 1, data[0] / kChoices, data + 1, size - 1);
    return 0;
}

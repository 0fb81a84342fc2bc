// The practice modes, described once: the items of RadioGroup1 in their order,
// each with its radio label, its summary and the unit of its speed, the
// characters of an item, the letter drill's range or the data file with its
// record layout and its source table, its commit rule, its hint rule and its
// pictures.
//
// The main window (its radio items), the loader, the slots and FillSlot, the
// letter and code-entry drills, the hints, the run and its summary, and the
// data tool (tools/mkdata, which writes the same layouts from the source
// tables, chardata/datatables.h) all read this table. It uses no Qt so that
// the data tool can include it. A new mode is a new row here and its source
// table in data/ (docs/architecture.md walks through it).
#pragma once

#include "chardata/datatables.h"

namespace tyvarel {

// When the code-entry drill takes the typed text as an answer.
enum class CommitRule {
    kNone,       // no entry box: the letter drill judges every key
    kSpace,      // space commits the box's text
    kFourthKey,  // space, or the key that makes the fourth letter of a code
    kEveryKey,   // every accepted key is an answer of its own; the box keeps it
};

// What F1-F4 show for the item of their slot.
enum class HintRule {
    kNone,         // nothing
    kCode,         // its code
    kLowerPinyin,  // its code, the pinyin, in lower case
    kCodeCycle,    // its codes in turn, one per press (empty ones take their turn)
};

// Where an item's picture number comes from. Modes with a picture show it
// with the hint; the others leave the picture box alone.
enum class PictureRule {
    kNone,          // no picture
    kField,         // the record's picture field, a decimal number; none when it is no number
    kRecordNumber,  // the record's index + 1
};

// How the letter drill folds a typed letter before it compares it.
enum class LetterCase {
    kAsTyped,  // digits
    kUpper,    // a..z are taken as A..Z
    kLower,    // A..Z are taken as a..z
};

// The items of a letter mode: single characters first..last. At Start the
// slots show start, start + 1, start + 2, start + 3; an item drawn equal to
// the key just typed becomes the next character, or past `last` the start
// item of its slot (slot 4 taking slot 3's).
struct LetterRange {
    char first;
    char last;
    char start;
    LetterCase fold;
};

// Bytes [start, start + length) of a record; length 0: no such field.
struct Field {
    int start;
    int length;
};

// A fixed-size GBK record. Characters are 2 bytes and taken as they are;
// codes and pinyin are ASCII, trimmed and upper-cased when read; every byte
// no field covers is a space in our files.
struct RecordLayout {
    int size;       // bytes per record; 0 for the modes without a file
    Field hanzi;    // the item: itemChars characters
    Field code;     // the first code
    int codeCount;  // codes side by side, each code.length bytes wide
    Field picture;  // the picture number, left-aligned (PictureRule::kField)
    int undrawn;    // whole records at the file's end that are never counted or drawn
};

// Texts are UTF-8.
struct Mode {
    const char* label;          // the radio item
    const char* summaryPrefix;  // the summary: prefix, speed, unit
    const char* speedUnit;
    int itemChars;         // characters of an item (2 bytes each in a record)
    LetterRange letters;   // letter modes only
    const char* dataFile;  // in the program folder; nullptr: a letter mode
    bool enciphered;       // in 8-byte blocks under the data key
    RecordLayout layout;
    SourceTable source;
    CommitRule commit;
    HintRule hint;
    PictureRule pictures;
};

// The modes with a data file, by the file's name.
constexpr int kModePy = 3;    // 拼音训练
constexpr int kModeWbzg = 4;  // 字根练习
constexpr int kModeWb1 = 5;   // 一级简码
constexpr int kModeWb2 = 6;   // 二级简码
constexpr int kModeWb = 7;    // 五笔常用

// Modes by their index in RadioGroup1. Layouts: {size, item, first code,
// codes, picture, undrawn}; source tables as in chardata/datatables.h.
// clang-format off
inline constexpr Mode kModes[] = {
    {"英文(大)", "大写字母练习：速度：", "字/分", 1, {'A', 'Z', 'A', LetterCase::kUpper},
     nullptr, false, {}, {},
     CommitRule::kNone, HintRule::kNone, PictureRule::kNone},
    {"英文(小)", "小写字母练习：速度：", "字/分", 1, {'a', 'z', 'a', LetterCase::kLower},
     nullptr, false, {}, {},
     CommitRule::kNone, HintRule::kNone, PictureRule::kNone},
    {"数字练习", "数字练习：速度：", "字/分", 1, {'0', '9', '1', LetterCase::kAsTyped},
     nullptr, false, {}, {},
     CommitRule::kNone, HintRule::kNone, PictureRule::kNone},
    // py.dat: pinyin(8) spaces(4) char(2) spaces(2)
    {"拼音训练", "拼音练习：速度：", "字/分", 1, {},
     "py.dat", true, {16, {12, 2}, {0, 8}, 1, {0, 0}, 0},
     kPyTable,
     CommitRule::kSpace, HintRule::kLowerPinyin, PictureRule::kNone},
    // wbzg.dat: radical(2) key(1) spaces(2); the last whole record repeats the first
    {"字根练习", "字根练习：速度：", "字/分", 1, {},
     "wbzg.dat", true, {5, {0, 2}, {2, 1}, 1, {0, 0}, 1},
     kRadicalsTable,
     CommitRule::kEveryKey, HintRule::kCode, PictureRule::kNone},
    // wb1.dat: char(2) key(1) spaces(2)
    {"一级简码", "一级简码练习：速度：", "字/分", 1, {},
     "wb1.dat", false, {5, {0, 2}, {2, 1}, 1, {0, 0}, 0},
     kWb1Table,
     CommitRule::kSpace, HintRule::kCode, PictureRule::kNone},
    // wb2.dat: char(2) code(2) spaces(4) picno(4) spaces(2)
    {"二级简码", "二级简码练习：速度：", "字/分", 1, {},
     "wb2.dat", false, {14, {0, 2}, {2, 2}, 1, {8, 4}, 0},
     kWb2Table,
     CommitRule::kSpace, HintRule::kCode, PictureRule::kField},
    // wb.dat: code(4) code(4) code(4) code(4) spaces(8) char(2) spaces(2)
    {"五笔常用", "五笔汉字练习：速度：", "字/分", 1, {},
     "wb.dat", true, {28, {24, 2}, {0, 4}, 4, {0, 0}, 0},
     kWbTable,
     CommitRule::kFourthKey, HintRule::kCodeCycle, PictureRule::kRecordNumber},
};
// clang-format on

constexpr int kModeCount = static_cast<int>(sizeof(kModes) / sizeof(kModes[0]));

// The modes with a data file in the order the loader reads their files;
// loading stops at the first that fails.
inline constexpr int kLoadOrder[] = {kModeWb1, kModeWb2, kModeWb, kModeWbzg, kModePy};

// The mode's row; nullptr for -1 (nothing selected) and any other index.
constexpr const Mode* FindMode(int mode) {
    return mode >= 0 && mode < kModeCount ? &kModes[mode] : nullptr;
}

// Modes drilled in the entry box from a data file: those whose records have a
// size. (No address is compared with null here: with the undefined-behaviour
// sanitizer such a comparison is no constant, and ModesAreConsistent must be.)
constexpr bool IsCodeMode(int mode) {
    return mode >= 0 && mode < kModeCount && kModes[mode].layout.size > 0;
}

// Modes drilled key by key through the form's key preview.
constexpr bool IsLetterMode(int mode) {
    return mode >= 0 && mode < kModeCount && kModes[mode].layout.size == 0;
}

// How many columns of `source` are of `kind`.
constexpr int ColumnsOf(const SourceTable& source, Column kind) {
    int n = 0;
    for (int c = 0; c < source.columnCount; ++c) n += source.columns[c].kind == kind ? 1 : 0;
    return n;
}

// A letter mode's range holds its four start items.
constexpr bool LettersAreConsistent(const LetterRange& r) {
    return r.first <= r.start && r.start + 3 <= r.last;
}

// A source table fills the record: one item column, one column of codes,
// a picture column exactly when the layout has a picture field.
constexpr bool SourceIsConsistent(const Mode& m) {
    const SourceTable& t = m.source;
    if (t.file == nullptr || t.columnCount < 2 || t.columnCount > 5) return false;
    const int codes = ColumnsOf(t, Column::kKeys) + ColumnsOf(t, Column::kCode) +
                      ColumnsOf(t, Column::kCodes) + ColumnsOf(t, Column::kPinyin);
    if (ColumnsOf(t, Column::kItem) != 1 || codes != 1) return false;
    if ((ColumnsOf(t, Column::kCodes) == 1) != (m.layout.codeCount > 1)) return false;
    if (t.shortestCode < 1 || t.shortestCode > m.layout.code.length) return false;
    return (ColumnsOf(t, Column::kPicture) == 1) == (m.layout.picture.length > 0);
}

// Each mode with a file is read once, its fields lie inside its records, and
// its source table fills them; a letter mode's range holds its start items.
constexpr bool ModesAreConsistent() {
    for (int m = 0; m < kModeCount; ++m) {
        int reads = 0;
        for (int loaded : kLoadOrder) reads += loaded == m ? 1 : 0;
        if (reads != (IsCodeMode(m) ? 1 : 0)) return false;
        if (kModes[m].itemChars < 1) return false;
        const RecordLayout& r = kModes[m].layout;
        if (!IsCodeMode(m)) {
            if (!LettersAreConsistent(kModes[m].letters)) return false;
            continue;
        }
        if (r.codeCount < 1 || r.codeCount > 4 || r.undrawn < 0) return false;
        if (r.hanzi.length != 2 * kModes[m].itemChars) return false;
        if (r.hanzi.start + r.hanzi.length > r.size) return false;
        if (r.code.start + r.code.length * r.codeCount > r.size) return false;
        if (r.picture.start + r.picture.length > r.size) return false;
        if ((kModes[m].pictures == PictureRule::kField) != (r.picture.length > 0)) return false;
        if (!SourceIsConsistent(kModes[m])) return false;
    }
    return true;
}
static_assert(ModesAreConsistent(),
              "a mode's file is read once, its fields fit its records and its table fills them");

}  // namespace tyvarel

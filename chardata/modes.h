// The practice modes, described once: the items of RadioGroup1 in their order,
// each with its data file and record layout, its commit rule, its hint rule,
// its summary prefix and its pictures.
//
// The loader, the slots and FillSlot, the code-entry drill, the hints, the
// run's summary and the data tool (tools/mkdata, which writes the same
// layouts) all read this table. It uses no Qt so that the tool can include it.
// A new mode is a new row here (its radio item in resources/Unit1.ui, its
// source table in data/ and its writer in tools/mkdata; docs/architecture.md
// walks through it).
#pragma once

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
    Field hanzi;    // the character
    Field code;     // the first code
    int codeCount;  // codes side by side, each code.length bytes wide
    Field picture;  // the picture number, left-aligned (PictureRule::kField)
    int undrawn;    // whole records at the file's end that are never counted or drawn
};

struct Mode {
    const char* summaryPrefix;  // UTF-8; the speed and "字/分" follow it
    const char* dataFile;       // in the program folder; nullptr: letters or digits
    bool enciphered;            // in 8-byte blocks under the data key
    RecordLayout layout;
    CommitRule commit;
    HintRule hint;
    PictureRule pictures;
};

constexpr int kModeCount = 8;

// The modes with a data file, by the file's name.
constexpr int kModePy = 3;    // 拼音训练
constexpr int kModeWbzg = 4;  // 字根练习
constexpr int kModeWb1 = 5;   // 一级简码
constexpr int kModeWb2 = 6;   // 二级简码
constexpr int kModeWb = 7;    // 五笔常用

// Modes by their index in RadioGroup1. Layouts: {size, hanzi, first code,
// codes, picture, undrawn}.
// clang-format off
inline constexpr Mode kModes[kModeCount] = {
    {"大写字母练习：速度：", nullptr, false, {},
     CommitRule::kNone, HintRule::kNone, PictureRule::kNone},
    {"小写字母练习：速度：", nullptr, false, {},
     CommitRule::kNone, HintRule::kNone, PictureRule::kNone},
    {"数字练习：速度：", nullptr, false, {},
     CommitRule::kNone, HintRule::kNone, PictureRule::kNone},
    // py.dat: pinyin(8) spaces(4) char(2) spaces(2)
    {"拼音练习：速度：", "py.dat", true, {16, {12, 2}, {0, 8}, 1, {0, 0}, 0},
     CommitRule::kSpace, HintRule::kLowerPinyin, PictureRule::kNone},
    // wbzg.dat: radical(2) key(1) spaces(2); the last whole record repeats the first
    {"字根练习：速度：", "wbzg.dat", true, {5, {0, 2}, {2, 1}, 1, {0, 0}, 1},
     CommitRule::kEveryKey, HintRule::kCode, PictureRule::kNone},
    // wb1.dat: char(2) key(1) spaces(2)
    {"一级简码练习：速度：", "wb1.dat", false, {5, {0, 2}, {2, 1}, 1, {0, 0}, 0},
     CommitRule::kSpace, HintRule::kCode, PictureRule::kNone},
    // wb2.dat: char(2) code(2) spaces(4) picno(4) spaces(2)
    {"二级简码练习：速度：", "wb2.dat", false, {14, {0, 2}, {2, 2}, 1, {8, 4}, 0},
     CommitRule::kSpace, HintRule::kCode, PictureRule::kField},
    // wb.dat: code(4) code(4) code(4) code(4) spaces(8) char(2) spaces(2)
    {"五笔汉字练习：速度：", "wb.dat", true, {28, {24, 2}, {0, 4}, 4, {0, 0}, 0},
     CommitRule::kFourthKey, HintRule::kCodeCycle, PictureRule::kRecordNumber},
};
// clang-format on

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

// Each mode with a file is read once, and its fields lie inside its records.
constexpr bool ModesAreConsistent() {
    for (int m = 0; m < kModeCount; ++m) {
        int reads = 0;
        for (int loaded : kLoadOrder) reads += loaded == m ? 1 : 0;
        if (reads != (IsCodeMode(m) ? 1 : 0)) return false;
        const RecordLayout& r = kModes[m].layout;
        if (!IsCodeMode(m)) continue;
        if (r.codeCount < 1 || r.codeCount > 4 || r.undrawn < 0) return false;
        if (r.hanzi.start + r.hanzi.length > r.size) return false;
        if (r.code.start + r.code.length * r.codeCount > r.size) return false;
        if (r.picture.start + r.picture.length > r.size) return false;
        if ((kModes[m].pictures == PictureRule::kField) != (r.picture.length > 0)) return false;
    }
    return true;
}
static_assert(ModesAreConsistent(), "a mode's file is read once and its fields fit its records");

}  // namespace tyvarel

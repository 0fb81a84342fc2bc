// One practice run as it is kept in the learner's record: what the summary
// showed, and what was answered, hinted and mistyped while it went on.
//
// Texts are Unicode (the window's GBK items decoded at the window's edge);
// times are milliseconds of practice, pauses excluded.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace tyvarel {

// How a run came to its end. The numbers are stored: never renumber.
enum class RunEnding {
    kEndButton = 0,     // End
    kTimeUp = 1,        // its time limit ran out
    kWindowClosed = 2,  // the main window closed during the run
};

// An item of a Chinese mode that was shown in a slot during the run.
struct ItemRecord {
    QString item;  // the character(s) shown
    QString code;  // its first code as the slot holds it (upper-case keys, or pinyin)
    int slot = 0;  // 1..4
    // From its draw to its answer; -1 when the run ended while it was shown.
    std::int32_t answerMs = -1;
    std::int32_t hints = 0;  // F1-F4 presses for it
    // Committed codes that matched no slot and share their longest prefix
    // with this item's code (among the four shown), in the order typed.
    QStringList wrongCodes;
};

// A key of a letter or digit mode that matched none of the slots.
struct MissedKey {
    QString key;            // the character typed (after the mode's case fold)
    QString shown;          // the four slot characters at that moment, slot 1 first
    std::int32_t atMs = 0;  // practice time into the run
};

struct RunRecord {
    std::int64_t startedMs = 0;  // wall clock at Start, milliseconds since 1970 (UTC)
    int mode = -1;               // the row of the mode table
    int timeLimitSeconds = 0;
    int secondsPractised = 0;  // pauses excluded
    int hits = 0;              // as counted for the summary
    double speed = 0;          // items per minute, as the summary showed it
    QString speedUnit;         // the summary's unit, e.g. "字/分"
    RunEnding ending = RunEnding::kEndButton;
    bool weakItemsRun = false;          // drawn by the weak items rather than uniformly
    std::vector<ItemRecord> items;      // Chinese modes, in the order drawn
    std::vector<MissedKey> missedKeys;  // letter and digit modes
    // Wrong codes that share no prefix with any slot's code.
    QStringList unattributedWrongCodes;
};

}  // namespace tyvarel

// The learner's record of runs: one SQLite file, a schema version in
// PRAGMA user_version with a migration for each older version, WAL, one
// transaction per run. Nothing in it leaves the machine.
//
// Every call runs on the thread that opened the store (the recorder's own
// thread, see recorder.h); none shows a box: failures come back as text.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "progress/runrecord.h"

namespace tyvarel {

// One run of a mode, for the plot and the figures.
struct RunPoint {
    std::int64_t id = 0;
    std::int64_t startedMs = 0;  // as RunRecord
    double speed = 0;
    int secondsPractised = 0;
    int hits = 0;
    RunEnding ending = RunEnding::kEndButton;
};

// What the learner did with one item of a mode, over every run.
struct ItemStat {
    QString item;
    QString code;
    int shown = 0;     // times drawn
    int answered = 0;  // times answered
    int wrong = 0;     // wrong codes attributed to it
    int hints = 0;
    double meanAnswerMs = 0;  // over the answered ones
    double weight = 1;        // its weight in the weak-item draw (>= 1; 1 = nothing to practise)
};

// How often a key was missed. For the code modes (pinyin and Wubi) the
// expected key at each position where a wrong code differs from its item's
// code, a position the wrong code left out included: in the Wubi modes the
// key whose radical was mistyped. For the letter and digit modes a key that
// matched nothing was meant for one of the four characters shown, most
// likely the one whose key lies nearest to it on the keyboard (the first
// of those at the same distance): that shown key is the one missed.
struct KeyStat {
    QString key;  // one character: A..Z (letters of every mode upper case) or 0..9
    int misses = 0;
    // Code modes: times the key was part of a right answer (for a rate).
    // Letter and digit modes: 0, as their runs keep only the missed keys.
    int typed = 0;
};

enum class StoreProblem {
    kNone,
    kFolder,    // the data folder cannot be made
    kCorrupt,   // the file was damaged: kept aside as `keptAside`, a new one started
    kLocked,    // another program holds the file past the wait
    kReadOnly,  // the file or its folder cannot be written
    kFull,      // the disk is full
    kOther,
};

struct StoreStatus {
    StoreProblem problem = StoreProblem::kNone;
    QString message;    // for a person, Chinese, one line; empty when all is well
    QString keptAside;  // the damaged file's new name, when one was kept aside
};

class ProgressStore {
public:
    // The file in the learner's data folder: $XDG_DATA_HOME/tyvarel/progress.sqlite
    // (~/.local/share/tyvarel/ by default), %APPDATA%\Tyvarel\progress.sqlite on Windows.
    static QString defaultPath();

    // Opens or creates the file at `path` (making its folder), migrating an
    // older schema. A damaged file is renamed aside and a new one started
    // (a store is returned, `status` says kCorrupt); the learner's file is
    // never overwritten or deleted. Returns null with `status` set when
    // nothing can be recorded. Waits up to kBusyMs for another instance.
    static constexpr int kBusyMs = 5000;
    static std::unique_ptr<ProgressStore> open(const QString& path, StoreStatus& status);
    ~ProgressStore();

    // Writes one run in one transaction; false with `status` set on failure
    // (the run is then lost, nothing else).
    bool addRun(const RunRecord& run, StoreStatus& status);

    // Every run of `mode`, oldest first.
    std::vector<RunPoint> runs(int mode) const;
    // The items of `mode`, weakest first (by weight), at most `limit` (every
    // one when `limit` < 0, for the weak-item draw's weights).
    std::vector<ItemStat> itemStats(int mode, int limit) const;
    // Every key of `mode` that has a figure.
    std::vector<KeyStat> keyStats(int mode) const;
    // Every run, one line each, oldest first, UTF-8 with a byte order mark (for
    // spreadsheets) and a header line: the start as local time
    // "yyyy-MM-dd HH:mm:ss", the mode's name as its radio item, the time
    // limit, the seconds practised, the hits, the speed and its unit, how it
    // ended, whether it was a run of weak items. Replaces `path` whole, or
    // leaves it as it was; false with `status` set when it cannot be written.
    bool exportCsv(const QString& path, StoreStatus& status) const;

private:
    struct Impl;
    explicit ProgressStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tyvarel

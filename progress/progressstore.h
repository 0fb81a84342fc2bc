// The learner's record of runs: one SQLite file, a schema version in
// PRAGMA user_version with a migration for each older version, WAL, one
// transaction per run. Nothing in it leaves the machine.
//
// Every call runs on the thread that opened the store (the recorder's own
// thread, see recorder.h); none shows a box: failures come back as text.
#pragma once

#include <QString>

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

// How often a key was missed: for the Wubi modes the keys whose radicals were
// mistyped (the expected key at each position where a wrong code differs
// from the item's code), for the letter and digit modes the keys shown and
// not typed.
struct KeyStat {
    QString key;  // one character, upper case for the Wubi keys
    int misses = 0;
    int typed = 0;  // times the key was part of a right answer (for a rate)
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
    // older schema. A damaged file is renamed aside and a new one started; the
    // learner's file is never overwritten or deleted. Returns null with
    // `status` set when nothing can be recorded.
    static std::unique_ptr<ProgressStore> open(const QString& path, StoreStatus& status);
    ~ProgressStore();

    // Writes one run in one transaction; false with `status` set on failure
    // (the run is then lost, nothing else).
    bool addRun(const RunRecord& run, StoreStatus& status);

    // Every run of `mode`, oldest first.
    std::vector<RunPoint> runs(int mode) const;
    // The items of `mode`, weakest first (by weight), at most `limit`.
    std::vector<ItemStat> itemStats(int mode, int limit) const;
    // Every key of `mode` that has a figure.
    std::vector<KeyStat> keyStats(int mode) const;
    // Every run, one line each, UTF-8 with a header line (and a byte order
    // mark, for spreadsheets); false with `status` set when it cannot be written.
    bool exportCsv(const QString& path, StoreStatus& status) const;

private:
    struct Impl;
    explicit ProgressStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tyvarel

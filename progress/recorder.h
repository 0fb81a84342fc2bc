// The learner's record, kept off the window's thread: the store is opened
// on a thread of the recorder's own once open() is called (after the main
// window's first paint), each run is written there, and the window's thread
// only hands a RunRecord over.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "progress/progressstore.h"

namespace tyvarel {

class ProgressRecorder {
public:
    // `path`: the store's file (ProgressStore::defaultPath() in the program).
    explicit ProgressRecorder(QString path);
    // Waits until every run handed over is written (or has failed), opening
    // the store first if open() was never called; with nothing handed over
    // and open() never called it leaves the file alone.
    ~ProgressRecorder();

    // Opens the store on the recorder's thread; returns at once. Runs handed
    // over before it are written once it is open.
    void open();

    // Hands a run over; returns at once (the run is moved, not copied).
    // `done` is called on the recorder's thread after the commit (or the
    // failure); it may be empty. A run that could not be written because the
    // file was locked or the disk full is tried again with the next one.
    void record(RunRecord run, std::function<void(const StoreStatus&)> done = {});

    // Runs `query` on the recorder's thread with the open store (null when it
    // could not be opened) after the runs handed over before it; returns at
    // once. For the progress window, which posts the results back.
    void query(std::function<void(ProgressStore* store)> query);

    // Blocks until every run and query handed over so far is done.
    void flush();

    // The first problem met (opening or writing), or kNone; any thread.
    StoreStatus firstProblem() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tyvarel

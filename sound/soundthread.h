// The thread of one player and its sink: opened on that thread once the
// window has been painted, then fed block by block at the pace it plays.
// A sink that is lost (the sound server ended, the device went away or
// another became the default) is opened afresh at once, and while there is
// none the player goes on in silence and tries again every second, so that
// the sound comes back by itself.
#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sound/audiosink.h"
#include "sound/readyqueue.h"

namespace tyvarel {

// Frames fed at a time: 23 ms.
constexpr int kBlockFrames = 1024;

class SoundThread {
public:
    explicit SoundThread(SinkOpener openSink);
    virtual ~SoundThread();
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    // Queued until the sink is open. Starts opening it after `context`'s
    // window has been painted once (at the latest a second later), or, when
    // `context` is no widget on screen, as soon as the event loop runs.
    void whenReady(QObject* context, std::function<void()> then) {
        readyQueue_.whenReady(context, std::move(then));
    }

    // True once the thread runs: on a device, or silently when there is none.
    bool audioOpen() const { return opened().running; }
    // Why the sound is silent (no device), or empty when a device plays it.
    QString deviceError() const { return opened().error; }

protected:
    // What the thread found, once it has opened its sink.
    struct Opened {
        bool running = false;
        QString error;
    };
    // Waits for the sink to be opened, starting the thread when nothing has.
    const Opened& opened() const;
    // Ends the thread and drops what the sink holds; the derived player's
    // destructor calls it before its own state goes.
    void stop();
    // Asks the thread to drop what the sink holds before its next block.
    void dropQueued() { drop_ = true; }
    // Wakes the thread after a change of what it plays (made under mutex_).
    void wake() { wake_.notify_one(); }

    // On the thread, before the sink opens: loads what the player needs.
    // Returns why the player is silent, or an empty string.
    virtual QString prepare() { return {}; }
    // Under mutex_: whether there is sound to play.
    virtual bool sounding() const = 0;
    // Under mutex_: the next block, `block` filled with silence beforehand;
    // returns how many of its frames to play (fewer at the end of a sound,
    // so that what comes next follows without a gap).
    virtual int fill(std::vector<std::int16_t>& block) = 0;
    // Under mutex_: whether the sink may stand by while there is no sound
    // (AudioSink::setStandby), once what it holds has played out. The
    // thread looks again after wake().
    virtual bool standbyWanted() const { return false; }

    mutable std::mutex mutex_;

private:
    void run();
    void start();
    using Clock = std::chrono::steady_clock;
    void feed(std::unique_ptr<AudioSink> sink, bool onDevice);
    // Under `lock`: waits until there is something to do for the sink;
    // `standby` is the sink's, `quiet` when it last wrote, `retry` (when
    // there is no device) when to look for one again.
    void waitForWork(std::unique_lock<std::mutex>& lock, bool standby, Clock::time_point quiet,
                     const Clock::time_point* retry);
    // Opens the sink on this thread and has it report its loss; null when
    // there is none.
    std::unique_ptr<AudioSink> openDevice(std::string* error);
    // Opens the device in place of `sink` (lost, or `onDevice` false: the
    // silence that stands in); where there is none, a lost sink gives way to
    // silence. Whether `sink` now plays on a device.
    bool reopen(std::unique_ptr<AudioSink>& sink, bool onDevice);

    SinkOpener openSink_;
    std::thread thread_;
    std::promise<Opened> promise_;
    mutable std::future<Opened> opening_;
    mutable Opened opened_;
    mutable bool ready_ = false;
    mutable ReadyQueue readyQueue_;  // told by opened() once the sink is open

    // Shared with the thread, under mutex_.
    std::condition_variable wake_;
    bool quit_ = false;
    bool drop_ = false;
    AudioSink* lost_ = nullptr;  // the sink that reported that it plays no more
    AudioSink* sink_ = nullptr;  // the thread's sink, to abandon it at the end
};

}  // namespace tyvarel

#include "sound/soundthread.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace tyvarel {
namespace {

// How long the sink plays on after the last write before it may stand by:
// longer than any sink holds ahead while it is wanted ready.
constexpr std::chrono::milliseconds kStandbyAfter{500};
// How often a player without a device tries to open one again.
constexpr std::chrono::seconds kReopenEvery{1};

}  // namespace

SoundThread::SoundThread(SinkOpener openSink)
    : openSink_(std::move(openSink)),
      opening_(promise_.get_future()),
      readyQueue_([this] { start(); }, [this] { opened(); }) {}

SoundThread::~SoundThread() { stop(); }

void SoundThread::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        if (sink_ != nullptr) sink_->abandon();  // a write that waits returns
    }
    wake_.notify_one();
    thread_.join();
}

void SoundThread::start() {
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

const SoundThread::Opened& SoundThread::opened() const {
    if (!ready_) {
        if (!thread_.joinable()) const_cast<SoundThread*>(this)->start();
        opened_ = opening_.get();
        ready_ = true;
        readyQueue_.ready();
    }
    return opened_;
}

std::unique_ptr<AudioSink> SoundThread::openDevice(std::string* error) {
    std::unique_ptr<AudioSink> sink = openSink_ ? openSink_(error) : nullptr;
    if (sink == nullptr) return nullptr;
    sink->whenLost([this, lost = sink.get()] {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            lost_ = lost;
        }
        wake_.notify_one();
    });
    return sink;
}

void SoundThread::run() {
    Opened opened;
    opened.error = prepare();
    std::string error;
    std::unique_ptr<AudioSink> sink = openDevice(&error);
    const bool onDevice = sink != nullptr;
    if (!onDevice) {
        // No sound device: the sound keeps its pace in silence.
        if (opened.error.isEmpty()) opened.error = QString::fromStdString(error);
        if (!error.empty()) ReportNoSound(error);
        sink = std::make_unique<SilentSink>();
    }
    opened.running = true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sink_ = sink.get();
    }
    promise_.set_value(opened);
    // The queue outlives this thread: stop() joins it first.
    readyQueue_.post();
    feed(std::move(sink), onDevice);
    // The sink closes here, dropping what it still holds.
}

void SoundThread::waitForWork(std::unique_lock<std::mutex>& lock, bool standby,
                              Clock::time_point quiet, const Clock::time_point* retry) {
    while (!quit_ && !drop_ && lost_ == nullptr && !sounding()) {
        if (retry != nullptr && Clock::now() >= *retry) return;  // time to look for a device
        const bool wanted = standbyWanted();
        std::optional<Clock::time_point> until;
        if (wanted == standby) {
            // Nothing to change: wait for news.
        } else if (!wanted) {
            return;  // ready again at once
        } else if (Clock::now() >= quiet + kStandbyAfter) {
            return;  // what the sink held has played out
        } else {
            until = quiet + kStandbyAfter;
        }
        if (retry != nullptr) until = std::min(until.value_or(*retry), *retry);
        if (until) {
            wake_.wait_until(lock, *until);
        } else {
            wake_.wait(lock);
        }
    }
}

bool SoundThread::reopen(std::unique_ptr<AudioSink>& sink, bool onDevice) {
    std::string error;
    std::unique_ptr<AudioSink> next = openDevice(&error);
    if (next == nullptr && !onDevice) return false;  // still none: the silence plays on
    const bool found = next != nullptr;
    if (!found) next = std::make_unique<SilentSink>();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sink_ = next.get();
        if (quit_) sink_->abandon();
    }
    sink.swap(next);
    // The sink that played closes here, outside the lock: its device's own
    // threads may be waiting for the lock meanwhile.
    next.reset();
    return found;
}

void SoundThread::feed(std::unique_ptr<AudioSink> sink, bool onDevice) {
    std::vector<std::int16_t> block(kBlockFrames * 2);
    bool standby = false;
    Clock::time_point quiet = Clock::now();
    Clock::time_point nextTry = quiet + kReopenEvery;
    bool lost = false;
    while (true) {
        bool drop = false;
        int frames = 0;
        bool rest = standby;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!lost) waitForWork(lock, standby, quiet, onDevice ? nullptr : &nextTry);
            if (quit_) break;
            // A report of a sink closed already is no news.
            if (std::exchange(lost_, nullptr) == sink.get()) lost = true;
            drop = std::exchange(drop_, false);
            if (sounding()) {
                std::fill(block.begin(), block.end(), 0);
                frames = fill(block);
                rest = false;
            } else if (!drop) {
                rest = standbyWanted();
            }
        }
        if (std::exchange(lost, false) || (!onDevice && Clock::now() >= nextTry)) {
            onDevice = reopen(sink, onDevice);
            nextTry = Clock::now() + kReopenEvery;
            standby = false;  // a sink opened afresh plays
        }
        // Outside the lock: the device takes the block at the pace it plays.
        if (rest != standby) sink->setStandby(standby = rest);
        if (drop) sink->drop();
        if (frames == 0) continue;
        if (!sink->write(block.data(), frames)) lost = true;
        quiet = Clock::now();
    }
}

}  // namespace tyvarel

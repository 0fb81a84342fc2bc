#include "sound/soundthread.h"

#include <algorithm>

namespace tyvarel {
namespace {

// How long the sink plays on after the last write before it may stand by:
// longer than any sink holds ahead while it is wanted ready.
constexpr std::chrono::milliseconds kStandbyAfter{500};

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

void SoundThread::run() {
    Opened opened;
    opened.error = prepare();
    std::string error;
    std::unique_ptr<AudioSink> sink = openSink_ ? openSink_(&error) : nullptr;
    if (sink == nullptr) {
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
    feed(std::move(sink));
    // The sink closes here, dropping what it still holds.
}

void SoundThread::waitForWork(std::unique_lock<std::mutex>& lock, bool standby,
                              std::chrono::steady_clock::time_point quiet) {
    while (!quit_ && !drop_ && !sounding()) {
        const bool wanted = standbyWanted();
        if (wanted == standby) {
            wake_.wait(lock);
        } else if (!wanted) {
            return;  // ready again at once
        } else if (std::chrono::steady_clock::now() >= quiet + kStandbyAfter) {
            return;  // what the sink held has played out
        } else {
            wake_.wait_until(lock, quiet + kStandbyAfter);
        }
    }
}

void SoundThread::feed(std::unique_ptr<AudioSink> sink) {
    std::vector<std::int16_t> block(kBlockFrames * 2);
    bool standby = false;
    auto quiet = std::chrono::steady_clock::now();
    while (true) {
        bool drop = false;
        int frames = 0;
        bool rest = standby;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            waitForWork(lock, standby, quiet);
            if (quit_) break;
            drop = std::exchange(drop_, false);
            if (sounding()) {
                std::fill(block.begin(), block.end(), 0);
                frames = fill(block);
                rest = false;
            } else if (!drop) {
                rest = standbyWanted();
            }
        }
        // Outside the lock: the device takes the block at the pace it plays.
        if (rest != standby) sink->setStandby(standby = rest);
        if (drop) sink->drop();
        if (frames == 0) continue;
        if (!sink->write(block.data(), frames)) {
            std::lock_guard<std::mutex> lock(mutex_);
            sink_ = nullptr;
            sink = std::make_unique<SilentSink>();
            sink_ = sink.get();
            if (quit_) sink_->abandon();
        }
        quiet = std::chrono::steady_clock::now();
    }
}

}  // namespace tyvarel

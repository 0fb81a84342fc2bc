#include "sound/soundthread.h"

#include <algorithm>
#include <chrono>

#include "sound/firstpaint.h"

namespace tyvarel {
namespace {

// How often a player without a device tries to open one again.
constexpr auto kReopenEvery = std::chrono::seconds(1);

}  // namespace

SoundThread::SoundThread(SinkOpener openSink)
    : openSink_(std::move(openSink)), opening_(promise_.get_future()) {}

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
    if (ready_) {
        deliverReady();  // opened meanwhile by a call that needed it
        return;
    }
    if (thread_.joinable()) return;
    thread_ = std::thread([this] { run(); });
}

void SoundThread::whenReady(QObject* context, std::function<void()> then) {
    if (ready_) {
        then();
        return;
    }
    waiting_.emplace_back(context, std::move(then));
    if (startPlanned_) return;
    startPlanned_ = true;
    // Loading the libraries and opening the device (with a sound server:
    // connecting to it) competes with showing the window, even on a thread
    // of its own; so a window on screen is painted first, otherwise the
    // opening starts once the event loop runs.
    paintWatch_ = StartAfterFirstPaint(&relay_, context, [this] { start(); });
}

void SoundThread::deliverReady() {
    opened();
    auto waiting = std::exchange(waiting_, {});
    for (auto& [context, then] : waiting) {
        if (context) then();
    }
}

const SoundThread::Opened& SoundThread::opened() const {
    if (!ready_) {
        if (!thread_.joinable()) const_cast<SoundThread*>(this)->start();
        opened_ = opening_.get();
        ready_ = true;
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
    // The relay outlives this thread: stop() joins it first.
    QMetaObject::invokeMethod(
        &relay_, [this] { deliverReady(); }, Qt::QueuedConnection);
    feed(std::move(sink), onDevice);
    // The sink closes here, dropping what it still holds.
}

void SoundThread::feed(std::unique_ptr<AudioSink> sink, bool onDevice) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::int16_t> block(kBlockFrames * 2);
    Clock::time_point nextTry = Clock::now() + kReopenEvery;
    bool reopen = false;
    while (true) {
        bool drop = false;
        bool sound = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            const auto due = [&] { return quit_ || drop_ || reopen || lost_ || sounding(); };
            if (onDevice) {
                wake_.wait(lock, due);
            } else {
                wake_.wait_until(lock, nextTry, due);
            }
            if (quit_) break;
            // A report of a sink closed already is no news.
            if (std::exchange(lost_, nullptr) == sink.get()) reopen = true;
            if (!onDevice && Clock::now() >= nextTry) reopen = true;
            drop = std::exchange(drop_, false);
            sound = sounding();
            std::fill(block.begin(), block.end(), 0);
            if (sound) fill(block);
        }
        if (std::exchange(reopen, false)) {
            std::string error;
            std::unique_ptr<AudioSink> next = openDevice(&error);
            nextTry = Clock::now() + kReopenEvery;
            if (next != nullptr || onDevice) {
                onDevice = next != nullptr;
                if (!onDevice) next = std::make_unique<SilentSink>();
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    sink_ = next.get();
                    if (quit_) sink_->abandon();
                }
                sink.swap(next);
                // The sink that played closes here, outside the lock: its
                // device's own threads may be waiting for the lock meanwhile.
                next.reset();
            }
        }
        // Outside the lock: the device takes the block at the pace it plays.
        if (drop) sink->drop();
        if (sound && !sink->write(block.data(), kBlockFrames)) reopen = true;
    }
}

}  // namespace tyvarel

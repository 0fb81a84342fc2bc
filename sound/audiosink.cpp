// What every sink shares (the report of a lost device), and the sink of
// every system: silence at the pace of the sound.
#include <algorithm>
#include <thread>
#include <utility>

#include "sound/audiosink.h"

namespace tyvarel {

void AudioSink::whenLost(std::function<void()> lost) {
    std::lock_guard<std::mutex> lock(lostMutex_);
    lost_ = std::move(lost);
    if (isLost_ && lost_) std::exchange(lost_, nullptr)();
}

void AudioSink::reportLost() {
    std::lock_guard<std::mutex> lock(lostMutex_);
    isLost_ = true;
    if (lost_) std::exchange(lost_, nullptr)();
}

void AudioSink::forgetLost() {
    std::lock_guard<std::mutex> lock(lostMutex_);
    lost_ = nullptr;
}

bool SilentSink::write(const std::int16_t*, int frames) {
    using namespace std::chrono;
    const steady_clock::time_point now = steady_clock::now();
    // After a pause in the sound, the clock starts afresh.
    if (due_ < now - milliseconds(100)) due_ = now;
    due_ += duration_cast<steady_clock::duration>(duration<double>(double(frames) / kOutputRate));
    while (!abandoned() && steady_clock::now() < due_) {
        std::this_thread::sleep_until(std::min(due_, steady_clock::now() + milliseconds(10)));
    }
    return true;
}

}  // namespace tyvarel

// The sink of every system: silence at the pace of the sound.
#include <algorithm>
#include <thread>

#include "sound/audiosink.h"

namespace tyvarel {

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

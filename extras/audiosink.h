// Where the player's mixed sound goes: a sound device, or the clock alone.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace tyvarel {

// Every sink takes 44,100 frames a second of interleaved signed 16-bit stereo.
constexpr int kOutputRate = 44100;

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Blocks until `frames` frames are taken, at the pace they play, or until
    // abandon(). False when the device is lost for good.
    virtual bool write(const std::int16_t* samples, int frames) = 0;
    // From any thread: a write that waits returns at once (within 10 ms),
    // and so does every later one. The end of the program waits for no device.
    void abandon() { abandoned_ = true; }

protected:
    bool abandoned() const { return abandoned_; }

private:
    std::atomic<bool> abandoned_{false};
};

// The desktop's sound: ALSA's default device (which a sound server such as
// PulseAudio or PipeWire takes over), at about 50 ms latency. Null, with the
// reason in `error`, when libasound or the device cannot be opened.
std::unique_ptr<AudioSink> OpenAlsaSink(std::string* error);

// No device: takes the sound at the pace it would play and drops it, so that
// music still plays to its end and starts again.
class SilentSink : public AudioSink {
public:
    bool write(const std::int16_t* samples, int frames) override;

private:
    std::chrono::steady_clock::time_point due_{};
};

}  // namespace tyvarel

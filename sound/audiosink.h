// Where a player's sound goes: the desktop's sound server, ALSA's default
// device, or the clock alone.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace tyvarel {

// Every sink takes 44,100 frames a second of interleaved signed 16-bit stereo.
constexpr int kOutputRate = 44100;

// What a player asks of its sink.
struct SinkRequest {
    const char* name;  // the stream's name, as the sound server lists it
    int bufferMs;      // the sound held ahead of what is heard
    // Under PipeWire, when set, held instead of bufferMs: a short buffer
    // there sets the cycle of the server's whole graph.
    int pipeWireBufferMs = 0;
};

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Blocks until `frames` frames are taken, at the pace they play, or until
    // abandon(). False when the device is lost: this sink plays no more.
    virtual bool write(const std::int16_t* samples, int frames) = 0;
    // Drops what was written and not yet heard. On the writing thread only.
    virtual void drop() {}
    // Standing by, the stream is held still and asks nothing of the system
    // (a sound server then runs no cycle of this stream's latency); the
    // writing thread calls it once what it wrote has played, and leaves it
    // before the next write. On the writing thread only.
    virtual void setStandby(bool) {}
    // From any thread: a write that waits returns at once (within 20 ms),
    // and so does every later one. The end of the program waits for no device.
    void abandon() { abandoned_ = true; }
    // `lost` is called once, from any thread, when the sink finds by itself
    // that it plays no more (the sound server ended, the device went away or
    // another became the system's default): at once when that has happened
    // already. The writer then opens the output again. Set once, before the
    // first write; `lost` must not wait for the writing thread.
    void whenLost(std::function<void()> lost);

protected:
    bool abandoned() const { return abandoned_; }
    // From any thread: the device is gone (see whenLost).
    void reportLost();
    // From the derived sink's destructor, before its device closes: a close
    // of our own reports nothing.
    void forgetLost();

private:
    std::atomic<bool> abandoned_{false};
    std::mutex lostMutex_;
    std::function<void()> lost_;
    bool isLost_ = false;
};

// Opens a sink, or gives the reason why there is none.
using SinkOpener = std::function<std::unique_ptr<AudioSink>(std::string* error)>;

// Linux: a stream of the sound server (PulseAudio, or PipeWire's
// pipewire-pulse) through libpulse. Null, with the reason, when there is no
// server.
std::unique_ptr<AudioSink> OpenPulseSink(const SinkRequest& request, std::string* error);

// Linux: ALSA's default device. Null, with the reason, when libasound or the
// device cannot be opened.
std::unique_ptr<AudioSink> OpenAlsaSink(const SinkRequest& request, std::string* error);

// Windows: a shared-mode stream of the default output device (WASAPI), its
// buffer of bufferMs held in the system's audio engine. Null, with the
// reason, when there is no device or it refuses the stream.
std::unique_ptr<AudioSink> OpenWasapiSink(const SinkRequest& request, std::string* error);

// Windows: the default device through waveOut, bufferMs of sound queued in
// blocks. Null, with the reason, when there is no device.
std::unique_ptr<AudioSink> OpenWaveOutSink(const SinkRequest& request, std::string* error);

// The desktop's sound, one implementation a system (desktop_*.cpp). Linux:
// the sound server's stream where a server runs, else ALSA's default device.
// Null, with every reason, when none opens.
std::unique_ptr<AudioSink> OpenDesktopSink(const SinkRequest& request, std::string* error);

// Says once per process why the program is silent:
// "tyvarel: no sound output: <reason>", on the standard error stream.
void ReportNoSound(const std::string& reason);

// No device: takes the sound at the pace it would play and drops it, so that
// music still plays to its end and starts again.
class SilentSink : public AudioSink {
public:
    bool write(const std::int16_t* samples, int frames) override;

private:
    std::chrono::steady_clock::time_point due_{};
};

}  // namespace tyvarel

#include "bench/benchsinks.h"

#include <SDL.h>
#include <out123.h>

#include <chrono>
#include <thread>

#include "sound/dynlib.h"

namespace tyvarel::bench {
namespace {

constexpr int kFrameBytes = 4;  // two channels of 16 bits

struct Out123 {
    decltype(&::out123_new) create;
    decltype(&::out123_del) destroy;
    decltype(&::out123_param2) param;
    decltype(&::out123_open) open;
    decltype(&::out123_start) start;
    decltype(&::out123_play) play;
    decltype(&::out123_strerror) strerror;
};

class Out123Sink : public AudioSink {
public:
    Out123Sink(const Out123& out, out123_handle* handle) : out_(out), handle_(handle) {}
    ~Out123Sink() override { out_.destroy(handle_); }
    bool write(const std::int16_t* samples, int frames) override {
        // Blocks until the module has taken it all.
        const size_t bytes = static_cast<size_t>(frames) * kFrameBytes;
        return out_.play(handle_, const_cast<std::int16_t*>(samples), bytes) == bytes;
    }

private:
    const Out123& out_;
    out123_handle* handle_;
};

struct Sdl {
    decltype(&::SDL_SetHint) setHint;
    decltype(&::SDL_InitSubSystem) init;
    decltype(&::SDL_OpenAudioDevice) openDevice;
    decltype(&::SDL_PauseAudioDevice) pause;
    decltype(&::SDL_QueueAudio) queue;
    decltype(&::SDL_GetQueuedAudioSize) queued;
    decltype(&::SDL_CloseAudioDevice) closeDevice;
    decltype(&::SDL_GetError) error;
};

class SdlSink : public AudioSink {
public:
    SdlSink(const Sdl& sdl, SDL_AudioDeviceID device) : sdl_(sdl), device_(device) {}
    ~SdlSink() override { sdl_.closeDevice(device_); }
    bool write(const std::int16_t* samples, int frames) override {
        // Keeps about 50 ms queued, as the ALSA sink's latency.
        const Uint32 most = kOutputRate / 20 * kFrameBytes;
        while (!abandoned() && sdl_.queued(device_) > most) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return sdl_.queue(device_, samples, static_cast<Uint32>(frames) * kFrameBytes) == 0;
    }

private:
    const Sdl& sdl_;
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<AudioSink> OpenOut123Sink(std::string* error) {
    const Out123* table = OpenOnce<Out123>(
        "libout123.so.0",
        [](DynamicLibrary& library, Out123& t) {
            library.resolve("out123_new", t.create);
            library.resolve("out123_del", t.destroy);
            library.resolve("out123_param2", t.param);
            library.resolve("out123_open", t.open);
            library.resolve("out123_start", t.start);
            library.resolve("out123_play", t.play);
            library.resolve("out123_strerror", t.strerror);
        },
        error);
    if (table == nullptr) return nullptr;
    const Out123& out = *table;
    out123_handle* handle = out.create();
    out.param(handle, OUT123_FLAGS, OUT123_QUIET, 0, nullptr);
    out.param(handle, OUT123_DEVICEBUFFER, 0, 0.05, nullptr);
    if (out.open(handle, nullptr, nullptr) != OUT123_OK ||
        out.start(handle, kOutputRate, 2, MPG123_ENC_SIGNED_16) != OUT123_OK) {
        *error = out.strerror(handle);
        out.destroy(handle);
        return nullptr;
    }
    return std::make_unique<Out123Sink>(out, handle);
}

std::unique_ptr<AudioSink> OpenSdlSink(std::string* error) {
    const Sdl* table = OpenOnce<Sdl>(
        "libSDL2-2.0.so.0",
        [](DynamicLibrary& library, Sdl& t) {
            library.resolve("SDL_SetHint", t.setHint);
            library.resolve("SDL_InitSubSystem", t.init);
            library.resolve("SDL_OpenAudioDevice", t.openDevice);
            library.resolve("SDL_PauseAudioDevice", t.pause);
            library.resolve("SDL_QueueAudio", t.queue);
            library.resolve("SDL_GetQueuedAudioSize", t.queued);
            library.resolve("SDL_CloseAudioDevice", t.closeDevice);
            library.resolve("SDL_GetError", t.error);
        },
        error);
    if (table == nullptr) return nullptr;
    const Sdl& sdl = *table;
    sdl.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioDeviceID device = 0;
    if (sdl.init(SDL_INIT_AUDIO) == 0) device = sdl.openDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        *error = sdl.error();
        return nullptr;
    }
    sdl.pause(device, 0);
    return std::make_unique<SdlSink>(sdl, device);
}

}  // namespace tyvarel::bench

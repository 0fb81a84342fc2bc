// ALSA's default device through libasound, opened without blocking.
#include <alsa/asoundlib.h>

#include <cerrno>

#include "sound/audiosink.h"
#include "sound/dynlib.h"

namespace tyvarel {
namespace {

// How long a write waits for room before it looks whether it is abandoned.
constexpr int kWaitSliceMs = 10;

struct Alsa {
    decltype(&::snd_lib_error_set_handler) setErrorHandler;
    decltype(&::snd_pcm_open) open;
    decltype(&::snd_pcm_set_params) setParams;
    decltype(&::snd_pcm_writei) writei;
    decltype(&::snd_pcm_recover) recover;
    decltype(&::snd_pcm_wait) wait;
    decltype(&::snd_pcm_drop) drop;
    decltype(&::snd_pcm_prepare) prepare;
    decltype(&::snd_pcm_close) close;
    decltype(&::snd_strerror) strerror;
};

// ALSA's own messages would go to the standard error stream; the player
// reports what matters itself.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

const Alsa* OpenAlsa(std::string* error) {
    return OpenOnce<Alsa>(
        "libasound.so.2",
        [](DynamicLibrary& library, Alsa& t) {
            library.resolve("snd_lib_error_set_handler", t.setErrorHandler);
            library.resolve("snd_pcm_open", t.open);
            library.resolve("snd_pcm_set_params", t.setParams);
            library.resolve("snd_pcm_writei", t.writei);
            library.resolve("snd_pcm_recover", t.recover);
            library.resolve("snd_pcm_wait", t.wait);
            library.resolve("snd_pcm_drop", t.drop);
            library.resolve("snd_pcm_prepare", t.prepare);
            library.resolve("snd_pcm_close", t.close);
            library.resolve("snd_strerror", t.strerror);
            if (library.ok()) t.setErrorHandler(Quiet);
        },
        error);
}

class AlsaSink : public AudioSink {
public:
    AlsaSink(const Alsa& alsa, snd_pcm_t* pcm) : alsa_(alsa), pcm_(pcm) {}
    // Closing drops what is still queued: the program's end does not wait for it.
    ~AlsaSink() override { alsa_.close(pcm_); }

    bool write(const std::int16_t* samples, int frames) override {
        // The device is open without blocking: a full buffer is waited for
        // in slices, so that the program's end never waits for a device.
        while (frames > 0 && !abandoned()) {
            snd_pcm_sframes_t n =
                alsa_.writei(pcm_, samples, static_cast<snd_pcm_uframes_t>(frames));
            if (n == -EAGAIN) {
                alsa_.wait(pcm_, kWaitSliceMs);
                continue;
            }
            // An underrun (nothing to play for a while) or a suspend: start again.
            if (n < 0) n = alsa_.recover(pcm_, static_cast<int>(n), 1);
            if (n < 0) return false;
            frames -= static_cast<int>(n);
            samples += n * 2;
        }
        return true;
    }
    void drop() override {
        alsa_.drop(pcm_);
        alsa_.prepare(pcm_);
    }

private:
    const Alsa& alsa_;
    snd_pcm_t* pcm_;
};

}  // namespace

std::unique_ptr<AudioSink> OpenAlsaSink(const SinkRequest& request, std::string* error) {
    const Alsa* alsa = OpenAlsa(error);
    if (alsa == nullptr) return nullptr;
    snd_pcm_t* pcm = nullptr;
    int result = alsa->open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (result == 0) {
        result = alsa->setParams(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2,
                                 kOutputRate, 1, static_cast<unsigned>(request.bufferMs) * 1000);
        if (result == 0) return std::make_unique<AlsaSink>(*alsa, pcm);
        alsa->close(pcm);
    }
    *error = std::string("ALSA: ") + alsa->strerror(result);
    return nullptr;
}

}  // namespace tyvarel

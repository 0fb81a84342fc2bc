// The player before our own, kept for the benchmark only: SDL2_mixer behind
// the trainer's two outputs at once, opened at run time as the trainer did.
#pragma once

#include <QDateTime>
#include <QObject>

#include <functional>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include "platform/keysoundoutput.h"
#include "platform/musicoutput.h"
#include "sound/readyqueue.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace tyvarel {

struct SdlMixer;

class MixerPlayer : public MusicOutput, public KeySoundOutput {
public:
    // Opens nothing yet. The library and the audio device are opened on a
    // thread of their own after whenReady (once the window it names has been
    // painted), or at once by the first call that needs them.
    MixerPlayer();
    ~MixerPlayer() override;
    MixerPlayer(const MixerPlayer&) = delete;
    MixerPlayer& operator=(const MixerPlayer&) = delete;

    MusicMode musicMode() const override;
    void stopMusic() override;
    bool openMusic(const QString& path, QString* error) override;
    void playMusic() override;
    void playWave(const QString& path) override;
    // Queued until the device is open, as the trainer's players do
    // (sound/readyqueue.h).
    void whenReady(QObject* context, std::function<void()> then) override {
        readyQueue_.whenReady(context, std::move(then));
    }

    // False when not even the dummy driver could be opened, or SDL2_mixer
    // could not be loaded; every call is then silent.
    bool audioOpen() const { return device().open; }

private:
    struct Device {
        const SdlMixer* mix = nullptr;  // null: the library could not be loaded
        bool open = false;              // the audio device is open
        QString error;                  // why there is no device
    };
    static Device startDevice();
    // Starts opening the device on its own thread, unless that has begun.
    void start();
    // The device, once opened: waits for the thread, or opens it here when
    // nothing has started it yet.
    const Device& device() const;
    void closeMusic();

    mutable std::future<Device> starting_;
    mutable Device device_;
    mutable bool ready_ = false;
    mutable ReadyQueue readyQueue_;  // told by device() once the device is open
    _Mix_Music* music_ = nullptr;
    // The last key sound, kept while its file stays the same.
    Mix_Chunk* wave_ = nullptr;
    QString wavePath_;
    QDateTime waveModified_;
    qint64 waveSize_ = -1;
};

}  // namespace tyvarel

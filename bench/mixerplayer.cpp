#include "bench/mixerplayer.h"

#include <QApplication>
#include <QFileInfo>

#include <string>

#include "bench/sdlmixer.h"

namespace tyvarel {
namespace {

// Key sounds always play on this channel, so a new one cuts off the last.
constexpr int kWaveChannel = 0;

bool OpenDevice(const SdlMixer& mix) {
    if (mix.InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    mix.QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

MixerPlayer::MixerPlayer() : readyQueue_([this] { start(); }, [this] { device(); }) {}

void MixerPlayer::start() {
    if (starting_.valid()) return;
    starting_ = std::async(std::launch::async, [this] {
        Device device = startDevice();
        // The queue outlives this thread: the destructor waits for it first.
        readyQueue_.post();
        return device;
    });
}

MixerPlayer::Device MixerPlayer::startDevice() {
    // Runs on its own thread: it touches SDL only, and SDL's hints rather
    // than the environment, which other threads may be reading.
    Device device;
    std::string error;
    device.mix = OpenSdlMixer(&error);
    if (device.mix == nullptr) {
        device.error = QString::fromStdString(error);
        return device;
    }
    const SdlMixer& mix = *device.mix;
    // SDL's own SIGINT/SIGTERM handlers only queue an event nobody reads.
    mix.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    mix.Init(MIX_INIT_MP3);
    device.open = OpenDevice(mix);
    if (!device.open) {
        // No sound device: the dummy driver keeps playback states working.
        // The hint is dropped again, so that a later start tries the real one.
        mix.SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        device.open = OpenDevice(mix);
        mix.ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (device.open) {
        mix.AllocateChannels(8);
    } else {
        device.error = QString::fromUtf8(mix.GetError());
    }
    return device;
}

const MixerPlayer::Device& MixerPlayer::device() const {
    if (!ready_) {
        device_ = starting_.valid() ? starting_.get() : startDevice();
        ready_ = true;
        readyQueue_.ready();
    }
    return device_;
}

MixerPlayer::~MixerPlayer() {
    if (!ready_ && !starting_.valid()) return;  // never opened
    const Device& d = device();
    if (d.mix == nullptr) return;
    const SdlMixer& mix = *d.mix;
    if (d.open) {
        mix.HaltChannel(-1);
        mix.HaltMusic();
    }
    closeMusic();
    if (wave_ != nullptr) mix.FreeChunk(wave_);
    if (d.open) mix.CloseAudio();
    mix.Quit();
    mix.QuitSubSystem(SDL_INIT_AUDIO);
}

MusicOutput::MusicMode MixerPlayer::musicMode() const {
    if (music_ == nullptr) return MusicMode::kNotOpen;
    return device().mix->PlayingMusic() != 0 ? MusicMode::kPlaying : MusicMode::kStopped;
}

void MixerPlayer::stopMusic() {
    const Device& d = device();
    if (d.open) d.mix->HaltMusic();  // returns once the music has stopped
}

void MixerPlayer::closeMusic() {
    if (music_ == nullptr) return;
    const SdlMixer& mix = *device().mix;
    mix.HaltMusic();
    mix.FreeMusic(music_);
    music_ = nullptr;
}

bool MixerPlayer::openMusic(const QString& path, QString* error) {
    closeMusic();
    if (!QFileInfo(path).isFile()) {
        // The library's own message for a missing file says only "NULL src".
        if (error) *error = QStringLiteral("无法打开音乐文件：%1").arg(path);
        return false;
    }
    const Device& d = device();
    if (!d.open) {
        if (error) *error = QStringLiteral("没有可用的音频设备：%1").arg(d.error);
        return false;
    }
    music_ = d.mix->LoadMUS(QFile::encodeName(path).constData());
    if (music_ == nullptr) {
        if (error)
            *error =
                QStringLiteral("无法播放 %1：%2").arg(path, QString::fromUtf8(d.mix->GetError()));
        return false;
    }
    return true;
}

void MixerPlayer::playMusic() {
    // Playing once, from the start: the loop tick starts it again at its end.
    if (music_ != nullptr) device().mix->PlayMusic(music_, 1);
}

void MixerPlayer::playWave(const QString& path) {
    const QFileInfo file(path);
    const Device& d = device();
    if (!d.open || !file.isFile()) {
        QApplication::beep();
        return;
    }
    const SdlMixer& mix = *d.mix;
    // Playing on the fixed channel cuts off the key sound that still plays.
    const bool same = wave_ != nullptr && path == wavePath_ && file.size() == waveSize_ &&
                      file.lastModified() == waveModified_;
    if (!same) {
        Mix_Chunk* next = mix.LoadWAV(QFile::encodeName(path).constData());
        if (next == nullptr) {
            QApplication::beep();
            return;
        }
        mix.HaltChannel(kWaveChannel);
        if (wave_ != nullptr) mix.FreeChunk(wave_);
        wave_ = next;
        wavePath_ = path;
        waveSize_ = file.size();
        waveModified_ = file.lastModified();
    }
    mix.PlayChannel(kWaveChannel, wave_, 0);
}

}  // namespace tyvarel

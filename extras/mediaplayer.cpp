#include "mediaplayer.h"

#include <QApplication>
#include <QFileInfo>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

namespace tyvarel {
namespace {

// Key sounds always play on this channel, so a new one cuts off the last.
constexpr int kWaveChannel = 0;

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

MediaPlayer::MediaPlayer() {
    // SDL's own SIGINT/SIGTERM handlers only queue an event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Mix_Init(MIX_INIT_MP3);
    audioOpen_ = OpenDevice();
    if (!audioOpen_) {
        // No sound device: the dummy driver keeps playback states working.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audioOpen_ = OpenDevice();
    }
    if (audioOpen_) Mix_AllocateChannels(8);
}

MediaPlayer::~MediaPlayer() {
    if (audioOpen_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    closeMusic();
    if (wave_ != nullptr) Mix_FreeChunk(wave_);
    if (audioOpen_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundOutput::MusicMode MediaPlayer::musicMode() const {
    if (music_ == nullptr) return MusicMode::kNotOpen;
    return Mix_PlayingMusic() != 0 ? MusicMode::kPlaying : MusicMode::kStopped;
}

void MediaPlayer::stopMusic() {
    if (audioOpen_) Mix_HaltMusic();  // returns once the music has stopped
}

void MediaPlayer::closeMusic() {
    if (music_ == nullptr) return;
    if (audioOpen_) Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool MediaPlayer::openMusic(const QString& path, QString* error) {
    closeMusic();
    if (!QFileInfo(path).isFile()) {
        // The library's own message for a missing file says only "NULL src".
        if (error) *error = QStringLiteral("无法打开音乐文件：%1").arg(path);
        return false;
    }
    if (!audioOpen_) {
        if (error) *error = QStringLiteral("没有可用的音频设备");
        return false;
    }
    music_ = Mix_LoadMUS(QFile::encodeName(path).constData());
    if (music_ == nullptr) {
        if (error) *error = QStringLiteral("无法播放 %1：%2").arg(path, QString::fromUtf8(Mix_GetError()));
        return false;
    }
    return true;
}

void MediaPlayer::playMusic() {
    // Playing once, from the start: the loop tick starts it again at its end.
    if (music_ != nullptr && audioOpen_) Mix_PlayMusic(music_, 1);
}

void MediaPlayer::playWave(const QString& path) {
    const QFileInfo file(path);
    if (!audioOpen_ || !file.isFile()) {
        QApplication::beep();
        return;
    }
    // Playing on the fixed channel cuts off the key sound that still plays.
    const bool same = wave_ != nullptr && path == wavePath_ && file.size() == waveSize_ &&
                      file.lastModified() == waveModified_;
    if (!same) {
        Mix_Chunk* next = Mix_LoadWAV(QFile::encodeName(path).constData());
        if (next == nullptr) {
            QApplication::beep();
            return;
        }
        Mix_HaltChannel(kWaveChannel);
        if (wave_ != nullptr) Mix_FreeChunk(wave_);
        wave_ = next;
        wavePath_ = path;
        waveSize_ = file.size();
        waveModified_ = file.lastModified();
    }
    Mix_PlayChannel(kWaveChannel, wave_, 0);
}

}  // namespace tyvarel

// SoundOutput over SDL2_mixer. With no audio device it falls back to SDL's
// dummy driver, so the program keeps the same states and runs silently.
#pragma once

#include <QDateTime>

#include "soundoutput.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace tyvarel {

class MediaPlayer : public SoundOutput {
public:
    MediaPlayer();
    ~MediaPlayer() override;
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    MusicMode musicMode() const override;
    void stopMusic() override;
    bool openMusic(const QString& path, QString* error) override;
    void playMusic() override;
    void playWave(const QString& path) override;

    // False when not even the dummy driver could be opened; every call is then silent.
    bool audioOpen() const { return audioOpen_; }

private:
    void closeMusic();

    bool audioOpen_ = false;
    _Mix_Music* music_ = nullptr;
    // The last key sound, kept while its file stays the same.
    Mix_Chunk* wave_ = nullptr;
    QString wavePath_;
    QDateTime waveModified_;
    qint64 waveSize_ = -1;
};

}  // namespace tyvarel

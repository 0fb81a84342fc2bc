// The music output of our own, a player of MP3 files: libmpg123 decodes the
// open file on the player's thread into a stream that holds two seconds
// ahead, so that a held-up program is not heard. With no device the same
// thread keeps the music's pace in silence, so the states stay the same.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/musicoutput.h"
#include "sound/soundthread.h"

struct mpg123_handle_struct;

namespace tyvarel {

struct Mpg123;

// The music's sink: the desktop's sound, two seconds held ahead.
std::unique_ptr<AudioSink> OpenMusicSink(std::string* error);

class Mp3Player : public MusicOutput, public SoundThread {
public:
    // Opens nothing yet. The libraries and the sound device are opened on the
    // player's thread after whenReady (once the window it names has been
    // painted), or at once by the first call that needs them.
    explicit Mp3Player(SinkOpener openSink = OpenMusicSink);
    // Stops the sound at once: what the device still holds is dropped.
    ~Mp3Player() override;

    MusicMode musicMode() const override;
    // Also drops what the device holds of it.
    void stopMusic() override;
    bool openMusic(const QString& path, QString* error) override;
    void playMusic() override;
    void whenReady(QObject* context, std::function<void()> then) override {
        SoundThread::whenReady(context, std::move(then));
    }

private:
    QString prepare() override;
    bool sounding() const override { return playing_; }
    int fill(std::vector<std::int16_t>& block) override;
    void closeMusic();

    const Mpg123* mpg_ = nullptr;  // null: libmpg123 could not be loaded
    // Under mutex_.
    mpg123_handle_struct* music_ = nullptr;
    bool playing_ = false;
    bool atEnd_ = false;
};

}  // namespace tyvarel

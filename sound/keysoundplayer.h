// The key sound of our own: the WAVE file is read by wavefile.h and fed on
// the player's thread into a stream of low latency, so that the sound
// follows its key at once.
#pragma once

#include <QDateTime>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/keysoundoutput.h"
#include "sound/soundthread.h"

namespace tyvarel {

// What the key sound asks of its sink: little held ahead, so that the key is
// heard at once: 40 ms. Under PipeWire the stream's latency sets the cycle
// of the whole graph while the stream runs (outside a run it stands by),
// and a short cycle leaves holes in the music on a busy machine: there
// 90 ms, which pipewire-pulse makes a latency of 25 ms, cycles of about
// 21 ms (1,024 frames at 48 kHz); 40 ms gave 256 frames, 60 ms 512, both with
// holes (bench/musicholes.sh, bench/keyonset.sh; bench/README.md).
constexpr SinkRequest kKeySoundRequest{"Key sound", 40, 90};

// The key sound's sink: the desktop's sound, with kKeySoundRequest.
std::unique_ptr<AudioSink> OpenKeySoundSink(std::string* error);

class KeySoundPlayer : public KeySoundOutput, public SoundThread {
public:
    // Opens nothing yet: the device is opened on the player's thread after
    // whenReady (once the window it names has been painted), or at once by
    // the first key sound.
    explicit KeySoundPlayer(SinkOpener openSink = OpenKeySoundSink);
    ~KeySoundPlayer() override { stop(); }

    // Calls made before the event loop runs again (one key's handling) start
    // one sound, the last: what is heard is one whole key sound.
    void playWave(const QString& path) override;
    void setKeysExpected(bool expected) override;
    void whenReady(QObject* context, std::function<void()> then) override {
        SoundThread::whenReady(context, std::move(then));
    }

private:
    bool sounding() const override { return wave_ && played_ < wave_->size(); }
    int fill(std::vector<std::int16_t>& block) override;
    bool standbyWanted() const override { return !expected_; }
    // Starts the last wave that playWave was given.
    void startNext();
    // The sound in `path`, read again only when the file has changed; null
    // when it cannot be played.
    std::shared_ptr<const std::vector<std::int16_t>> read(const QString& path);

    // The last key sound, as the device takes it, and how far it has played
    // (under mutex_).
    std::shared_ptr<const std::vector<std::int16_t>> wave_;
    std::size_t played_ = 0;
    bool expected_ = false;

    // The wave that starts once the event loop runs again (player's thread).
    std::shared_ptr<const std::vector<std::int16_t>> next_;
    QObject starter_;

    // The key sound's file, to read it again only when it changes.
    std::shared_ptr<const std::vector<std::int16_t>> read_;
    QString readPath_;
    QDateTime readModified_;
    qint64 readSize_ = -1;
};

}  // namespace tyvarel

// The audio back end: one music file at a time, and a short wave on a fixed
// channel. The real one is MediaPlayer (extras/mediaplayer.h); tests record calls.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace tyvarel {

class SoundOutput {
public:
    enum class MusicMode { kNotOpen, kStopped, kPlaying };
    virtual ~SoundOutput() = default;

    // kNotOpen while no music file is open (before the first open, after a failed one).
    virtual MusicMode musicMode() const = 0;
    // Stops the music and waits until it has stopped.
    virtual void stopMusic() = 0;
    // Closes the open file, if any, then opens `path`. On failure no file is
    // open and `error` holds the audio library's message.
    virtual bool openMusic(const QString& path, QString* error) = 0;
    // Plays the open file asynchronously, from its start when it stands at its end.
    virtual void playMusic() = 0;
    // Plays a wave file asynchronously; a new one cuts off the last. A file
    // that cannot be played sounds the desktop's default beep instead.
    virtual void playWave(const QString& path) = 0;
    // Calls `then` on the caller's thread once the output can play: at once
    // for an output that is always ready, later for one that is still being
    // opened. Not called when `context` is destroyed first.
    virtual void whenReady(QObject* context, std::function<void()> then) {
        Q_UNUSED(context);
        then();
    }
};

}  // namespace tyvarel

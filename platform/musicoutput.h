// The music's back end: one music file at a time. The real one is
// Mp3Player (sound/mp3player.h).
#pragma once

#include <QString>

#include "platform/soundoutput.h"

namespace tyvarel {

class MusicOutput : public SoundOutput {
public:
    enum class MusicMode { kNotOpen, kStopped, kPlaying };

    // kNotOpen while no music file is open (before the first open, after a failed one).
    virtual MusicMode musicMode() const = 0;
    // Stops the music and waits until it has stopped.
    virtual void stopMusic() = 0;
    // Closes the open file, if any, then opens `path`. On failure no file is
    // open and `error` holds the audio library's message. A file that opens
    // but holds no sound to play is open all the same: it plays to its end at
    // once and stands stopped.
    virtual bool openMusic(const QString& path, QString* error) = 0;
    // Plays the open file asynchronously, from its start when it stands at its end.
    virtual void playMusic() = 0;
};

}  // namespace tyvarel

// When the trainer's two sounds are heard: which music plays at each moment
// of the run (and again at its end, once a second), and the key sound at each
// hit. The sounds themselves come from the music and key-sound outputs.
#pragma once

#include <QString>

#include <functional>

#include "platform/keysoundoutput.h"
#include "platform/musicoutput.h"

namespace tyvarel {

class SoundCues {
public:
    // `folder` gives the program folder (with its trailing separator) at each
    // call; `reportError` shows an audio failure to the learner.
    SoundCues(MusicOutput& music, KeySoundOutput& keySound, std::function<QString()> folder,
              std::function<void(const QString&)> reportError);

    // Stops the music that plays, opens `name` in the program folder and
    // plays it from its start. A file that cannot be opened leaves no music
    // open; that failure is reported once per program run, never again, and
    // the caller's next steps always run.
    void PlayMusic(const QString& name);

    // PlayMusic(name) as soon as the music output is ready (at once when it
    // is), unless another PlayMusic comes first; dropped with `context`. The
    // key sound's output is readied alongside.
    void playMusicWhenReady(QObject* context, const QString& name);

    // The music loop, once a second: a file that has played to its end starts
    // again from its beginning. Does nothing while no file is open.
    void loopMusic();

    // Starts "abc.wav" from the program folder, cutting off the last key sound.
    void PlayKeySound();
    // Keys are expected (a run is going): the key sound is held ready to
    // follow them at once. Otherwise it holds nothing of the system's.
    void setKeysExpected(bool expected) { keySound_.setKeysExpected(expected); }

private:
    MusicOutput& music_;
    KeySoundOutput& keySound_;
    std::function<QString()> folder_;
    std::function<void(const QString&)> reportError_;
    bool reported_ = false;
    QString waiting_;  // the music that waits for the output, if any
};

}  // namespace tyvarel

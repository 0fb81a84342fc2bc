// The key sound's back end: a short wave on one channel. The real one is
// KeySoundPlayer (sound/keysoundplayer.h).
#pragma once

#include <QString>

#include "platform/soundoutput.h"

namespace tyvarel {

class KeySoundOutput : public SoundOutput {
public:
    // Plays a wave file asynchronously; a new one cuts off the last. A file
    // that cannot be played sounds the desktop's default beep instead.
    virtual void playWave(const QString& path) = 0;
    // While keys are expected (a run's clock runs) the sound is held ready
    // to follow its key at once; otherwise it may start a little later and
    // holds nothing of the system's meanwhile.
    virtual void setKeysExpected(bool) {}
};

}  // namespace tyvarel

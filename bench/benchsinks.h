// The other sound outputs the player was measured with, behind the same
// AudioSink (benchmark only): libout123, and SDL2's audio subsystem alone.
#pragma once

#include <memory>
#include <string>

#include "sound/audiosink.h"

namespace tyvarel::bench {

// libout123 (from the mpg123 project): it loads its output module (PulseAudio,
// ALSA, JACK …) when the device is opened.
std::unique_ptr<AudioSink> OpenOut123Sink(std::string* error);
// SDL2 alone, fed through SDL_QueueAudio.
std::unique_ptr<AudioSink> OpenSdlSink(std::string* error);

}  // namespace tyvarel::bench

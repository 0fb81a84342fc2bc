// MP3 encoding of the music through libmp3lame: 44.1 kHz joint stereo,
// constant 160 kbit/s, with a leading "Info" frame that tells a decoder the
// encoder's delay and padding, so that players can trim them.
#pragma once

#include <string>
#include <vector>

#include "renderer.h"

namespace tyvarel::soundtool {

// The whole MP3 stream for `sound` (44.1 kHz). Empty when the encoder fails.
// The same samples always give the same bytes.
std::vector<unsigned char> EncodeMp3(const Stereo& sound);

}  // namespace tyvarel::soundtool

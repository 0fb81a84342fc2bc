// The key sound: a short, soft wooden tick like a struck marimba bar, and
// the 16-bit mono WAV file that carries it.
#pragma once

#include <cstdint>
#include <vector>

namespace tyvarel::soundtool {

// The tick: 90 ms of mono samples at 44.1 kHz, peak about -6 dBFS, starting
// and ending in silence, with no offset from zero.
std::vector<float> KeySound();

// A canonical 44-byte-header RIFF/WAVE file: PCM, 16 bits, one channel,
// 44.1 kHz. Samples are rounded to 16 bits and clamped to full scale.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& mono);

}  // namespace tyvarel::soundtool

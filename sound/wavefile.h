// The key sound's WAVE file, read by the program itself. Every size in the
// header is checked against the bytes that are really there before any
// sample is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tyvarel {

// The largest key-sound file read at all.
constexpr std::size_t kMaxWaveFileBytes = 16 << 20;

// Reads a whole RIFF WAVE file: uncompressed PCM (format 1, or the extensible
// format with the PCM subformat), 8 or 16 bits, one or two channels,
// 8,000 to 192,000 frames a second. `stereo` receives the sound as
// interleaved signed 16-bit stereo at `outputRate` frames a second. False,
// with the reason in `error`, for anything else, and for a file with no
// whole frame of sound.
bool ParseWave(const std::uint8_t* data, std::size_t size, int outputRate,
               std::vector<std::int16_t>* stereo, std::string* error);

}  // namespace tyvarel

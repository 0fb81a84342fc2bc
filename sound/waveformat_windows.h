// The sinks' format (audiosink.h) as Windows's audio describes it, for the
// WASAPI and waveOut sinks alike.
#pragma once

#include <windows.h>

#include <mmreg.h>

#include "sound/audiosink.h"

namespace tyvarel {

// 16-bit signed stereo PCM at kOutputRate.
inline WAVEFORMATEX OutputWaveFormat() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = kOutputRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = format.nChannels * format.wBitsPerSample / 8;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    return format;
}

}  // namespace tyvarel

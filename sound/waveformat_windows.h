// The sinks' format (audiosink.h) as Windows's audio describes it, and how
// a stream starts, for the WASAPI and waveOut sinks alike.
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

// Frames of silence written ahead of the sound whenever a stream starts from
// a standstill (its first write, and the first after a drop). Under Wine the
// system's audio is a stream of the sound server (winepulse), and PulseAudio
// starts such a stream by rewinding its sink over what it has mixed already:
// the first milliseconds of the stream are lost, up to one period of the
// sink (key sounds came out missing up to 5 ms of their head). 15 ms of
// silence take that loss there, as the sound server's stream does on Linux.
// Windows's own engine starts a stream with its first frame: no lead-in.
inline int LeadInFrames() {
    static const bool wine = [] {
        const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine ? kOutputRate * 15 / 1000 : 0;
}

}  // namespace tyvarel

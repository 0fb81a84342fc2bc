// Windows' default output device through waveOut: the sound is queued in
// blocks of 23 ms, as many as make the request's bufferMs, and each block is
// written again once the device has played it.
#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "sound/audiosink.h"
#include "sound/waveformat_windows.h"

namespace tyvarel {
namespace {

constexpr int kFrameBytes = 4;      // two channels of 16 bits
constexpr int kBlockFrames = 1024;  // what a player writes at a time
constexpr DWORD kWaitSliceMs =
    10;  // how long a write waits before it looks whether it is abandoned

// Why waveOut refused, in our own words: the system's text
// (waveOutGetErrorText) is in the language of Windows, beside the line's
// English, and the narrow call's in the ANSI code page.
std::string Reason(MMRESULT result) {
    switch (result) {
        case MMSYSERR_BADDEVICEID:
        case MMSYSERR_NODRIVER:
            return "waveOut: no output device";
        case MMSYSERR_ALLOCATED:
            return "waveOut: the device is in use";
        case MMSYSERR_NOMEM:
            return "waveOut: out of memory";
        case WAVERR_BADFORMAT:
            return "waveOut: the device refuses the format";
        default:
            return "waveOut: error " + std::to_string(result);
    }
}

class WaveOutSink : public AudioSink {
public:
    WaveOutSink(HWAVEOUT out, HANDLE played, int blocks)
        : out_(out), played_(played), headers_(blocks), data_(blocks * kBlockFrames * kFrameBytes) {
        for (int i = 0; i < blocks; ++i)
            headers_[i].lpData = data_.data() + i * kBlockFrames * kFrameBytes;
    }
    // What is still queued is dropped: the program's end does not wait for it.
    ~WaveOutSink() override {
        ::waveOutReset(out_);
        for (WAVEHDR& header : headers_) unprepare(header);
        ::waveOutClose(out_);
        ::CloseHandle(played_);
    }

    bool write(const std::int16_t* samples, int frames) override {
        if (std::exchange(standstill_, false) && LeadInFrames() > 0) {
            static const std::vector<std::int16_t> silence(2 * LeadInFrames(), 0);
            if (!queue(silence.data(), LeadInFrames())) return false;
        }
        return queue(samples, frames);
    }

    // Every queued block comes back as played, and the device stands idle.
    void drop() override {
        ::waveOutReset(out_);
        standstill_ = true;
    }

private:
    // Queues the frames block by block as the device gives blocks back.
    bool queue(const std::int16_t* samples, int frames) {
        while (frames > 0 && !abandoned()) {
            WAVEHDR& header = headers_[next_];
            if (header.dwFlags & WHDR_INQUEUE) {
                ::WaitForSingleObject(played_, kWaitSliceMs);  // set as each block is played
                continue;
            }
            unprepare(header);
            const int n = std::min(frames, kBlockFrames);
            std::memcpy(header.lpData, samples, static_cast<std::size_t>(n) * kFrameBytes);
            header.dwBufferLength = static_cast<DWORD>(n * kFrameBytes);
            header.dwFlags = 0;
            if (::waveOutPrepareHeader(out_, &header, sizeof header) != MMSYSERR_NOERROR ||
                ::waveOutWrite(out_, &header, sizeof header) != MMSYSERR_NOERROR) {
                return false;  // the device is gone
            }
            next_ = (next_ + 1) % headers_.size();
            samples += n * 2;
            frames -= n;
        }
        return true;
    }

    void unprepare(WAVEHDR& header) {
        if (header.dwFlags & WHDR_PREPARED) ::waveOutUnprepareHeader(out_, &header, sizeof header);
    }

    HWAVEOUT out_;
    HANDLE played_;
    std::vector<WAVEHDR> headers_;
    std::vector<char> data_;
    std::size_t next_ = 0;
    bool standstill_ = true;  // the next write starts the device
};

}  // namespace

std::unique_ptr<AudioSink> OpenWaveOutSink(const SinkRequest& request, std::string* error) {
    WAVEFORMATEX format = OutputWaveFormat();
    const HANDLE played = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (played == nullptr) {
        *error = "waveOut: no event";
        return nullptr;
    }
    HWAVEOUT out = nullptr;
    const MMRESULT result = ::waveOutOpen(&out, WAVE_MAPPER, &format,
                                          reinterpret_cast<DWORD_PTR>(played), 0, CALLBACK_EVENT);
    if (result != MMSYSERR_NOERROR) {
        ::CloseHandle(played);
        *error = Reason(result);
        return nullptr;
    }
    const int blocks =
        std::max(2, (request.bufferMs * kOutputRate / 1000 + kBlockFrames - 1) / kBlockFrames);
    return std::make_unique<WaveOutSink>(out, played, blocks);
}

}  // namespace tyvarel

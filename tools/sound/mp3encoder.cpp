#include "mp3encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>

#include "instruments.h"

namespace tyvarel::soundtool {
namespace {

constexpr int kKbps = 160;
constexpr std::size_t kChunkFrames = 8192;

struct LameCloser {
    void operator()(lame_global_flags* f) const { lame_close(f); }
};

std::unique_ptr<lame_global_flags, LameCloser> OpenEncoder() {
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) return nullptr;
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 2);
    lame_set_mode(lame.get(), JOINT_STEREO);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), kKbps);
    lame_set_quality(lame.get(), 2);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) return nullptr;
    return lame;
}

}  // namespace

std::vector<unsigned char> EncodeMp3(const Stereo& sound) {
    auto lame = OpenEncoder();
    if (!lame) return {};
    std::vector<unsigned char> out;
    // Worst case from lame.h: 1.25 * samples + 7200 bytes.
    std::vector<unsigned char> chunk(kChunkFrames * 5 / 4 + 7200);
    std::vector<float> interleaved(kChunkFrames * 2);
    for (std::size_t at = 0; at < sound.frames(); at += kChunkFrames) {
        std::size_t n = std::min(kChunkFrames, sound.frames() - at);
        for (std::size_t i = 0; i < n; ++i) {
            interleaved[2 * i] = sound.left[at + i];
            interleaved[2 * i + 1] = sound.right[at + i];
        }
        int got = lame_encode_buffer_interleaved_ieee_float(lame.get(), interleaved.data(),
                                                            static_cast<int>(n), chunk.data(),
                                                            static_cast<int>(chunk.size()));
        if (got < 0) return {};
        out.insert(out.end(), chunk.begin(), chunk.begin() + got);
    }
    int got = lame_encode_flush(lame.get(), chunk.data(), static_cast<int>(chunk.size()));
    if (got < 0) return {};
    out.insert(out.end(), chunk.begin(), chunk.begin() + got);
    // The encoder left an empty first frame for the Info tag; fill it in now.
    std::vector<unsigned char> tag(4096);
    std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagSize > tag.size() || tagSize > out.size()) return {};
    std::copy(tag.begin(), tag.begin() + tagSize, out.begin());
    return out;
}

}  // namespace tyvarel::soundtool

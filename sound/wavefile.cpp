#include "sound/wavefile.h"

#include <cstring>

namespace tyvarel {
namespace {

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

bool Fail(std::string* error, const char* why) {
    if (error != nullptr) *error = why;
    return false;
}

struct Format {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

bool ReadFormat(const std::uint8_t* p, std::uint32_t size, Format* format, std::string* error) {
    if (size < 16) return Fail(error, "format chunk too short");
    std::uint16_t tag = U16(p);
    if (tag == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the subformat's GUID, whose
        // first two bytes are the format tag.
        if (size < 40 || U16(p + 16) < 22) return Fail(error, "extensible format chunk too short");
        tag = U16(p + 24);
    }
    if (tag != kFormatPcm) return Fail(error, "not uncompressed PCM");
    format->channels = U16(p + 2);
    const std::uint32_t rate = U32(p + 4);
    const std::uint32_t byteRate = U32(p + 8);
    format->blockAlign = U16(p + 12);
    format->bits = U16(p + 14);
    if (format->channels < 1 || format->channels > 2) return Fail(error, "not 1 or 2 channels");
    if (format->bits != 8 && format->bits != 16) return Fail(error, "not 8 or 16 bits");
    if (rate < kMinRate || rate > kMaxRate) return Fail(error, "sample rate out of range");
    format->rate = static_cast<int>(rate);
    if (format->blockAlign != format->channels * format->bits / 8)
        return Fail(error, "block size does not match channels and bits");
    if (byteRate != rate * static_cast<std::uint32_t>(format->blockAlign))
        return Fail(error, "byte rate does not match");
    return true;
}

// One channel's sample of frame `frame` as signed 16 bits.
int Sample(const std::uint8_t* frames, const Format& f, std::size_t frame, int channel) {
    const std::uint8_t* p =
        frames + frame * static_cast<std::size_t>(f.blockAlign) + channel * (f.bits / 8);
    if (f.bits == 8) return (p[0] - 128) * 256;
    return static_cast<std::int16_t>(U16(p));
}

}  // namespace

bool ParseWave(const std::uint8_t* data, std::size_t size, int outputRate,
               std::vector<std::int16_t>* stereo, std::string* error) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF WAVE file");
    const std::uint32_t riffSize = U32(data + 4);
    if (riffSize < 4 || riffSize > size - 8) return Fail(error, "RIFF size beyond the file");
    const std::size_t end = 8 + static_cast<std::size_t>(riffSize);

    Format format;
    bool haveFormat = false;
    const std::uint8_t* samples = nullptr;
    std::size_t sampleBytes = 0;
    for (std::size_t at = 12; at < end;) {
        if (end - at < 8) return Fail(error, "chunk header cut off");
        const std::uint32_t chunkSize = U32(data + at + 4);
        const std::uint8_t* body = data + at + 8;
        if (chunkSize > end - at - 8) return Fail(error, "chunk size beyond the file");
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (haveFormat) return Fail(error, "two format chunks");
            if (!ReadFormat(body, chunkSize, &format, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            if (!haveFormat) return Fail(error, "data before the format");
            samples = body;
            sampleBytes = chunkSize;
            break;
        }
        // Chunks are padded to an even size; the pad may be missing at the end.
        at += 8 + static_cast<std::size_t>(chunkSize) + (chunkSize & 1);
    }
    if (!haveFormat) return Fail(error, "no format chunk");
    if (samples == nullptr) return Fail(error, "no data chunk");
    const std::size_t frames = sampleBytes / static_cast<std::size_t>(format.blockAlign);
    if (frames == 0) return Fail(error, "no sound in the data chunk");

    // Linear interpolation to the output rate; one channel goes to both sides.
    const std::uint64_t outFrames =
        (static_cast<std::uint64_t>(frames) * outputRate + format.rate - 1) / format.rate;
    stereo->assign(static_cast<std::size_t>(outFrames) * 2, 0);
    for (std::uint64_t i = 0; i < outFrames; ++i) {
        const std::uint64_t scaled = i * format.rate;  // position × outputRate
        const std::size_t frame = static_cast<std::size_t>(scaled / outputRate);
        const std::size_t next = frame + 1 < frames ? frame + 1 : frame;
        const std::int64_t weight = static_cast<std::int64_t>(scaled % outputRate);
        for (int side = 0; side < 2; ++side) {
            const int channel = format.channels == 2 ? side : 0;
            const std::int64_t a = Sample(samples, format, frame, channel);
            const std::int64_t b = Sample(samples, format, next, channel);
            (*stereo)[i * 2 + side] = static_cast<std::int16_t>(a + (b - a) * weight / outputRate);
        }
    }
    return true;
}

}  // namespace tyvarel

#include "keysound.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "instruments.h"

namespace tyvarel::soundtool {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSeconds = 0.09;

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<float> KeySound() {
    const std::size_t n = static_cast<std::size_t>(kSeconds * kSampleRate);
    std::vector<float> out(n);
    // A bar tuned near E6: its fundamental rings longest, the wooden overtones
    // (about 3.9 and 9.2 times higher) only colour the strike.
    const double f = 1318.5;
    const double partials[][3] = {{1, 1.0, 0.022}, {3.93, 0.28, 0.008}, {9.2, 0.06, 0.003}};
    double offsetSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        double s = 0;
        for (const auto& p : partials)
            if (f * p[0] < 20000)
                s += p[1] * std::exp(-t / p[2]) * std::sin(2 * kPi * f * p[0] * t);
        double attack = t < 0.0015 ? 0.5 - 0.5 * std::cos(kPi * t / 0.0015) : 1.0;
        double remaining = double(n - 1 - i) / kSampleRate;
        double tail = remaining < 0.02 ? 0.5 - 0.5 * std::cos(kPi * remaining / 0.02) : 1.0;
        out[i] = static_cast<float>(0.5 * s * attack * tail);
        offsetSum += out[i];
    }
    // Take out what little offset the decaying sines leave, shaped like the
    // envelope so that the ends stay silent.
    std::vector<double> shape(n);
    double shapeSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        double remaining = double(n - 1 - i) / kSampleRate;
        shape[i] = std::min({1.0, t / 0.0015, remaining / 0.02});
        shapeSum += shape[i];
    }
    for (std::size_t i = 0; i < n; ++i)
        out[i] -= static_cast<float>(offsetSum * shape[i] / shapeSum);
    return out;
}

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& mono) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(mono.size() * 2);
    std::vector<std::uint8_t> out;
    for (char c : std::string("RIFF")) out.push_back(c);
    PutLittleEndian(out, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(c);
    PutLittleEndian(out, 16, 4);               // size of the format block
    PutLittleEndian(out, 1, 2);                // PCM
    PutLittleEndian(out, 1, 2);                // channels
    PutLittleEndian(out, kSampleRate, 4);      // frames per second
    PutLittleEndian(out, kSampleRate * 2, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);                // bytes per frame
    PutLittleEndian(out, 16, 2);               // bits per sample
    for (char c : std::string("data")) out.push_back(c);
    PutLittleEndian(out, dataBytes, 4);
    for (float s : mono) {
        long v = std::lround(std::clamp(double(s), -1.0, 1.0) * 32767);
        PutLittleEndian(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)), 2);
    }
    return out;
}

}  // namespace tyvarel::soundtool

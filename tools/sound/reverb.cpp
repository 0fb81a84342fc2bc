#include "reverb.h"

#include <array>

namespace tyvarel::soundtool {
namespace {

// Delay lengths in samples at 44.1 kHz; the right channel's are a little longer,
// which spreads the room across the stereo field.
constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr double kFeedback = 0.78;
constexpr double kDamping = 0.3;
constexpr double kInputGain = 0.03;

class Comb {
public:
    explicit Comb(int length) : buffer_(length, 0.0) {}
    double step(double in) {
        double out = buffer_[at_];
        store_ = out * (1 - kDamping) + store_ * kDamping;
        buffer_[at_] = in + store_ * kFeedback;
        if (++at_ == buffer_.size()) at_ = 0;
        return out;
    }

private:
    std::vector<double> buffer_;
    std::size_t at_ = 0;
    double store_ = 0;
};

class AllPass {
public:
    explicit AllPass(int length) : buffer_(length, 0.0) {}
    double step(double in) {
        double delayed = buffer_[at_];
        buffer_[at_] = in + delayed * 0.5;
        if (++at_ == buffer_.size()) at_ = 0;
        return delayed - in;
    }

private:
    std::vector<double> buffer_;
    std::size_t at_ = 0;
};

void RunChannel(const std::vector<float>& left, const std::vector<float>& right, int spread,
                double wet, std::vector<float>& out) {
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;
    for (int n : kCombs) combs.emplace_back(n + spread);
    for (int n : kAllPasses) allPasses.emplace_back(n + spread);
    for (std::size_t i = 0; i < left.size(); ++i) {
        double in = (double(left[i]) + right[i]) * kInputGain;
        double sum = 0;
        for (auto& c : combs) sum += c.step(in);
        for (auto& a : allPasses) sum = a.step(sum);
        out[i] = static_cast<float>(sum * wet);
    }
}

}  // namespace

Reverb::Reverb(double wet) : wet_(wet) {}

void Reverb::process(std::vector<float>& left, std::vector<float>& right) const {
    std::vector<float> wetLeft(left.size()), wetRight(right.size());
    RunChannel(left, right, 0, wet_, wetLeft);
    RunChannel(left, right, kStereoSpread, wet_, wetRight);
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] += wetLeft[i];
        right[i] += wetRight[i];
    }
}

}  // namespace tyvarel::soundtool

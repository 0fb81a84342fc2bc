// A small stereo room: parallel damped comb filters and serial all-pass
// filters (the classic Schroeder/Moorer design), fed by the mono sum.
#pragma once

#include <cstddef>
#include <vector>

namespace tyvarel::soundtool {

class Reverb {
public:
    // wet: level of the room added to the dry sound (0..1). The room's
    // tail dies away by 60 dB in under a second and a half.
    explicit Reverb(double wet);

    // Adds the room to both channels in place; both have the same length.
    // The filters start empty on every call.
    void process(std::vector<float>& left, std::vector<float>& right) const;

    // Longest time the room keeps sounding after its input stops, in seconds.
    static double tailSeconds() { return 2.5; }

private:
    double wet_;
};

}  // namespace tyvarel::soundtool

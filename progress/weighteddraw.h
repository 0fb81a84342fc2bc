// The draw of a run of weak items: a record is drawn in proportion to its
// weight (ItemStat::weight, 1 for an item with nothing to practise), and an
// item answered well during the run loses part of its extra weight.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/randomdraw.h"

namespace tyvarel {

class WeightedDraw : public RandomDraw {
public:
    // `weights[i]` is record i's weight (>= 1; a smaller one counts as 1);
    // `uniform` gives the random numbers (two draws of 2^30 each) and must
    // outlive this.
    WeightedDraw(std::vector<double> weights, RandomDraw& uniform);

    // A record index in 0 .. n - 1, by weight (records past the weights'
    // end weigh 1); 0 when n <= 0. Under 1 ms for a table of thousands.
    int draw(int n) override;

    // Record `index` was answered in `answerMs` (-1: not answered) with
    // `hints` hints and `wrong` wrong codes: its weight moves as the store
    // moves it over the runs (progress/weakness.h), slowness measured against
    // the mean of the answers so far. A quick clean answer brings its weight
    // towards 1, a miss raises it. O(log n).
    void answered(int index, std::int32_t answerMs, int hints, int wrong);

    double weight(int index) const;

private:
    std::vector<double> weights_;
    RandomDraw& uniform_;
    // a Fenwick tree over weights_ for the draw in O(log n)
    std::vector<double> tree_;
    // the answers' times so far, for slowness
    double answerMsSum_ = 0;
    int answers_ = 0;
};

}  // namespace tyvarel

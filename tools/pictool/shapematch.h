// Shape distance between stroke groups, on medians resampled to a fixed count.
#pragma once

#include <QPointF>
#include <vector>

namespace tyvarel::pictool {

class ShapeMatch {
public:
    using Strokes = std::vector<std::vector<QPointF>>;
    static constexpr int kSamples = 8;  // points per resampled median

    // Resamples each median to kSamples points evenly spaced by arc length.
    static Strokes resample(const Strokes& medians);
    // Centres the group on its bounding box and scales it to unit size; a thin
    // group is scaled as if it were at least 0.35 of its long side wide/high.
    static Strokes normalise(const Strokes& strokes);
    // Mean point distance between two normalised groups of equal stroke count,
    // stroke i against stroke i.
    static double distance(const Strokes& a, const Strokes& b);
};

}  // namespace tyvarel::pictool

#include "strokeclass.h"

#include <QLineF>
#include <cmath>

namespace tyvarel::pictool {

namespace {

using Points = std::vector<QPointF>;

double Angle(QPointF v) { return std::atan2(v.y(), v.x()) * 180.0 / M_PI; }
double Len(QPointF v) { return std::hypot(v.x(), v.y()); }

double PathLength(const Points& p) {
    double l = 0;
    for (size_t i = 1; i < p.size(); ++i) l += Len(p[i] - p[i - 1]);
    return l;
}

// Ramer-Douglas-Peucker simplification.
Points Simplify(const Points& p, double eps) {
    if (p.size() < 3) return p;
    const QPointF a = p.front(), b = p.back();
    const QPointF d = b - a;
    const double l = std::max(Len(d), 1e-9);
    double dmax = -1;
    size_t idx = 0;
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        const double dist = std::abs(d.y() * (p[i].x() - a.x()) - d.x() * (p[i].y() - a.y())) / l;
        if (dist > dmax) dmax = dist, idx = i;
    }
    if (dmax <= eps) return {a, b};
    Points left = Simplify(Points(p.begin(), p.begin() + idx + 1), eps);
    Points right = Simplify(Points(p.begin() + idx, p.end()), eps);
    left.pop_back();
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Class of a straight movement v; tail is the direction of the stroke's end.
StrokeClass StraightClass(QPointF v, const QPointF* tail) {
    const double a = Angle(v);
    if (a >= -75 && a <= 22) return kHeng;
    if (a > 22 && a <= 70) return kDian;
    if (a > 70 && a <= 108) return (tail && Angle(*tail) > 114) ? kPie : kShu;
    if (a > 108 || a < -150) return kPie;
    return a > -90 ? kHeng : kPie;
}

// Drops the short entry tick at the start of a median.
Points TrimStart(const Points& p) {
    if (p.size() >= 3) {
        const double d0 = Len(p[1] - p[0]);
        if (d0 < 0.2 * PathLength(p) && d0 < 60) return Points(p.begin() + 1, p.end());
    }
    return p;
}

// Direction of the last ~45 % of the stroke, by arc length.
bool TailDirection(const Points& p, double total, QPointF* tail) {
    double acc = 0;
    for (size_t i = p.size() - 1; i > 0; --i) {
        acc += Len(p[i] - p[i - 1]);
        if (acc >= 0.45 * total) {
            *tail = p.back() - p[i - 1];
            return true;
        }
    }
    return false;
}

StrokeClass TurningClass(const Points& s, const std::vector<QPointF>& segs, double total,
                         const QPointF* tail) {
    std::vector<double> lens;
    for (QPointF v : segs) lens.push_back(Len(v));
    std::vector<size_t> big;
    for (size_t i = 0; i + 1 < segs.size(); ++i) {
        double t = std::fmod(Angle(segs[i + 1]) - Angle(segs[i]) + 540.0, 360.0) - 180.0;
        if (std::abs(t) > 50) big.push_back(i);
    }
    if (big.empty()) return StraightClass(s.back() - s.front(), tail);
    const size_t n = segs.size();
    if (big.size() == 1 && big[0] == n - 2 && lens[n - 1] < 0.35 * total) {
        size_t main = 0;
        for (size_t i = 1; i < n; ++i)
            if (lens[i] > lens[main]) main = i;
        const StrokeClass mt = lens[n - 2] > 0.3 * total ? StraightClass(segs[n - 2], nullptr)
                                                         : StraightClass(segs[main], nullptr);
        const double la = Angle(segs[n - 1]);
        if (mt == kShu && (la < -90 || la > 150)) return kShu;  // hook of 竖钩
        if (lens[n - 1] < 0.12 * total) return mt;              // a wiggle, no hook
        return kZhe;
    }
    if (big.size() == 1 && big[0] == 0 && lens[0] < 0.12 * total)
        return StraightClass(s.back() - s[1], tail);
    return kZhe;
}

}  // namespace

StrokeClass ClassifyStroke(const std::vector<QPointF>& median) {
    const Points p = TrimStart(median);
    const double total = PathLength(p);
    if (total == 0) return kDian;
    const Points s = Simplify(p, std::max(18.0, 0.12 * total));
    std::vector<QPointF> segs;
    for (size_t i = 1; i < s.size(); ++i)
        if (Len(s[i] - s[i - 1]) > 1e-6) segs.push_back(s[i] - s[i - 1]);
    QPointF tailv;
    const QPointF* tail = TailDirection(p, total, &tailv) ? &tailv : nullptr;
    if (segs.size() <= 1) return StraightClass(segs.empty() ? QPointF(1, 0) : segs[0], tail);
    return TurningClass(s, segs, total, tail);
}

}  // namespace tyvarel::pictool

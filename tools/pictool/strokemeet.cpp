#include "strokemeet.h"

#include <algorithm>
#include <cmath>

#include "strokeclass.h"

namespace tyvarel::pictool {

namespace {

double Dist(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// Arc length at each point of a polyline.
std::vector<double> ArcLengths(const StrokeMeet::Median& m) {
    std::vector<double> s{0};
    for (size_t i = 1; i < m.size(); ++i) s.push_back(s.back() + Dist(m[i], m[i - 1]));
    return s;
}

// Closest point of segment pq to x: its parameter 0..1.
double Project(QPointF x, QPointF p, QPointF q) {
    const QPointF d = q - p;
    const double l2 = d.x() * d.x() + d.y() * d.y();
    if (l2 <= 0) return 0;
    return std::clamp(((x.x() - p.x()) * d.x() + (x.y() - p.y()) * d.y()) / l2, 0.0, 1.0);
}

// Parameters (u on pq, v on rs) where the two segments cross; false when they do not.
bool Intersect(QPointF p, QPointF q, QPointF r, QPointF s, double* u, double* v) {
    const QPointF a = q - p, b = s - r, c = r - p;
    const double den = a.x() * b.y() - a.y() * b.x();
    if (std::abs(den) < 1e-9) return false;
    *u = (c.x() * b.y() - c.y() * b.x()) / den;
    *v = (c.x() * a.y() - c.y() * a.x()) / den;
    return *u >= 0 && *u <= 1 && *v >= 0 && *v <= 1;
}

// Where two polylines come closest: the distance and the arc length on each.
struct Closest {
    double d = 1e18, sa = 0, sb = 0;
    bool crossing = false;
};

void Consider(Closest* c, double d, double sa, double sb, bool crossing) {
    // A crossing in the middle of both strokes outranks one near an end.
    if (d < c->d || (d == 0 && crossing && !c->crossing)) *c = Closest{d, sa, sb, crossing};
}

Closest ClosestApproach(const StrokeMeet::Median& a, const StrokeMeet::Median& b,
                        const std::vector<double>& la, const std::vector<double>& lb, double endA,
                        double endB) {
    Closest c;
    auto middle = [](double s, double len, double end) { return s > end && len - s > end; };
    for (size_t i = 0; i + 1 < a.size(); ++i)
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            const double segA = la[i + 1] - la[i], segB = lb[j + 1] - lb[j];
            double u = 0, v = 0;
            if (Intersect(a[i], a[i + 1], b[j], b[j + 1], &u, &v)) {
                const double sa = la[i] + u * segA, sb = lb[j] + v * segB;
                Consider(&c, 0, sa, sb, middle(sa, la.back(), endA) && middle(sb, lb.back(), endB));
                continue;
            }
            for (int k = 0; k < 2; ++k) {
                const QPointF pa = a[i + k], pb = b[j + k];
                const double tb = Project(pa, b[j], b[j + 1]);
                Consider(&c, Dist(pa, b[j] + tb * (b[j + 1] - b[j])), la[i + k], lb[j] + tb * segB,
                         false);
                const double ta = Project(pb, a[i], a[i + 1]);
                Consider(&c, Dist(pb, a[i] + ta * (a[i + 1] - a[i])), la[i] + ta * segA, lb[j + k],
                         false);
            }
        }
    return c;
}

QRectF MedianBox(const StrokeMeet::Median& m) {
    QRectF r;
    for (const QPointF& p : m) r = r.united(QRectF(p, QSizeF(1e-3, 1e-3)));
    return r;
}

}  // namespace

Meet StrokeMeet::between(const Median& a, const Median& b, double* gap) {
    if (a.size() < 2 || b.size() < 2) {  // a bare point: treat it as a tiny stroke
        const Median pa = a.size() < 2 ? Median{a[0], a[0] + QPointF(1e-3, 0)} : a;
        const Median pb = b.size() < 2 ? Median{b[0], b[0] + QPointF(1e-3, 0)} : b;
        return between(pa, pb, gap);
    }
    const std::vector<double> la = ArcLengths(a), lb = ArcLengths(b);
    const double endA = std::min(kEnd, 0.25 * la.back());
    const double endB = std::min(kEnd, 0.25 * lb.back());
    const Closest c = ClosestApproach(a, b, la, lb, endA, endB);
    if (gap) *gap = c.d;
    if (c.crossing) return Meet::Cross;
    if (c.d > kApart) return Meet::Apart;
    if (c.d > kTouch) return Meet::Near;
    const bool endOfA = c.sa <= endA || la.back() - c.sa <= endA;
    const bool endOfB = c.sb <= endB || lb.back() - c.sb <= endB;
    if (endOfA && endOfB) return Meet::EndToEnd;
    if (endOfA) return Meet::EndToMiddle;
    if (endOfB) return Meet::MiddleToEnd;
    return Meet::Cross;  // the middles lie on each other
}

double StrokeMeet::endGap(const Median& a, const Median& b) {
    if (a.empty() || b.empty()) return 1e18;
    const QPointF end = a.back();
    double d = Dist(end, b.front());
    for (size_t j = 0; j + 1 < b.size(); ++j)
        d = std::min(d, Dist(end, b[j] + Project(end, b[j], b[j + 1]) * (b[j + 1] - b[j])));
    return d;
}

bool StrokeMeet::agree(Meet wanted, Meet found) {
    return !(found == Meet::Apart && wanted != Meet::Apart && wanted != Meet::Near);
}

QString StrokeMeet::text(const std::vector<Meet>& meets) {
    QString s;
    for (Meet m : meets) s.append(QChar(static_cast<char>(m)));
    return s;
}

Arrangement::Arrangement(const std::vector<StrokeMeet::Median>& medians)
    : n_(static_cast<int>(medians.size())), meets_(n_ * n_, Meet::Apart), gaps_(n_ * n_, 0) {
    for (const auto& m : medians) {
        boxes_.push_back(MedianBox(m));
        lengths_.push_back(ArcLengths(m).back());
    }
    for (int a = 0; a < n_; ++a)
        for (int b = a + 1; b < n_; ++b) {
            double gap = 0;
            const Meet m = StrokeMeet::between(medians[a], medians[b], &gap);
            meets_[a * n_ + b] = m;
            // seen from b, an end on the middle of the other is the other way round
            meets_[b * n_ + a] = m == Meet::EndToMiddle   ? Meet::MiddleToEnd
                                 : m == Meet::MiddleToEnd ? Meet::EndToMiddle
                                                          : m;
            gaps_[a * n_ + b] = gaps_[b * n_ + a] = gap;
        }
}

std::vector<Meet> Arrangement::ofGroup(const std::vector<int>& group) const {
    QRectF box;
    for (int s : group) box = box.united(boxes_[s]);
    const double share = StrokeMeet::kApartShare * std::max(box.width(), box.height());
    std::vector<Meet> out;
    for (size_t i = 0; i < group.size(); ++i)
        for (size_t j = i + 1; j < group.size(); ++j) {
            const int k = group[i] * n_ + group[j];
            out.push_back(meets_[k] == Meet::Apart && gaps_[k] < share ? Meet::Near : meets_[k]);
        }
    return out;
}

std::vector<bool> Arrangement::longStrokes(const std::vector<int>& group) const {
    QRectF box;
    for (int s : group) box = box.united(boxes_[s]);
    const double side = std::max(box.width(), box.height());
    std::vector<bool> out;
    for (int s : group) out.push_back(lengths_[s] >= kFirmLength * side);
    return out;
}

int Arrangement::firstDisagreement(const std::vector<Meet>& wanted, const std::vector<Meet>& found,
                                   const std::vector<bool>& held) {
    const int n = static_cast<int>(held.size());
    int pair = 0;
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b, ++pair)
            if (held[a] && held[b] && pair < static_cast<int>(wanted.size()) &&
                pair < static_cast<int>(found.size()) &&
                !StrokeMeet::agree(wanted[pair], found[pair]))
                return pair;
    return -1;
}

std::vector<bool> Arrangement::firmStrokes(const std::vector<StrokeMeet::Median>& medians,
                                           const std::vector<int>& classes) {
    QRectF box;
    for (const auto& m : medians) box = box.united(MedianBox(m));
    const double side = std::max(box.width(), box.height());
    std::vector<bool> firm;
    for (size_t i = 0; i < medians.size(); ++i)
        firm.push_back(classes[i] != kDian && ArcLengths(medians[i]).back() >= kFirmLength * side);
    return firm;
}

}  // namespace tyvarel::pictool

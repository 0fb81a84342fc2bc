#include "shapematch.h"

#include <algorithm>
#include <cmath>

namespace tyvarel::pictool {

namespace {

double Dist(QPointF a, QPointF b) {
    const double dx = a.x() - b.x(), dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

std::vector<QPointF> ResampleOne(const std::vector<QPointF>& p) {
    const int n = ShapeMatch::kSamples;
    if (p.size() == 1) return std::vector<QPointF>(n, p[0]);
    std::vector<double> d{0};
    for (size_t i = 1; i < p.size(); ++i) d.push_back(d.back() + Dist(p[i], p[i - 1]));
    const double total = d.back() > 0 ? d.back() : 1;
    std::vector<QPointF> out;
    size_t j = 0;
    for (int k = 0; k < n; ++k) {
        const double t = total * k / (n - 1);
        while (j + 2 < d.size() && d[j + 1] < t) ++j;
        const double seg = d[j + 1] - d[j] > 0 ? d[j + 1] - d[j] : 1;
        const double u = (t - d[j]) / seg;
        out.push_back(p[j] + u * (p[j + 1] - p[j]));
    }
    return out;
}

}  // namespace

ShapeMatch::Strokes ShapeMatch::resample(const Strokes& medians) {
    Strokes out;
    for (const auto& m : medians) out.push_back(ResampleOne(m));
    return out;
}

ShapeMatch::Strokes ShapeMatch::normalise(const Strokes& strokes) {
    double x0 = 1e18, x1 = -1e18, y0 = 1e18, y1 = -1e18;
    for (const auto& s : strokes)
        for (const QPointF& p : s) {
            x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
        }
    const double big = std::max({x1 - x0, y1 - y0, 1.0});
    const double w = std::max(x1 - x0, 0.35 * big), h = std::max(y1 - y0, 0.35 * big);
    const QPointF c((x0 + x1) / 2, (y0 + y1) / 2);
    Strokes out = strokes;
    for (auto& s : out)
        for (QPointF& p : s) p = QPointF((p.x() - c.x()) / w, (p.y() - c.y()) / h);
    return out;
}

double ShapeMatch::distance(const Strokes& a, const Strokes& b) {
    double total = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        double s = 0;
        for (size_t k = 0; k < a[i].size(); ++k) s += Dist(a[i][k], b[i][k]);
        total += s / a[i].size();
    }
    return a.empty() ? 0 : total / a.size();
}

}  // namespace tyvarel::pictool

#include "splitsearch.h"

#include <algorithm>

#include "strokeclass.h"

namespace tyvarel::pictool {

namespace {

// Mismatch cost of two stroke classes: similar-looking classes cost less.
double ClassCost(int a, int b) {
    if (a == b) return 0;
    const int lo = std::min(a, b), hi = std::max(a, b);
    if ((lo == 2 && hi == 4) || (lo == 2 && hi == 3) || (lo == 1 && hi == 4) ||
        (lo == 3 && hi == 4))
        return 0.5;
    if ((lo == 3 && hi == 5) || (lo == 2 && hi == 5)) return 0.6;
    if (lo == 4 && hi == 5) return 0.7;
    if (lo == 1 && hi == 5) return 0.8;
    return 1.0;
}

uint64_t Mask(const std::vector<int>& strokes) {
    uint64_t m = 0;
    for (int s : strokes) m |= uint64_t(1) << s;
    return m;
}

}  // namespace

SplitSearch::SplitSearch(const RadicalCatalog& catalog, const Glyph& glyph)
    : catalog_(catalog), n_(glyph.size()) {
    ShapeMatch::Strokes medians;
    for (const Stroke& s : glyph.strokes) {
        classes_.push_back(ClassifyStroke(s.median));
        medians.push_back(s.median);
        QRectF r;
        for (const QPointF& p : s.median) r = r.united(QRectF(p, QSizeF(1e-3, 1e-3)));
        medianBoxes_.push_back(r);
    }
    resampled_ = ShapeMatch::resample(medians);
    arrangement_ = Arrangement(medians);
}

std::vector<SplitSearch::Candidate> SplitSearch::candidates(uint64_t remaining) const {
    std::vector<int> left;
    for (int i = 0; i < n_; ++i)
        if (remaining >> i & 1) left.push_back(i);
    std::vector<Candidate> out;
    for (size_t m = 1; m <= std::min<size_t>(left.size(), 10); ++m)
        out.push_back({std::vector<int>(left.begin(), left.begin() + m), 'r'});
    if (left.size() >= 4) {
        out.push_back({{left[0], left[1], left.back()}, '3'});
        out.push_back({{left[0], left.back()}, '2'});
    }
    if (left.size() >= 5) out.push_back({{left[0], left[4]}, 'd'});  // 丁 around 口, as in 可
    return out;
}

double SplitSearch::shapeCost(const std::vector<int>& strokes, int t) const {
    const RadicalTemplate& r = catalog_.all()[t];
    if (r.size() != static_cast<int>(strokes.size())) return -1;
    ShapeMatch::Strokes group;
    double classCost = 0;
    for (size_t i = 0; i < strokes.size(); ++i) {
        group.push_back(resampled_[strokes[i]]);
        classCost += ClassCost(classes_[strokes[i]], r.classes[i]);
    }
    return ShapeMatch::distance(ShapeMatch::normalise(group), r.shape) +
           0.15 * classCost / strokes.size();
}

std::vector<bool> SplitSearch::heldStrokes(const std::vector<int>& strokes, int t) const {
    const RadicalTemplate& r = catalog_.all()[t];
    std::vector<bool> held = arrangement_.longStrokes(strokes);
    for (size_t i = 0; i < strokes.size(); ++i)
        held[i] = held[i] && r.firm[i] && ClassCost(classes_[strokes[i]], r.classes[i]) < 1;
    return held;
}

bool SplitSearch::arranged(const std::vector<int>& strokes, int t) const {
    return Arrangement::firstDisagreement(catalog_.all()[t].meets, arrangement_.ofGroup(strokes),
                                          heldStrokes(strokes, t)) < 0;
}

double SplitSearch::match(const std::vector<int>& strokes, int t) {
    const std::pair<quint64, int> key(Mask(strokes), t);
    auto it = matchCache_.constFind(key);
    if (it != matchCache_.constEnd()) return it.value();
    double cost = shapeCost(strokes, t);
    if (cost >= 0 && !arranged(strokes, t)) cost = -1;
    matchCache_.insert(key, cost);
    return cost;
}

SplitSearch::Fit SplitSearch::bestOnKey(std::vector<int> strokes, QChar key, bool holdArrangement) {
    std::sort(strokes.begin(), strokes.end());  // templates are in writing order too
    Fit fit;
    double refusedCost = -1;
    for (int t : catalog_.onKey(key.toLower())) {
        const double m = holdArrangement ? match(strokes, t) : shapeCost(strokes, t);
        if (m >= 0 && m <= kMaxMatch && (fit.cost < 0 || m < fit.cost))
            fit.cost = m, fit.radical = t;
        const double shape = m >= 0 ? -1 : shapeCost(strokes, t);
        if (shape >= 0 && shape <= kMaxMatch && (refusedCost < 0 || shape < refusedCost))
            refusedCost = shape, fit.refused = t;
    }
    if (fit.cost >= 0 || fit.refused < 0) {
        fit.refused = -1;
        return fit;
    }
    const std::vector<Meet> wanted = catalog_.all()[fit.refused].meets;
    const std::vector<Meet> found = arrangement_.ofGroup(strokes);
    const int pair =
        Arrangement::firstDisagreement(wanted, found, heldStrokes(strokes, fit.refused));
    for (int a = 0, p = 0; a < static_cast<int>(strokes.size()); ++a)
        for (int b = a + 1; b < static_cast<int>(strokes.size()); ++b, ++p)
            if (p == pair) fit.pairA = a, fit.pairB = b;
    fit.wanted = wanted[pair];
    fit.found = found[pair];
    return fit;
}

std::vector<SplitSearch::Partial> SplitSearch::solve(const QString& keys, int exact) {
    keys_ = keys;
    exact_ = exact;
    memo_.clear();
    const uint64_t all = n_ >= 64 ? ~uint64_t(0) : (uint64_t(1) << n_) - 1;
    return best(all, 0);
}

const std::vector<SplitSearch::Partial>& SplitSearch::best(uint64_t remaining, int gi) {
    const std::pair<quint64, int> key(remaining, gi);
    auto it = memo_.constFind(key);
    if (it != memo_.constEnd()) return it.value();
    std::vector<Partial> out;
    if (remaining == 0) {
        if ((exact_ == 0 && gi >= 4) || (exact_ > 0 && gi == exact_)) out.push_back(Partial{});
    } else if (!((exact_ > 0 && gi >= exact_) || gi >= kMaxGroups)) {
        for (const Candidate& c : candidates(remaining))
            extend(c, remaining & ~Mask(c.strokes), gi, &out);
        std::stable_sort(out.begin(), out.end(),
                         [](const Partial& a, const Partial& b) { return a.cost < b.cost; });
        if (out.size() > kKeep) out.resize(kKeep);
    }
    return memo_.insert(key, std::move(out)).value();
}

void SplitSearch::extend(const Candidate& c, uint64_t rest, int gi, std::vector<Partial>* out) {
    QChar key;
    if (exact_ > 0) {
        key = keys_[gi];
    } else if (gi < 3) {
        if (rest == 0) return;
        key = keys_[gi];
    } else if (rest == 0) {
        key = keys_[3];
    }
    std::vector<int> every;
    if (key.isNull())
        for (int i = 0; i < static_cast<int>(catalog_.all().size()); ++i) every.push_back(i);
    const std::vector<int>& pool = key.isNull() ? every : catalog_.onKey(key);
    for (int t : pool) {
        const RadicalTemplate& r = catalog_.all()[t];
        if (r.size() != static_cast<int>(c.strokes.size())) continue;
        if ((c.kind == '3' && r.name != "囗") || (c.kind == '2' && r.name != "匚") ||
            (c.kind == 'd' && r.name != "丁"))
            continue;
        const double m = match(c.strokes, t);
        if (m < 0 || m > kMaxMatch) continue;
        // Copy: best() may rehash the memo and move the vector it returned.
        const std::vector<Partial> tails = best(rest, gi + 1);
        for (const Partial& tail : tails) {
            Partial p;
            p.cost = tail.cost + m + kGroupCost + r.penalty;
            p.groups.push_back(c.strokes);
            p.groups.insert(p.groups.end(), tail.groups.begin(), tail.groups.end());
            p.radicals.push_back(t);
            p.radicals.insert(p.radicals.end(), tail.radicals.begin(), tail.radicals.end());
            out->push_back(std::move(p));
        }
    }
}

QRectF SplitSearch::box(const std::vector<int>& strokes) const {
    QRectF r;
    for (int s : strokes) r = r.united(medianBoxes_[s]);
    return r;
}

}  // namespace tyvarel::pictool

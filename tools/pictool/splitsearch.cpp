#include "splitsearch.h"

#include <algorithm>
#include <cmath>

#include "strokeclass.h"

namespace tyvarel::pictool {

namespace {

int Zone(QChar key) {
    static const QString kZones[5] = {"gfdsa", "hjklm", "trewq", "yuiop", "nbvcx"};
    for (int z = 0; z < 5; ++z)
        if (kZones[z].contains(key)) return z + 1;
    return 0;
}

// Identification key of a last-stroke class and a structure
// (1 left-right, 2 top-bottom, 3 mixed).
QChar IdKey(int zone, int structure) {
    static const char* kTable[5] = {"gfd", "hjk", "tre", "yui", "nbv"};
    if (zone < 1 || zone > 5 || structure < 1 || structure > 3) return QChar();
    return QChar(kTable[zone - 1][structure - 1]);
}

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

bool IsEnclosure(const QString& name) { return name == "囗" || name == "匚"; }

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

int SplitSearch::lastStrokeZone(const std::vector<std::vector<int>>& groups,
                                const std::vector<int>& radicals) const {
    auto name = [&](int i) { return catalog_.all()[radicals[i]].name; };
    const int last = static_cast<int>(groups.size()) - 1;
    int gi = last;
    // 辶 廴 around the whole character: its last stroke is that of what they hold
    if ((name(last) == "辶" || name(last) == "廴") && gi > 0 && holds(groups, last)) --gi;
    const QString lastName = name(gi);
    // 力 刀 九 匕 方 乃 end in 折 and 戈 戋 in 撇, whatever order one writes them in
    if (QStringList{"力", "刀", "九", "匕", "方", "乃"}.contains(lastName)) return kZhe;
    if (lastName == "戈" || lastName == "戋") return kPie;
    // the flat 捺 at the foot of 龰 之 辶 廴 and at the end of 豕 reads as a horizontal
    if (QStringList{"龰", "之", "辶", "廴", "豕"}.contains(lastName)) return kDian;
    std::vector<int> g = groups[gi];
    // an enclosure holding radicals: its closing stroke is written last but
    // does not identify (an empty one at the end, as in 汇, does)
    bool enclosed = name(0) == "冂";
    for (int i = 0; i < last; ++i) enclosed = enclosed || IsEnclosure(name(i));
    if (enclosed) {
        for (int j = last; j >= 0; --j)
            if (!IsEnclosure(name(j))) {
                g = groups[j];
                break;
            }
    }
    const int stroke = IsEnclosure(name(gi)) ? g.back() : *std::max_element(g.begin(), g.end());
    return classes_[stroke];
}

bool SplitSearch::holds(const std::vector<std::vector<int>>& groups, int around) const {
    const QRectF outer = box(groups[around]);
    for (int i = 0; i < around; ++i)
        if (box(groups[i]).left() < outer.left() - 0.1 * outer.width()) return false;
    return true;
}

double SplitSearch::identificationPenalty(const std::vector<std::vector<int>>& groups,
                                          const std::vector<int>& radicals,
                                          const QString& code) const {
    const QChar id = code.back();
    double pen = 0;
    if (Zone(id) != lastStrokeZone(groups, radicals)) pen += 0.15;
    std::vector<int> rest;
    for (size_t i = 1; i < groups.size(); ++i)
        rest.insert(rest.end(), groups[i].begin(), groups[i].end());
    const QRectF a = box(groups[0]), b = box(rest);
    const double ox = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double oy = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    double wx = std::min(a.width(), b.width()), wy = std::min(a.height(), b.height());
    if (wx < 1) wx = 1;
    if (wy < 1) wy = 1;
    int structure = 3;
    if (ox < 0.25 * wx && oy > 0.3 * wy)
        structure = 1;
    else if (oy < 0.25 * wy && ox > 0.3 * wx)
        structure = 2;
    if (IdKey(Zone(id), structure) != id) pen += 0.05;
    return pen;
}

QString SplitSearch::identificationMisfit(const std::vector<std::vector<int>>& groups,
                                          const std::vector<int>& radicals,
                                          const QString& code) const {
    static const QString kClassNames = "横竖撇捺折";
    const QChar id = code.back().toLower();
    const int zone = lastStrokeZone(groups, radicals);
    if (Zone(id) != zone)
        return QString("the last stroke is %1, whose letters are %2, not %3")
            .arg(kClassNames[zone - 1])
            .arg(QString("%1 %2 %3").arg(IdKey(zone, 1), IdKey(zone, 2), IdKey(zone, 3)).toUpper())
            .arg(id.toUpper());
    const int structure = plainStructure(groups);
    if (structure > 0 && IdKey(zone, structure) != id)
        return QString("the radicals stand %1, so the letter is %2, not %3")
            .arg(structure == 1 ? "side by side" : "one above another")
            .arg(IdKey(zone, structure).toUpper())
            .arg(id.toUpper());
    return {};
}

int SplitSearch::plainStructure(const std::vector<std::vector<int>>& groups) const {
    // a lone dot with a radical (主 户 太) is of neither structure
    for (const auto& g : groups)
        if (g.size() == 1 && classes_[g[0]] == kDian) return 0;
    bool across = true, down = true;
    for (size_t i = 0; i < groups.size(); ++i)
        for (size_t j = i + 1; j < groups.size(); ++j) {
            for (int a : groups[i])
                for (int b : groups[j])
                    if (arrangement_.at(a, b) != Meet::Apart && arrangement_.at(a, b) != Meet::Near)
                        return 0;
            const QRectF p = box(groups[i]), q = box(groups[j]);
            const double ox = std::min(p.right(), q.right()) - std::max(p.left(), q.left());
            const double oy = std::min(p.bottom(), q.bottom()) - std::max(p.top(), q.top());
            const double w = std::max(1.0, std::min(p.width(), q.width()));
            const double h = std::max(1.0, std::min(p.height(), q.height()));
            across = across && ox < 0.1 * w;
            // the legs of 冖 and 宀 come down beside the top of what stands under them
            down = down && oy < 0.7 * h && ox > 0.3 * w &&
                   std::abs(p.center().y() - q.center().y()) > 0.5 * h;
        }
    if (across == down) return 0;
    return across ? 1 : 2;
}

}  // namespace tyvarel::pictool

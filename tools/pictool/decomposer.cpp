#include "decomposer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "splitsearch.h"
#include "strokeclass.h"
#include "strokemeet.h"

namespace tyvarel::pictool {

namespace {

std::vector<int> AllStrokes(const Glyph& g) {
    std::vector<int> all(g.size());
    std::iota(all.begin(), all.end(), 0);
    return all;
}

QString MeetWords(pictool::Meet m) {
    switch (m) {
        case pictool::Meet::Apart:
            return "stand apart";
        case pictool::Meet::Near:
            return "nearly touch";
        case pictool::Meet::EndToEnd:
            return "meet end to end";
        case pictool::Meet::EndToMiddle:
            return "meet end to middle";
        case pictool::Meet::MiddleToEnd:
            return "meet middle to end";
        case pictool::Meet::Cross:
            return "cross";
    }
    return {};
}

QString StrokesText(const std::vector<int>& strokes) {
    QStringList s;
    for (int i : strokes) s.append(QString::number(i));
    return s.join(',');
}

// Why strokes named コ are no コ, a 横折 closed by the 横 written after it (the
// 折 ends on the 横); empty when they are one. A 丨 hanging from a 横折 (丑) or
// a 横 that the 折 does not reach (写, 与 under 冖) has the strokes of コ
// in another arrangement.
QString OpenFrame(const Glyph& glyph, std::vector<int> strokes) {
    if (strokes.size() != 2) return "it is not two strokes";
    std::sort(strokes.begin(), strokes.end());
    const auto& turn = glyph.strokes[strokes[0]].median;
    const auto& bar = glyph.strokes[strokes[1]].median;
    if (ClassifyStroke(turn) != kZhe || ClassifyStroke(bar) != kHeng)
        return "its strokes are not a 横折 and a 横";
    const double gap = StrokeMeet::endGap(turn, bar);
    if (gap > StrokeMeet::kTouch)
        return QString("its 横折 ends %1 units from its 横, which does not close it")
            .arg(std::lround(gap));
    return {};
}

}  // namespace

Decomposer::Decomposer(const RadicalCatalog& catalog, QHash<QString, QChar> radicalChars,
                       QHash<QString, Groups> overrides, QHash<QString, std::vector<int>> loose)
    : catalog_(catalog),
      segmenter_(catalog),
      radicalChars_(std::move(radicalChars)),
      overrides_(std::move(overrides)),
      loose_(std::move(loose)) {}

bool Decomposer::isKeyName(const QString& ch) {
    static const QString kKeyNames = "王土大木工目日口田山禾白月人金言立水火之已子女又纟";
    return ch.size() == 1 && kKeyNames.contains(ch);
}

Decomposer::Groups Decomposer::shown(const Groups& groups) {
    if (groups.size() <= 3) return groups;
    return {groups[0], groups[1], groups[2], groups.back()};
}

QString Decomposer::misfit(const Groups& copies, const Glyph& glyph, const QString& code,
                           QStringList* names, const std::vector<int>& loose) const {
    if (copies.size() < 2 || copies.size() > 4)
        return QString("%1 copies, not two to four").arg(copies.size());
    if (copies.size() > static_cast<size_t>(code.size()))
        return QString("%1 copies for the %2 letters of %3")
            .arg(copies.size())
            .arg(code.size())
            .arg(code);
    for (const auto& c : copies)
        for (int s : c)
            if (s < 0 || s >= glyph.size())
                return QString("stroke %1 is not one of its %2 strokes").arg(s).arg(glyph.size());
    SplitSearch search(catalog_, glyph);
    QStringList matched;
    for (size_t i = 0; i < copies.size(); ++i) {
        const QChar key = code[static_cast<int>(i)].toLower();
        const bool held = std::find(loose.begin(), loose.end(), int(i)) == loose.end();
        const SplitSearch::Fit fit = search.bestOnKey(copies[i], key, held);
        if (fit.cost < 0 && fit.refused >= 0) {
            std::vector<int> sorted = copies[i];
            std::sort(sorted.begin(), sorted.end());
            return QString(
                       "copy %1 (strokes %2) has the strokes of %3 in another arrangement: "
                       "strokes %4 and %5 %6, in %3 they %7")
                .arg(i + 1)
                .arg(StrokesText(copies[i]))
                .arg(catalog_.all()[fit.refused].name)
                .arg(sorted[fit.pairA])
                .arg(sorted[fit.pairB])
                .arg(MeetWords(fit.found))
                .arg(MeetWords(fit.wanted));
        }
        if (fit.cost < 0)
            return QString("copy %1 (strokes %2) matches no radical on %3")
                .arg(i + 1)
                .arg(StrokesText(copies[i]))
                .arg(key);
        const QString& name = catalog_.all()[fit.radical].name;
        const QString open = name == "コ" ? OpenFrame(glyph, copies[i]) : QString();
        if (!open.isEmpty())
            return QString("copy %1 (strokes %2) is named コ, but %3")
                .arg(i + 1)
                .arg(StrokesText(copies[i]), open);
        matched.append(name);
    }
    if (names) *names = matched;
    return {};
}

Decomposition Decomposer::decompose(const QString& ch, const Glyph& glyph,
                                    const QString& code) const {
    Decomposition d;
    const int letters = std::clamp(static_cast<int>(code.size()), 2, 4);
    auto ov = overrides_.constFind(ch);
    if (ov != overrides_.constEnd())
        d.misfit = misfit(ov.value(), glyph, code, &d.names, loose_.value(ch));
    if (ov != overrides_.constEnd() && d.misfit.isEmpty()) {
        d.copies = ov.value();
        d.groups = d.copies;
        d.groupNames = d.names;
        d.groupKeys = code.left(static_cast<int>(d.copies.size()));
        d.method = "override";
    } else if (glyph.size() == 1) {
        d.copies = {{0}, {0}};
        d.method = "single stroke";
    } else if (isKeyName(ch)) {
        d.copies.assign(letters, AllStrokes(glyph));
        d.method = "key name";
    } else if (!code.isEmpty() && radicalChars_.value(ch) == code[0]) {
        d.copies = {AllStrokes(glyph)};
        const int n = glyph.size();
        for (int s : {0, 1, n - 1})
            if (static_cast<int>(d.copies.size()) < letters &&
                s >= static_cast<int>(d.copies.size()) - 1 && s < n)
                d.copies.push_back({s});
        if (d.copies.size() < 2) d.copies.push_back(AllStrokes(glyph));
        d.method = "radical";
    } else {
        const QString why = d.misfit;
        d = automatic(glyph, code);
        // the automatic split passes the check of a hand-checked one
        d.misfit = why.isEmpty() ? misfit(d.copies, glyph, code) : why;
    }
    return d;
}

Decomposition Decomposer::automatic(const Glyph& glyph, const QString& code) const {
    Decomposition d;
    const std::vector<Segmentation> ranked = segmenter_.segment(glyph, code);
    if (ranked.empty()) {
        // No split fits the code: even runs, one per radical the code can hold.
        const int n = glyph.size();
        const int k = std::clamp(std::min<int>(code.size() - 1, n), 1, 3);
        for (int i = 0; i < k; ++i) {
            std::vector<int> run;
            for (int s = i * n / k; s < (i + 1) * n / k; ++s) run.push_back(s);
            d.copies.push_back(run);
        }
        if (d.copies.size() < 2) d.copies.push_back(AllStrokes(glyph));
        d.method = "fallback";
        return d;
    }
    const Segmentation& best = ranked.front();
    d.groups = best.groups;
    d.copies = shown(best.groups);
    d.score = best.cost;
    d.method = "auto " + best.hypothesis;
    for (const Segmentation& s : ranked)
        if (shown(s.groups) != d.copies) {
            d.margin = s.cost - best.cost;
            break;
        }
    const Groups shownIdx = shown([&] {
        Groups idx;
        for (int r : best.radicals) idx.push_back({r});
        return idx;
    }());
    for (const auto& r : shownIdx) d.names.append(catalog_.all()[r[0]].name);
    for (int r : best.radicals) {
        d.groupNames.append(catalog_.all()[r].name);
        d.groupKeys.append(catalog_.all()[r].key);
    }
    return d;
}

QString Decomposer::identificationMisfit(const Decomposition& d, const Glyph& glyph,
                                         const QString& code, bool* checked) const {
    const int n = static_cast<int>(d.groups.size());
    *checked = (d.method == "override" || d.method.startsWith("auto")) && n >= 2 && n < 4 &&
               code.size() == n + 1 && d.groupNames.size() == n;
    if (!*checked) return {};
    std::vector<int> radicals;
    for (int i = 0; i < n; ++i) {
        const QChar key = code[i].toLower();
        int found = -1;
        for (int t : catalog_.onKey(key))
            if (catalog_.all()[t].name == d.groupNames[i] &&
                catalog_.all()[t].size() == static_cast<int>(d.groups[i].size()))
                found = t;
        if (found < 0) return QString("no template %1 on %2").arg(d.groupNames[i], key);
        radicals.push_back(found);
    }
    return SplitSearch(catalog_, glyph).identificationMisfit(d.groups, radicals, code);
}

}  // namespace tyvarel::pictool

#include "decomposer.h"

#include <algorithm>
#include <numeric>

namespace pictool {

namespace {

std::vector<int> AllStrokes(const Glyph& g) {
    std::vector<int> all(g.size());
    std::iota(all.begin(), all.end(), 0);
    return all;
}

bool ValidFor(const Decomposer::Groups& copies, const Glyph& g) {
    if (copies.size() < 2 || copies.size() > 4) return false;
    for (const auto& c : copies)
        for (int s : c)
            if (s < 0 || s >= g.size()) return false;
    return true;
}

}  // namespace

Decomposer::Decomposer(const RadicalCatalog& catalog, QHash<QString, QChar> radicalChars,
                       QHash<QString, Groups> overrides)
    : catalog_(catalog),
      segmenter_(catalog),
      radicalChars_(std::move(radicalChars)),
      overrides_(std::move(overrides)) {}

bool Decomposer::IsKeyName(const QString& ch) {
    static const QString kKeyNames = "王土大木工目日口田山禾白月人金言立水火之已子女又纟";
    return ch.size() == 1 && kKeyNames.contains(ch);
}

Decomposer::Groups Decomposer::Shown(const Groups& groups) {
    if (groups.size() <= 3) return groups;
    return {groups[0], groups[1], groups[2], groups.back()};
}

Decomposition Decomposer::decompose(const QString& ch, const Glyph& glyph,
                                    const QString& code) const {
    Decomposition d;
    const int letters = std::clamp(static_cast<int>(code.size()), 2, 4);
    auto ov = overrides_.constFind(ch);
    if (ov != overrides_.constEnd() && ValidFor(ov.value(), glyph)) {
        d.copies = ov.value();
        d.method = "override";
    } else if (glyph.size() == 1) {
        d.copies = {{0}, {0}};
        d.method = "single stroke";
    } else if (IsKeyName(ch)) {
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
        return automatic(glyph, code);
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
    d.copies = Shown(best.groups);
    d.score = best.cost;
    d.method = "auto " + best.hypothesis;
    for (const Segmentation& s : ranked)
        if (Shown(s.groups) != d.copies) {
            d.margin = s.cost - best.cost;
            break;
        }
    const Groups shownIdx = Shown([&] {
        Groups idx;
        for (int r : best.radicals) idx.push_back({r});
        return idx;
    }());
    for (const auto& r : shownIdx) d.names.append(catalog_.all()[r[0]].name);
    return d;
}

}  // namespace pictool

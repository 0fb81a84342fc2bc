#include "segmenter.h"

#include <algorithm>

#include "splitsearch.h"

namespace tyvarel::pictool {

namespace {

const QString kIdKeys = "gfdhjktreyuinbv";  // keys that can stand as identification letter

struct Hypothesis {
    QString name;
    QString keys;
    int exact;  // number of groups, or 0 for "four or more"
    bool identified;
};

std::vector<Hypothesis> Hypotheses(const QString& code) {
    std::vector<Hypothesis> h;
    const int n = code.size();
    if (n == 4) {
        h.push_back({">=4", code, 0, false});
        if (kIdKeys.contains(code[3])) h.push_back({"3+id", code.left(3), 3, true});
    } else if (n == 3) {
        if (kIdKeys.contains(code[2]))
            h.push_back({"2+id", code.left(2), 2, true});
        else
            h.push_back({"3", code, 3, false});
    } else if (n == 2) {
        h.push_back({"2", code, 2, false});
    }
    return h;
}

}  // namespace

std::vector<Segmentation> Segmenter::segment(const Glyph& glyph, const QString& code,
                                             int topN) const {
    std::vector<Segmentation> results;
    if (glyph.size() == 0 || glyph.size() > 60) return results;
    SplitSearch search(catalog_, glyph);
    for (const Hypothesis& h : Hypotheses(code.toLower())) {
        for (SplitSearch::Partial& p : search.solve(h.keys, h.exact)) {
            Segmentation s{std::move(p.groups), std::move(p.radicals), p.cost, h.name};
            if (h.identified) s.cost += search.identificationPenalty(s.groups, s.radicals, code);
            results.push_back(std::move(s));
        }
    }
    std::stable_sort(results.begin(), results.end(),
                     [](const Segmentation& a, const Segmentation& b) { return a.cost < b.cost; });
    if (static_cast<int>(results.size()) > topN) results.resize(topN);
    return results;
}

}  // namespace tyvarel::pictool

// Dynamic-programming search over stroke groupings of one character, used by
// Segmenter. Holds the per-character caches; build one per character.
#pragma once

#include <QHash>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "glyph.h"
#include "radicalcatalog.h"
#include "strokemeet.h"

namespace tyvarel::pictool {

class SplitSearch {
public:
    struct Partial {
        double cost = 0;
        std::vector<std::vector<int>> groups;
        std::vector<int> radicals;
    };

    // Both must outlive the search; glyph has at most 63 strokes.
    SplitSearch(const RadicalCatalog& catalog, const Glyph& glyph);

    // Best groupings (at most kKeep) whose group i matches a template on
    // keys[i]. exact > 0: exactly that many groups. exact == 0: four or more,
    // keys[0..2] for the first three groups, keys[3] for the last, any key for
    // those between.
    std::vector<Partial> solve(const QString& keys, int exact);

    // Extra cost when the identification letter (last letter of code) does not
    // agree with the split's last stroke and its left-right / top-bottom shape.
    double identificationPenalty(const std::vector<std::vector<int>>& groups,
                                 const std::vector<int>& radicals, const QString& code) const;

    // Why the last letter of code cannot be the identification letter of the
    // split (groups in code order, radicals their templates), or an empty
    // string when it can: the letter's zone must be the class of the last
    // stroke (as Wubi counts it: before 辶 廴 that hold the whole character,
    // inside 囗 匚, 折 for 力 刀 九 匕 方 乃, 撇 for 戈 戋, 捺 for the foot of 龰
    // 之 辶 廴 and the end of 豕) and, when the radicals stand apart side by side or one above
    // another (plainStructure), its place in the zone that structure.
    QString identificationMisfit(const std::vector<std::vector<int>>& groups,
                                 const std::vector<int>& radicals, const QString& code) const;

    // 1 when the groups stand apart (no stroke of one touches or crosses a
    // stroke of another) side by side, 2 when apart one above another, 0 otherwise
    // (a lone dot among them included): the radicals' places do not make the
    // structure plain.
    int plainStructure(const std::vector<std::vector<int>>& groups) const;

    // The template on key that strokes match best, with its shape cost; a
    // negative cost when no template on key has that many strokes, every one
    // costs more than kMaxMatch, or the strokes meet otherwise than in every
    // template that their shape fits. Groups of an automatic split pass the
    // same test.
    struct Fit {
        double cost = -1;
        int radical = -1;  // index into catalog.all()
        // When the fit fails by arrangement only: the template the shape fits
        // best and the first pair of strokes (group positions) that meets
        // otherwise, with both meetings.
        int refused = -1;
        int pairA = -1, pairB = -1;
        Meet wanted = Meet::Near, found = Meet::Near;
    };
    // With holdArrangement false, the shape alone decides.
    Fit bestOnKey(std::vector<int> strokes, QChar key, bool holdArrangement = true);

    static constexpr int kKeep = 6;
    static constexpr int kMaxGroups = 8;
    static constexpr double kMaxMatch = 0.6;    // worst accepted shape cost of one group
    static constexpr double kGroupCost = 0.10;  // per group: favours fewer, larger radicals

private:
    struct Candidate {
        std::vector<int> strokes;
        char kind;  // 'r' run, '3' 囗 pattern, '2' 匚 pattern, 'd' 丁 written around 口
    };
    std::vector<Candidate> candidates(uint64_t remaining) const;
    // Shape cost of strokes against template t, or a negative value when unusable.
    double match(const std::vector<int>& strokes, int t);
    // Shape cost alone, -1 when the stroke counts differ.
    double shapeCost(const std::vector<int>& strokes, int t) const;
    // Per stroke of a group matched to template t: whether its meetings are
    // held, a firm stroke of the template whose kind is near this stroke's
    // (a stroke of a wholly other kind is written in another order there:
    // 车 on the left ends with its rising stroke).
    std::vector<bool> heldStrokes(const std::vector<int>& strokes, int t) const;
    // Whether strokes meet as template t's do.
    bool arranged(const std::vector<int>& strokes, int t) const;
    const std::vector<Partial>& best(uint64_t remaining, int gi);
    void extend(const Candidate& c, uint64_t rest, int gi, std::vector<Partial>* out);
    QRectF box(const std::vector<int>& strokes) const;
    int lastStrokeZone(const std::vector<std::vector<int>>& groups,
                       const std::vector<int>& radicals) const;
    // Whether group around (辶 廴) holds every group before it, none standing
    // out on its left (连 in 莲 and 链 is held, 钅 is not).
    bool holds(const std::vector<std::vector<int>>& groups, int around) const;

    const RadicalCatalog& catalog_;
    int n_;
    std::vector<int> classes_;
    ShapeMatch::Strokes resampled_;
    std::vector<QRectF> medianBoxes_;
    Arrangement arrangement_;
    QString keys_;
    int exact_ = 0;
    QHash<std::pair<quint64, int>, double> matchCache_;          // (group mask, template) -> cost
    QHash<std::pair<quint64, int>, std::vector<Partial>> memo_;  // (remaining, group index)
};

}  // namespace tyvarel::pictool

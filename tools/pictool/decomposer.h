// Which strokes each copy of a decomposition picture shows solid.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "glyph.h"
#include "radicalcatalog.h"
#include "segmenter.h"

namespace tyvarel::pictool {

struct Decomposition {
    std::vector<std::vector<int>> copies;  // solid strokes of each copy, 2..4 copies
    QString method;     // "override", "single stroke", "key name", "radical", "auto", "fallback"
    QStringList names;  // radical shown by each copy
    // every group of an automatic split; a hand-checked one's copies
    std::vector<std::vector<int>> groups;
    QStringList groupNames;  // radical of each of groups
    QString groupKeys;       // key letter of each of groups
    double score = 0;        // cost of the automatic split
    double margin = -1;      // cost gap to the best split that shows other copies; -1 none
    // Set when the split shown does not fit (an automatic one, or a fallback),
    // or the character has a hand-checked split that does not fit its strokes
    // (the copies are then those of the other rules): why not.
    QString misfit;
};

class Decomposer {
public:
    using Groups = std::vector<std::vector<int>>;
    // catalog must outlive the decomposer. radicalChars: radical characters
    // with their key; overrides: character -> copies in code order.
    // loose: character -> its override's copies (0-based) that are matched by
    // shape only, their strokes' meetings not held.
    Decomposer(const RadicalCatalog& catalog, QHash<QString, QChar> radicalChars,
               QHash<QString, Groups> overrides, QHash<QString, std::vector<int>> loose = {});

    // Decomposition of ch (stroke data glyph, full code lower case), in this
    // order of rules: an override; a single-stroke character (two copies of
    // its stroke); a key-name character (solid in every copy, one per code
    // letter); a radical character (whole, then its first, second and last
    // strokes as the code names them); the best automatic split, showing its
    // first, second, third and last groups; failing all, even runs of strokes.
    Decomposition decompose(const QString& ch, const Glyph& glyph, const QString& code) const;

    // Why hand-checked copies do not fit a glyph and its code, or an empty
    // string when they do: two to four copies, no more than the code has
    // letters, every stroke one of the glyph's, and copy i matching by shape
    // (as a group of an automatic split must) a template on the key of code
    // letter i whose strokes meet as the template's do (Arrangement); a copy
    // matched to コ must be a 横折 closed by its 横. *names,
    // when given, receives the matched radical of each copy.
    // The copies listed in loose are held by shape only.
    QString misfit(const Groups& copies, const Glyph& glyph, const QString& code,
                   QStringList* names = nullptr, const std::vector<int>& loose = {}) const;

    // Why the last letter of code cannot be the identification letter of d,
    // a split (automatic or hand-checked) of fewer than four radicals whose
    // code has one letter more (SplitSearch::identificationMisfit); empty
    // when it can. *checked tells whether the split is one of those.
    QString identificationMisfit(const Decomposition& d, const Glyph& glyph, const QString& code,
                                 bool* checked) const;

    // The 25 characters coded by repeating their key (王 土 大 ... 纟).
    static bool isKeyName(const QString& ch);

private:
    Decomposition automatic(const Glyph& glyph, const QString& code) const;
    static Groups shown(const Groups& groups);

    const RadicalCatalog& catalog_;
    Segmenter segmenter_;
    QHash<QString, QChar> radicalChars_;
    QHash<QString, Groups> overrides_;
    QHash<QString, std::vector<int>> loose_;
};

}  // namespace tyvarel::pictool

// The pictures held against one another: a component that occurs in several
// characters (by the component tree) must be split into the same radicals in
// the same way in every one of them.
//
// A component's strokes are found in a character by writing order: the parts
// of a record side by side, one above another or one around another from the
// top take the strokes in the order of their parts; 囗 (full surround) its
// first two strokes and the last; 匚 (left surround) its first and last; 凵 (bottom
// surround) and 辶 廴 come after what they hold. A record of another kind (parts
// that cross or are woven together), or whose parts' strokes do not add up to
// the character's, places nothing below it.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "componenttree.h"
#include "glyph.h"

namespace tyvarel::pictool {

class ComponentCheck {
public:
    using Groups = std::vector<std::vector<int>>;
    // A component's own stroke data, null when it has none; the glyph must
    // stay where it is while the check lives.
    using OwnGlyph = std::function<const Glyph*(const QString&)>;
    // Worst shape distance (ShapeMatch) at which strokes of a character are
    // still the component the tree names there; the tree names components by
    // origin, and some are written otherwise (the 冫 of 匀 is 亠 by origin).
    static constexpr double kSameShape = 0.3;

    // tree must outlive the check.
    ComponentCheck(const ComponentTree& tree, OwnGlyph ownGlyph);

    // Records the split drawn for ch, as ch's own and as that of each of its
    // components (locate): every radical group shown, with the
    // radical's name and key letter (names, keys: one per group); strokes in
    // no group are those the code leaves out. overrideReason: the reason of
    // ch's hand-checked split, if any; a split of a component that this
    // reason names is marked intended.
    void add(const QString& ch, const Glyph& glyph, const Groups& groups, const QStringList& names,
             const QString& keys, const QString& overrideReason = {});

    // Every component of ch placed on its strokes (component, stroke indices
    // in the component's writing order); ch itself and components without a
    // character of their own are left out.
    std::vector<std::pair<QString, std::vector<int>>> locate(const QString& ch, int strokes) const;

    struct Summary {
        int compared = 0;      // components found in two or more characters
        int twoWays = 0;       // of those, split more than one way
        QStringList unmarked;  // split more than one way without a mark, one line each
    };
    // Compares the splits and writes every component split more than one way
    // to path: each split with its characters and, when marked, the reason.
    // Returns the figures; compared and twoWays are also valid when the file
    // cannot be written (then unmarked holds a line saying so).
    Summary write(const QString& path) const;

private:
    struct Occurrence {
        QString ch;
        std::vector<int> group;  // per stroke of the component: group index in ch, -1 none
        QStringList parts;       // per group index: "name key" and "+" when it reaches outside
        QString mark;            // the override's reason when it names the component
        int known() const;
    };
    int strokeCount(const QString& name, int depth = 0) const;
    void place(const QString& name, const std::vector<int>& strokes, int depth,
               std::vector<std::pair<QString, std::vector<int>>>* out) const;
    // Whether a and b give the strokes both draw to the same groups.
    static bool agree(const Occurrence& a, const Occurrence& b);
    // The occurrences grouped by split (indices into all), the first of each
    // standing for it.
    static std::vector<std::vector<int>> splitsOf(const std::vector<Occurrence>& all);
    static QString splitText(const Occurrence& o);

    const ComponentTree& tree_;
    bool sameShape(const QString& name, const Glyph& glyph, const std::vector<int>& at) const;

    OwnGlyph ownGlyph_;
    mutable QHash<QString, int> counts_;
    int notUnit_ = 0;     // occurrences inside or across a larger radical
    int otherShape_ = 0;  // occurrences written otherwise than the component's own glyph
    QHash<QString, std::vector<Occurrence>> occurrences_;  // component -> its occurrences
    QStringList order_;                                    // components in first-seen order
};

}  // namespace tyvarel::pictool

// One run of the picture tool: read the tables, draw and write every picture.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "componentcheck.h"
#include "decomposer.h"
#include "glyph.h"
#include "tables.h"

namespace tyvarel::pictool {

struct JobPaths {
    QString strokes, common, outside, rime, radicals, shapes, overrides, compositions, out;
    // The character decompositions of the second opinion, and the record of
    // mended splits (tables.h).
    QString components, mended;
    // Pixel ratios drawn besides 1: picture n at ratio s is written as
    // "<n>@<s>x.gif", s times as wide and high.
    QList<int> scales;
};

class PictureJob {
public:
    explicit PictureJob(JobPaths paths) : paths_(std::move(paths)) {}
    // Draws the whole set; false when a table is unreadable, a picture fails,
    // a split (automatic or hand-checked) does not fit its character, a
    // mended split is no longer the one drawn, a component is split two ways
    // without a mark (ComponentCheck), a code's added letter cannot identify
    // its split (Decomposer::identificationMisfit), a radical template is
    // off the chart (ChartMisfits) or templates of two sizes share a name
    // (RadicalCatalog::nameMisfits).
    bool run();
    const QStringList& problems() const { return problems_; }
    // The figures of the checks across the set, one line for the build log.
    QString figures() const;
    int written() const { return written_; }

    // The character's glyph: its own stroke data, or else its composition's
    // two parts squeezed side by side. Nothing when neither exists.
    static std::optional<Glyph> glyphFor(const QString& strokeDir, const QString& ch,
                                         const QHash<QString, Composition>& compositions);

private:
    std::optional<std::vector<PictureEntry>> entries();
    // Records why the split of e does not fit, or is not its mended one;
    // false then.
    bool checkSplit(const PictureEntry& e, const Decomposition& d, bool overridden,
                    const QHash<QString, MendedSplit>& mended);
    // Holds the code's added letter of e's split against the split (a split of
    // fewer than four radicals): false, with the reason, when it cannot be
    // the identification letter, unless ch's override (reason: its reason)
    // says why its identification letter is what it is.
    bool checkIdentification(const PictureEntry& e, const Glyph& glyph, const Decomposition& d,
                             const Decomposer& decomposer, const QString& reason);
    // Writes DIR/components.txt; false when a component is split two ways
    // without a mark.
    bool checkComponents(const ComponentCheck& check);
    // Writes picture number (pic, drawn at ratio 1) and its other ratios.
    bool writePicture(int number, const Glyph& glyph, const std::vector<std::vector<int>>& copies,
                      int width, const QImage& pic);

    JobPaths paths_;
    QStringList problems_;
    int written_ = 0;
    int idChecked_ = 0, idRefused_ = 0, idMarked_ = 0;
    int compared_ = 0, twoWays_ = 0, unmarked_ = 0;
};

}  // namespace tyvarel::pictool

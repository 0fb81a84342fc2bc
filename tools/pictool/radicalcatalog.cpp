#include "radicalcatalog.h"

#include "common/table.h"
#include "strokeclass.h"

namespace tyvarel::pictool {

namespace {

// Parses "all" or "a-b" into a stroke range; false when malformed.
bool ParseRange(const QString& s, int count, int* first, int* last) {
    if (s == "all") {
        *first = 0, *last = count - 1;
        return count > 0;
    }
    const QStringList ab = s.split('-');
    bool ok1 = false, ok2 = false;
    if (ab.size() != 2) return false;
    *first = ab[0].toInt(&ok1), *last = ab[1].toInt(&ok2);
    return ok1 && ok2 && *first >= 0 && *first <= *last && *last < count;
}

}  // namespace

bool RadicalCatalog::load(const QString& tablePath, const QString& strokeDir,
                          QStringList* problems) {
    for (const tyvarel::tools::TableRow& row : tyvarel::tools::ReadTable(
             tablePath, {"key", "radical", "host", "strokes", "penalty", "reason"})) {
        const QStringList& c = row.cells;
        bool penaltyOk = false;
        c[4].toDouble(&penaltyOk);
        if (c[0].size() != 1 || !c[0][0].isLetter() || !penaltyOk)
            row.fail("key must be one letter, penalty a number");
        const std::optional<Glyph> host = LoadGlyph(strokeDir, c[2]);
        int first = 0, last = 0;
        if (!host || !ParseRange(c[3], host->size(), &first, &last)) {
            if (problems) problems->append("radical template unusable: " + c.join('\t'));
            continue;
        }
        RadicalTemplate t;
        t.key = c[0].at(0).toLower();
        t.name = c[1];
        t.host = c[2];
        t.penalty = c[4].toDouble();
        std::vector<std::vector<QPointF>> medians;
        for (int i = first; i <= last; ++i) {
            medians.push_back(host->strokes[i].median);
            t.classes.push_back(ClassifyStroke(host->strokes[i].median));
        }
        t.shape = ShapeMatch::normalise(ShapeMatch::resample(medians));
        byKey_[t.key].push_back(static_cast<int>(templates_.size()));
        templates_.push_back(std::move(t));
    }
    return !templates_.empty();
}

const std::vector<int>& RadicalCatalog::onKey(QChar key) const {
    static const std::vector<int> kNone;
    auto it = byKey_.find(key.toLower());
    return it == byKey_.end() ? kNone : it.value();
}

bool RadicalCatalog::hasName(const QString& name) const {
    for (const RadicalTemplate& t : templates_)
        if (t.name == name) return true;
    return false;
}

}  // namespace tyvarel::pictool

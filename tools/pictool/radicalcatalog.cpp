#include "radicalcatalog.h"

#include "common/table.h"
#include "strokeclass.h"

namespace tyvarel::pictool {

namespace {

// Parses "all", "a-b" or a comma list of strokes ("0,1,3") into stroke
// indices of a host of count strokes; empty when malformed.
std::vector<int> ParseStrokes(const QString& s, int count) {
    std::vector<int> out;
    if (s == "all") {
        for (int i = 0; i < count; ++i) out.push_back(i);
        return out;
    }
    const QStringList ab = s.split('-');
    bool ok1 = false, ok2 = false;
    if (ab.size() == 2) {
        const int first = ab[0].toInt(&ok1), last = ab[1].toInt(&ok2);
        if (!ok1 || !ok2 || first < 0 || first > last || last >= count) return {};
        for (int i = first; i <= last; ++i) out.push_back(i);
        return out;
    }
    for (const QString& item : s.split(',')) {
        const int i = item.toInt(&ok1);
        if (!ok1 || i < 0 || i >= count || (!out.empty() && i <= out.back())) return {};
        out.push_back(i);
    }
    return out;
}

std::vector<int> AllOf(int n) {
    std::vector<int> all;
    for (int i = 0; i < n; ++i) all.push_back(i);
    return all;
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
        const std::vector<int> strokes =
            host ? ParseStrokes(c[3], host->size()) : std::vector<int>{};
        if (strokes.empty()) {
            if (problems) problems->append("radical template unusable: " + c.join('\t'));
            continue;
        }
        RadicalTemplate t;
        t.key = c[0].at(0).toLower();
        t.name = c[1];
        t.host = c[2];
        t.penalty = c[4].toDouble();
        std::vector<std::vector<QPointF>> medians;
        for (int i : strokes) {
            medians.push_back(host->strokes[i].median);
            t.classes.push_back(ClassifyStroke(host->strokes[i].median));
        }
        t.shape = ShapeMatch::normalise(ShapeMatch::resample(medians));
        t.meets = Arrangement(medians).ofGroup(AllOf(t.size()));
        t.firm = Arrangement::firmStrokes(medians, t.classes);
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

QStringList RadicalCatalog::nameMisfits() const {
    QStringList names;                 // in table order
    QHash<QString, QStringList> uses;  // name -> "N in host", one per size
    QHash<QString, QList<int>> sizes;
    for (const RadicalTemplate& t : templates_) {
        if (!sizes.contains(t.name)) names.append(t.name);
        if (sizes[t.name].contains(t.size())) continue;
        sizes[t.name].append(t.size());
        uses[t.name].append(QString("%1 in %2").arg(t.size()).arg(t.host));
    }
    QStringList out;
    for (const QString& n : names)
        if (sizes[n].size() > 1)
            out.append(QString("%1: strokes %2; one name, one shape").arg(n, uses[n].join(", ")));
    return out;
}

}  // namespace tyvarel::pictool

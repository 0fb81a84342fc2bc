#include "picturejob.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <map>

#include "chartcheck.h"
#include "componenttree.h"
#include "contactsheet.h"
#include "decomposer.h"
#include "picture.h"
#include "secondopinion.h"

namespace tyvarel::pictool {

namespace {

constexpr int kWidePicture = 654;  // the one picture a pixel wider than the rest

QString GroupsText(const std::vector<std::vector<int>>& groups) {
    QStringList out;
    for (const auto& g : groups) {
        QStringList s;
        for (int i : g) s.append(QString::number(i));
        out.append(s.join(','));
    }
    return out.join(' ');
}

// Contact sheets of ContactSheet::kPerSheet pictures each, numbered from 01.
class SheetSeries {
public:
    explicit SheetSeries(QString pattern) : pattern_(std::move(pattern)) {}
    void add(const QImage& pic, int number, const QString& label) {
        if (sheet_.add(pic, number, label)) return;
        flush();
        sheet_.add(pic, number, label);
    }
    // Writes the last, partly filled sheet; false when any sheet failed.
    bool finish() {
        if (!sheet_.empty()) flush();
        return ok_;
    }

private:
    void flush() {
        ok_ = sheet_.save(pattern_.arg(++count_, 2, 10, QChar('0'))) && ok_;
        sheet_ = ContactSheet();
    }
    QString pattern_;
    ContactSheet sheet_;
    int count_ = 0;
    bool ok_ = true;
};

}  // namespace

std::optional<Glyph> PictureJob::glyphFor(const QString& strokeDir, const QString& ch,
                                          const QHash<QString, Composition>& compositions) {
    if (std::optional<Glyph> own = LoadGlyph(strokeDir, ch)) return own;
    auto it = compositions.constFind(ch);
    if (it == compositions.constEnd()) return std::nullopt;
    const std::optional<Glyph> left = LoadGlyph(strokeDir, it->left);
    const std::optional<Glyph> right = LoadGlyph(strokeDir, it->right);
    if (!left || !right) return std::nullopt;
    const double s = it->split, em = 1024;
    Glyph g = left->transformed(QTransform(s, 0, 0, 1, 0, 0));
    const Glyph r = right->transformed(QTransform(1 - s, 0, 0, 1, s * em, 0));
    g.strokes.insert(g.strokes.end(), r.strokes.begin(), r.strokes.end());
    return g;
}

std::optional<std::vector<PictureEntry>> PictureJob::entries() {
    std::vector<PictureEntry> common = ReadCommonTable(paths_.common);
    const auto outside = ReadOutsideTable(paths_.outside, ReadRimeFullCodes(paths_.rime));
    common.insert(common.end(), outside.begin(), outside.end());
    return common;
}

bool PictureJob::run() {
    RadicalCatalog catalog;
    if (!catalog.load(paths_.shapes, paths_.strokes, &problems_)) {
        problems_.append("cannot read radical templates " + paths_.shapes);
        return false;
    }
    ComponentTree tree;
    if (!tree.load(paths_.components)) {
        problems_.append("cannot read character decompositions " + paths_.components);
        return false;
    }
    const std::optional<std::vector<PictureEntry>> all = entries();
    if (!all) return false;
    const QStringList offChart =
        ChartMisfits(paths_.shapes, paths_.radicals, ReadRimeFullCodes(paths_.rime));
    for (const QString& m : offChart) problems_.append("radical template " + m);
    const QStringList twoShapes = catalog.nameMisfits();
    for (const QString& m : twoShapes) problems_.append("radical templates named " + m);
    const QHash<QString, Decomposer::Groups> overrides = ReadOverrides(paths_.overrides);
    const QHash<QString, MendedSplit> mended = ReadMended(paths_.mended);
    const Decomposer decomposer(catalog, ReadRadicalChars(paths_.radicals), overrides,
                                ReadLooseCopies(paths_.overrides));
    const QHash<QString, Composition> compositions = ReadCompositions(paths_.compositions);
    QDir().mkpath(paths_.out);
    QFile list(paths_.out + "/decompositions.txt");
    if (!list.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream text(&list);
    text << "# n\tchar\tcode\tmethod\tradicals\tcopies\tgroups\tscore\tmargin\n";
    // Every picture in number order on sheet-NN.png; the hand-checked ones
    // once more on their own, overrides-NN.png, and the mended ones before and
    // after, mended-NN.png, to be reviewed first.
    SheetSeries sheets(paths_.out + "/sheet-%1.png");
    SheetSeries overrideSheets(paths_.out + "/overrides-%1.png");
    SheetSeries mendedSheets(paths_.out + "/mended-%1.png");
    SecondOpinion opinion(tree);
    std::map<QString, std::optional<Glyph>> own;  // a map: its entries stay where they are
    ComponentCheck components(tree, [&](const QString& c) -> const Glyph* {
        auto it = own.find(c);
        if (it == own.end()) it = own.emplace(c, LoadGlyph(paths_.strokes, c)).first;
        return it->second ? &*it->second : nullptr;
    });
    const QHash<QString, QString> reasons = ReadOverrideReasons(paths_.overrides);
    bool ok = true;
    for (const PictureEntry& e : *all) {
        const std::optional<Glyph> glyph = glyphFor(paths_.strokes, e.ch, compositions);
        if (!glyph || e.code.isEmpty()) {
            problems_.append(QString("no stroke data or code for %1 (%2)").arg(e.ch).arg(e.number));
            ok = false;
            continue;
        }
        const Decomposition d = decomposer.decompose(e.ch, *glyph, e.code);
        ok = checkSplit(e, d, overrides.contains(e.ch), mended) && ok;
        ok = checkIdentification(e, *glyph, d, decomposer, reasons.value(e.ch)) && ok;
        // the pictures show the first three radicals and the last
        if (d.method == "override" || d.method.startsWith("auto"))
            components.add(e.ch, *glyph, d.copies, d.names,
                           e.code.left(static_cast<int>(d.copies.size())), reasons.value(e.ch));
        const int width = e.number == kWidePicture ? 221 : 220;
        const QImage pic = DrawPicture(*glyph, d.copies, width);
        if (!writePicture(e.number, *glyph, d.copies, width, pic)) {
            ok = false;
            continue;
        }
        ++written_;
        text << e.number << '\t' << e.ch << '\t' << e.code << '\t' << d.method << '\t'
             << d.names.join(' ') << '\t' << GroupsText(d.copies) << '\t' << GroupsText(d.groups)
             << '\t' << QString::number(d.score, 'f', 3) << '\t'
             << QString::number(d.margin, 'f', 3) << '\n';
        sheets.add(pic, e.number, e.ch + " " + e.code + " " + d.method);
        if (overrides.contains(e.ch))
            overrideSheets.add(pic, e.number,
                               e.ch + " " + e.code + " " +
                                   (d.misfit.isEmpty() ? d.names.join(' ') : "DOES NOT FIT"));
        auto m = mended.constFind(e.ch);
        if (m != mended.constEnd()) {
            mendedSheets.add(DrawPicture(*glyph, m->was, width), e.number, e.ch + " was");
            mendedSheets.add(pic, e.number, e.ch + " now " + d.names.join(' '));
        }
        if (d.method == "override" || d.method.startsWith("auto"))
            opinion.add(e.number, e.ch, e.code, d.method, d.names);
    }
    if (!opinion.write(paths_.out + "/second-opinion.txt")) ok = false;
    ok = checkComponents(components) && ok && offChart.isEmpty() && twoShapes.isEmpty();
    return sheets.finish() && overrideSheets.finish() && mendedSheets.finish() && ok;
}

bool PictureJob::checkSplit(const PictureEntry& e, const Decomposition& d, bool overridden,
                            const QHash<QString, MendedSplit>& mended) {
    bool ok = true;
    if (!d.misfit.isEmpty()) {
        problems_.append(QString("%1 %2 (%3, %4) does not fit: %5")
                             .arg(overridden ? "override for" : "split of", e.ch)
                             .arg(e.number)
                             .arg(e.code, d.misfit));
        ok = false;
    }
    auto m = mended.constFind(e.ch);
    if (m != mended.constEnd() && m->now != d.copies) {
        problems_.append(QString("mended split of %1 is %2, but %3 is drawn")
                             .arg(e.ch, GroupsText(m->now), GroupsText(d.copies)));
        ok = false;
    }
    return ok;
}

bool PictureJob::checkIdentification(const PictureEntry& e, const Glyph& glyph,
                                     const Decomposition& d, const Decomposer& decomposer,
                                     const QString& reason) {
    bool checked = false;
    const QString why = decomposer.identificationMisfit(d, glyph, e.code, &checked);
    idChecked_ += checked;
    if (why.isEmpty()) return true;
    if (d.method == "override" && reason.contains("identification letter")) {
        ++idMarked_;
        return true;
    }
    ++idRefused_;
    problems_.append(QString("%1 (%2) split as %3 leaves %4 as identification letter, but %5: "
                             "a radical too few")
                         .arg(e.ch)
                         .arg(e.number)
                         .arg(d.groupNames.join(' '), e.code.back().toUpper(), why));
    return false;
}

bool PictureJob::checkComponents(const ComponentCheck& check) {
    const ComponentCheck::Summary s = check.write(paths_.out + "/components.txt");
    compared_ = s.compared;
    twoWays_ = s.twoWays;
    unmarked_ = static_cast<int>(s.unmarked.size());
    for (const QString& u : s.unmarked) problems_.append("component " + u);
    return s.unmarked.isEmpty();
}

QString PictureJob::figures() const {
    return QString(
               "components compared %1, split more than one way %2 (%3 unmarked); "
               "identification letters checked %4, refused %5, held by an override's reason %6")
        .arg(compared_)
        .arg(twoWays_)
        .arg(unmarked_)
        .arg(idChecked_)
        .arg(idRefused_)
        .arg(idMarked_);
}

bool PictureJob::writePicture(int number, const Glyph& glyph,
                              const std::vector<std::vector<int>>& copies, int width,
                              const QImage& pic) {
    bool written = WriteGif87a(pic, QString("%1/%2.gif").arg(paths_.out).arg(number));
    for (int s : paths_.scales)
        written =
            written && WriteGif87a(DrawPicture(glyph, copies, width, s),
                                   QString("%1/%2@%3x.gif").arg(paths_.out).arg(number).arg(s));
    if (!written) problems_.append(QString("cannot write picture %1").arg(number));
    return written;
}

}  // namespace tyvarel::pictool

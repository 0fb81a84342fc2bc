// tyvarel-pictool: draws the decomposition picture set from stroke data.
//
//   tyvarel-pictool --strokes DIR --common wb.tsv --outside wb2.tsv --rime wubi86.dict.yaml
//           --radicals radicals.tsv --shapes radical_shapes.tsv
//           --overrides overrides.tsv --compositions compositions.tsv
//           --components cjk-decomp.txt.js --mended mended.tsv --out DIR
//           [--scales 2,3]
//
// Writes DIR/<n>.gif for every picture number, and DIR/<n>@<s>x.gif drawn at
// pixel ratio s for each of --scales; DIR/decompositions.txt (one line per
// picture: number, char, code, method, radicals, copies, all groups, score,
// margin); DIR/sheet-NN.png contact sheets of 100 pictures each, and the
// hand-checked splits once more on DIR/overrides-NN.png, the mended ones before
// and after on DIR/mended-NN.png; DIR/second-opinion.txt, the radicals that the
// character's components by origin do not contain; DIR/components.txt, every
// component split more than one way across the pictures.
// Exits non-zero when a table is missing, a picture cannot be drawn, a split
// (automatic or hand-checked) does not fit its character, a mended split is
// no longer the one drawn, a component is split two ways without a mark, a
// code's added letter cannot identify its split, a radical template is not
// on the radical chart, or templates of one name have different stroke counts.
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

#include "common/toolerror.h"
#include "picturejob.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QStringList names = {"strokes",    "common", "outside",   "rime",
                               "radicals",   "shapes", "overrides", "compositions",
                               "components", "mended", "out"};
    for (const QString& n : names) parser.addOption(QCommandLineOption(n, n, "path"));
    parser.addOption(QCommandLineOption("scales", "pixel ratios drawn besides 1", "list"));
    parser.process(app);
    tyvarel::pictool::JobPaths paths;
    for (const QString& n : names)
        if (!parser.isSet(n)) {
            std::fprintf(stderr, "tyvarel-pictool: --%s is required\n", qPrintable(n));
            return 2;
        }
    paths.strokes = parser.value("strokes");
    paths.common = parser.value("common");
    paths.outside = parser.value("outside");
    paths.rime = parser.value("rime");
    paths.radicals = parser.value("radicals");
    paths.shapes = parser.value("shapes");
    paths.overrides = parser.value("overrides");
    paths.compositions = parser.value("compositions");
    paths.components = parser.value("components");
    paths.mended = parser.value("mended");
    paths.out = parser.value("out");
    for (const QString& s : parser.value("scales").split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int scale = s.toInt(&ok);
        if (!ok || scale < 2 || scale > 4) {
            std::fprintf(stderr, "pictool: --scales takes ratios 2 to 4, not %s\n", qPrintable(s));
            return 2;
        }
        paths.scales.append(scale);
    }
    QElapsedTimer timer;
    timer.start();
    tyvarel::pictool::PictureJob job(paths);
    bool ok = false;
    const int status = tyvarel::tools::RunTool("tyvarel-pictool", [&] { ok = job.run(); });
    for (const QString& p : job.problems())
        std::fprintf(stderr, "tyvarel-pictool: %s\n", qPrintable(p));
    std::fprintf(stderr, "tyvarel-pictool: %s\n", qPrintable(job.figures()));
    std::fprintf(stderr, "tyvarel-pictool: %d pictures in %.1f s\n", job.written(),
                 timer.elapsed() / 1000.0);
    return status != 0 || !ok ? 1 : 0;
}

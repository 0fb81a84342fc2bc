// The automatic decomposition and its rules, on characters whose Wubi split
// is standard, with the real stroke data and radical templates.
#include <QtTest>

#include "decomposer.h"
#include "picturejob.h"
#include "tables.h"

using pictool::Decomposer;
using pictool::Glyph;

namespace {
const QString kStrokes = QStringLiteral(TYVAREL_SOURCE_DIR "/node_modules/hanzi-writer-data");
const QString kShapes = QStringLiteral(TYVAREL_SOURCE_DIR "/data/pictures/radical_shapes.tsv");
const QString kRadicals =
    QStringLiteral(TYVAREL_SOURCE_DIR "/tests/fixtures/pictures/radical_chars.tsv");
}  // namespace

class TestDecompose : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void standardSplits_data();
    void standardSplits();
    void overrideWins();
    void missingCharacterIsComposed();
    void jobReportsUnfitOverride();
    void groupsText_data();
    void groupsText();

private:
    pictool::RadicalCatalog catalog_;
};

void TestDecompose::initTestCase() {
    QStringList problems;
    QVERIFY(catalog_.load(kShapes, kStrokes, &problems));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestDecompose::standardSplits_data() {
    QTest::addColumn<QString>("ch");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("copies");  // solid strokes per copy, as in the override table
    // enclosures: 囗 = first two strokes and the last, 匚 = first and last
    QTest::newRow("国") << "国"
                        << "lgyi"
                        << "0,1,7 2-5 6";
    QTest::newRow("回") << "回"
                        << "lkd"
                        << "0,1,5 2-4";
    QTest::newRow("区") << "区"
                        << "aqi"
                        << "0,3 1,2";
    QTest::newRow("同") << "同"
                        << "mgkd"
                        << "0,1 2 3-5";
    QTest::newRow("问") << "问"
                        << "ukd"
                        << "0-2 3-5";
    // 辶 and 廴 come last, in writing order as in the code
    QTest::newRow("这") << "这"
                        << "ypi"
                        << "0-3 4-6";
    QTest::newRow("远") << "远"
                        << "fqpv"
                        << "0,1 2,3 4-6";
    QTest::newRow("速") << "速"
                        << "gkip"
                        << "0 1-3 4-6 7-9";
    QTest::newRow("建") << "建"
                        << "vfhp"
                        << "0-2 3,4 5 6,7";
    QTest::newRow("键") << "键"
                        << "qvfp"
                        << "0-4 5-7 8,9 11,12";
    // more than four radicals: first, second, third and last
    QTest::newRow("器") << "器"
                        << "kkdk"
                        << "0-2 3-5 6-9 13-15";
    QTest::newRow("赢") << "赢"
                        << "ynky"
                        << "0,1 2 3-5 16";
    QTest::newRow("题") << "题"
                        << "jghm"
                        << "0-3 4 5-8 11-14";
    QTest::newRow("输") << "输"
                        << "lwgj"
                        << "0-3 4,5 6 11,12";
    QTest::newRow("候") << "候"
                        << "whnd"
                        << "0,1 2 3,4 7-9";
    // four radicals
    QTest::newRow("您") << "您"
                        << "wqin"
                        << "0,1 2,3 4-6 7-10";
    QTest::newRow("照") << "照"
                        << "jvko"
                        << "0-3 4,5 6-8 9-12";
    // three radicals and an identification letter
    QTest::newRow("的") << "的"
                        << "rqyy"
                        << "0-4 5,6 7";
    QTest::newRow("在") << "在"
                        << "dhfd"
                        << "0,1 2 3-5";
    QTest::newRow("错") << "错"
                        << "qajg"
                        << "0-4 5-8 9-12";
    QTest::newRow("度") << "度"
                        << "yaci"
                        << "0-2 3-6 7,8";
    QTest::newRow("是") << "是"
                        << "jghu"
                        << "0-3 4 5-8";
    // two radicals and an identification letter
    QTest::newRow("们") << "们"
                        << "wun"
                        << "0,1 2-4";
    QTest::newRow("字") << "字"
                        << "pbf"
                        << "0-2 3-5";
    QTest::newRow("汉") << "汉"
                        << "icy"
                        << "0-2 3,4";
    QTest::newRow("码") << "码"
                        << "dcg"
                        << "0-4 5-7";
    QTest::newRow("习") << "习"
                        << "nud"
                        << "0 1,2";
    // key names: solid in every copy, one copy per code letter
    QTest::newRow("木") << "木"
                        << "ssss"
                        << "0-3 0-3 0-3 0-3";
    // radicals that are no key name: whole, then first, second and last stroke
    QTest::newRow("四") << "四"
                        << "lhng"
                        << "0-4 0 1 4";
    QTest::newRow("五") << "五"
                        << "gghg"
                        << "0-3 0 1 3";
    QTest::newRow("八") << "八"
                        << "wty"
                        << "0,1 0 1";
    // single strokes
    QTest::newRow("乙") << "乙"
                        << "nnll"
                        << "0 0";
}

void TestDecompose::standardSplits() {
    QFETCH(QString, ch);
    QFETCH(QString, code);
    QFETCH(QString, copies);
    const Decomposer d(catalog_, pictool::ReadRadicalChars(kRadicals), {});
    const std::optional<Glyph> glyph = pictool::LoadGlyph(kStrokes, ch);
    QVERIFY(glyph);
    QCOMPARE(d.decompose(ch, *glyph, code).copies, *pictool::ParseGroups(copies));
}

void TestDecompose::overrideWins() {
    // 我 is split by hand; an override with a stroke beyond the glyph is ignored.
    const std::vector<std::vector<int>> mine = {{0}, {1, 2, 3}, {4}, {5}};
    const Decomposer d(catalog_, {}, {{"我", mine}, {"们", {{0, 1}, {2, 3, 9}}}});
    const Glyph wo = *pictool::LoadGlyph(kStrokes, "我");
    const pictool::Decomposition r = d.decompose("我", wo, "trnt");
    QCOMPARE(r.method, QString("override"));
    QCOMPARE(r.copies, mine);
    const Glyph men = *pictool::LoadGlyph(kStrokes, "们");
    QCOMPARE(d.decompose("们", men, "wun").copies, *pictool::ParseGroups("0,1 2-4"));
}

void TestDecompose::missingCharacterIsComposed() {
    const QString ch = "齰";
    QVERIFY(!pictool::LoadGlyph(kStrokes, ch));
    const auto comps = pictool::ReadCompositions(
        QStringLiteral(TYVAREL_SOURCE_DIR "/data/pictures/compositions.tsv"));
    const std::optional<Glyph> g = pictool::PictureJob::GlyphFor(kStrokes, ch, comps);
    QVERIFY(g);
    const int left = pictool::LoadGlyph(kStrokes, "齿")->size();
    QCOMPARE(g->size(), left + pictool::LoadGlyph(kStrokes, "昔")->size());
    // the left part stays left of the right part
    QRectF l, r;
    for (int i = 0; i < g->size(); ++i) (i < left ? l : r) |= g->strokes[i].outline.boundingRect();
    QVERIFY(l.right() <= r.left() + 30);
    QVERIFY(l.left() >= 0 && r.right() <= 1024);
}

void TestDecompose::jobReportsUnfitOverride() {
    // A hand-checked split naming a stroke the character lacks is drawn
    // automatically, and the run says so instead of dropping it silently.
    const QString fx = QStringLiteral(TYVAREL_SOURCE_DIR "/tests/fixtures/pictures/");
    QTemporaryDir out;
    QVERIFY(out.isValid());
    pictool::JobPaths paths;
    paths.strokes = kStrokes;
    paths.common = fx + "job_common.tsv";
    paths.outside = fx + "job_outside.tsv";
    paths.rime = fx + "job_rime.dict.yaml";
    paths.radicals = kRadicals;
    paths.shapes = kShapes;
    paths.overrides = fx + "job_overrides.tsv";
    paths.compositions = QStringLiteral(TYVAREL_SOURCE_DIR "/data/pictures/compositions.tsv");
    paths.out = out.path();
    pictool::PictureJob job(paths);
    QVERIFY(job.run());
    QCOMPARE(job.written(), 2);
    QCOMPARE(job.problems(),
             QStringList{"override for 们 does not fit its 5 strokes; drawn automatically"});
    QFile list(out.filePath("decompositions.txt"));
    QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList methods;
    for (const QString& line : QString::fromUtf8(list.readAll()).split('\n'))
        if (!line.startsWith('#') && !line.isEmpty()) methods.append(line.section('\t', 3, 3));
    QCOMPARE(methods.size(), 2);
    QCOMPARE(methods[0], QString("override"));
    QVERIFY2(methods[1].startsWith("auto"), qPrintable(methods[1]));
}

void TestDecompose::groupsText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ranges") << "0-2 3,5 6" << true;
    QTest::newRow("reversed range") << "3-1 4" << false;
    QTest::newRow("letters") << "0,a 1" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDecompose::groupsText() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const auto g = pictool::ParseGroups(text);
    QCOMPARE(bool(g), valid);
    if (valid) QCOMPARE(*g, (std::vector<std::vector<int>>{{0, 1, 2}, {3, 5}, {6}}));
}

QTEST_MAIN(TestDecompose)
#include "tst_decompose.moc"

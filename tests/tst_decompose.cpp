// The automatic decomposition and its rules, on characters whose Wubi split
// is standard, with the real stroke data and radical templates.
#include <QProcess>
#include <QtTest>

#include "decomposer.h"
#include "picturejob.h"
#include "tables.h"

using tyvarel::pictool::Decomposer;
using tyvarel::pictool::Glyph;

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
    void jobStopsOnUnfitOverride();
    void toolFailsOnUnfitOverride();
    void overridesCheckedByShape_data();
    void overridesCheckedByShape();
    void radicalsNamedAsDrawn_data();
    void radicalsNamedAsDrawn();
    void groupsText_data();
    void groupsText();

private:
    tyvarel::pictool::RadicalCatalog catalog_;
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
    const Decomposer d(catalog_, tyvarel::pictool::ReadRadicalChars(kRadicals), {});
    const std::optional<Glyph> glyph = tyvarel::pictool::LoadGlyph(kStrokes, ch);
    QVERIFY(glyph);
    QCOMPARE(d.decompose(ch, *glyph, code).copies, *tyvarel::pictool::ParseGroups(copies));
}

void TestDecompose::overrideWins() {
    // 我 is split by hand; an override with a stroke beyond the glyph is ignored.
    const std::vector<std::vector<int>> mine = {{0}, {1, 2, 3}, {4}, {5}};
    const Decomposer d(catalog_, {}, {{"我", mine}, {"们", {{0, 1}, {2, 3, 9}}}});
    const Glyph wo = *tyvarel::pictool::LoadGlyph(kStrokes, "我");
    const tyvarel::pictool::Decomposition r = d.decompose("我", wo, "trnt");
    QCOMPARE(r.method, QString("override"));
    QCOMPARE(r.copies, mine);
    const Glyph men = *tyvarel::pictool::LoadGlyph(kStrokes, "们");
    QCOMPARE(d.decompose("们", men, "wun").copies, *tyvarel::pictool::ParseGroups("0,1 2-4"));
}

void TestDecompose::missingCharacterIsComposed() {
    const QString ch = "齰";
    QVERIFY(!tyvarel::pictool::LoadGlyph(kStrokes, ch));
    const auto comps = tyvarel::pictool::ReadCompositions(
        QStringLiteral(TYVAREL_SOURCE_DIR "/data/pictures/compositions.tsv"));
    const std::optional<Glyph> g = tyvarel::pictool::PictureJob::glyphFor(kStrokes, ch, comps);
    QVERIFY(g);
    const int left = tyvarel::pictool::LoadGlyph(kStrokes, "齿")->size();
    QCOMPARE(g->size(), left + tyvarel::pictool::LoadGlyph(kStrokes, "昔")->size());
    // the left part stays left of the right part
    QRectF l, r;
    for (int i = 0; i < g->size(); ++i) (i < left ? l : r) |= g->strokes[i].outline.boundingRect();
    QVERIFY(l.right() <= r.left() + 30);
    QVERIFY(l.left() >= 0 && r.right() <= 1024);
}

namespace {

const QString kFixtures = QStringLiteral(TYVAREL_SOURCE_DIR "/tests/fixtures/pictures/");

tyvarel::pictool::JobPaths FixtureJob(const QString& out) {
    tyvarel::pictool::JobPaths paths;
    paths.strokes = kStrokes;
    paths.common = kFixtures + "job_common.tsv";
    paths.outside = kFixtures + "job_outside.tsv";
    paths.rime = kFixtures + "job_rime.dict.yaml";
    paths.radicals = QStringLiteral(TYVAREL_SOURCE_DIR "/data/radicals.tsv");
    paths.shapes = kShapes;
    paths.overrides = kFixtures + "job_overrides.tsv";
    paths.compositions = QStringLiteral(TYVAREL_SOURCE_DIR "/data/pictures/compositions.tsv");
    paths.components =
        QStringLiteral(TYVAREL_SOURCE_DIR "/node_modules/hanzi/lib/data/cjk-decomp.txt.js");
    paths.mended = kFixtures + "job_mended.tsv";
    paths.out = out;
    return paths;
}

}  // namespace

void TestDecompose::jobStopsOnUnfitOverride() {
    // A hand-checked split that names a stroke the character lacks, or strokes
    // that do not have its radicals' shapes, fails the run, as does a mended
    // split that is no longer the one drawn; every one is named, and the
    // pictures are still drawn (automatically) for the review.
    QTemporaryDir out;
    QVERIFY(out.isValid());
    tyvarel::pictool::JobPaths paths = FixtureJob(out.path());
    paths.scales = {2};
    tyvarel::pictool::PictureJob job(paths);
    QVERIFY(!job.run());
    QCOMPARE(job.written(), 3);
    QCOMPARE(job.problems(),
             (QStringList{"mended split of 我 is 0 1,2,3 4,5 6, but 0 1,2,3 4 5,6 is drawn",
                          "override for 们 (2, wun) does not fit: stroke 9 is not one of its 5 "
                          "strokes",
                          "override for 肠 (3, enrt) does not fit: copy 2 (strokes 4) matches no "
                          "radical on n"}));
    QFile list(out.filePath("decompositions.txt"));
    QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList methods;
    for (const QString& line : QString::fromUtf8(list.readAll()).split('\n'))
        if (!line.startsWith('#') && !line.isEmpty()) methods.append(line.section('\t', 3, 3));
    QCOMPARE(methods.size(), 3);
    QCOMPARE(methods[0], QString("override"));
    QVERIFY2(methods[1].startsWith("auto"), qPrintable(methods[1]));
    // the 2× rendition beside each picture, and the hand-checked splits on a sheet of their own
    // the mended ones before and after, and the second opinion
    for (const QString& f : {"1.gif", "1@2x.gif", "3@2x.gif", "sheet-01.png", "overrides-01.png",
                             "mended-01.png", "second-opinion.txt"})
        QVERIFY2(QFile::exists(out.filePath(f)), qPrintable(f));
    QCOMPARE(QImage(out.filePath("1@2x.gif")).size(), QSize(440, 112));
}

void TestDecompose::toolFailsOnUnfitOverride() {
    // The build runs the tool; its exit status is what stops the build.
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const tyvarel::pictool::JobPaths p = FixtureJob(out.path());
    QProcess tool;
    tool.start(
        QStringLiteral(PICTOOL_EXE),
        {"--strokes",   p.strokes,   "--common",       p.common,       "--outside", p.outside,
         "--rime",      p.rime,      "--radicals",     p.radicals,     "--shapes",  p.shapes,
         "--overrides", p.overrides, "--compositions", p.compositions, "--out",     p.out,
         "--scales",    "2",         "--components",   p.components,   "--mended",  p.mended});
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 1);
    const QString err = QString::fromUtf8(tool.readAllStandardError());
    QVERIFY2(err.contains("override for 肠 (3, enrt) does not fit"), qPrintable(err));
}

void TestDecompose::overridesCheckedByShape_data() {
    QTest::addColumn<QString>("ch");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<QString>("radicals");  // matched per copy; empty: does not fit
    QTest::addColumn<bool>("inTable");      // the split the build draws, from data/
    // 肠's stroke data writes the short 丿 (4) before the 横折折折钩 (5)
    QTest::newRow("肠") << "肠"
                        << "enrt"
                        << "0-3 5 4,6"
                        << "月 乙 𠂆" << true;
    QTest::newRow("肠 in the usual stroke order") << "肠"
                                                  << "enrt"
                                                  << "0-3 4 5,6"
                                                  << "" << false;
    QTest::newRow("汤") << "汤"
                        << "inrt"
                        << "0-2 3 4,5"
                        << "氵 乙 𠂆" << false;
    // the code leaves the dot of 尤 out, as that of 龙: 乙 is its last radical;
    // ナ with the dot would be a 大
    QTest::newRow("尤") << "尤"
                        << "dnv"
                        << "0,1 2"
                        << "𠂇 乚" << true;
    QTest::newRow("尤 with its dot on ナ") << "尤"
                                           << "dnv"
                                           << "0,1,3 2"
                                           << "大 乚" << false;
    QTest::newRow("尤 with its dot on 乙") << "尤"
                                           << "dnv"
                                           << "0,1 2,3"
                                           << "" << false;
    QTest::newRow("就") << "就"
                        << "yidn"
                        << "0-4 5-7 8,9 10"
                        << "[亠口] 小 𠂇 乚" << true;
    QTest::newRow("就 with the dot on 乙") << "就"
                                           << "yidn"
                                           << "0-4 5-7 8,9 10,11"
                                           << "" << false;
    QTest::newRow("龙") << "龙"
                        << "dxv"
                        << "0,1 2,3"
                        << "𠂇 匕" << true;
    QTest::newRow("宠 with the dot") << "宠"
                                     << "pdxb"
                                     << "0-2 3,4 5-7"
                                     << "" << false;
    // copies are matched to the code's letters in order
    QTest::newRow("more copies than letters") << "尤"
                                              << "dnv"
                                              << "0 1 2 3"
                                              << "" << false;
}

void TestDecompose::overridesCheckedByShape() {
    QFETCH(QString, ch);
    QFETCH(QString, code);
    QFETCH(QString, copies);
    QFETCH(QString, radicals);
    QFETCH(bool, inTable);
    const Decomposer d(catalog_, {}, {});
    const std::optional<Glyph> glyph = tyvarel::pictool::LoadGlyph(kStrokes, ch);
    QVERIFY(glyph);
    QStringList names;
    const QString why = d.misfit(*tyvarel::pictool::ParseGroups(copies), *glyph, code, &names);
    QVERIFY2(why.isEmpty() == !radicals.isEmpty(), qPrintable(why));
    if (!radicals.isEmpty()) QCOMPARE(names.join(' '), radicals);
    if (inTable) {
        const auto table = tyvarel::pictool::ReadOverrides(
            QStringLiteral(TYVAREL_SOURCE_DIR "/data/pictures/overrides.tsv"));
        QCOMPARE(table.value(ch), *tyvarel::pictool::ParseGroups(copies));
    }
}

void TestDecompose::radicalsNamedAsDrawn_data() {
    // The radical each copy is named by, as the build draws these characters with
    // its templates and overrides: the checks compare radicals by these names.
    QTest::addColumn<QString>("ch");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("names");
    QTest::newRow("丝: the two halves alike") << "丝"
                                              << "xxgf"
                                              << "[纟无提] [纟无提] 一";
    QTest::newRow("乡: the top of 乡 as the halves of 丝") << "乡"
                                                           << "xte"
                                                           << "[纟无提] 丿";
    QTest::newRow("欢: the ⺈ of 欠") << "欢"
                                      << "cqwy"
                                      << "又 ⺈ 人";
    QTest::newRow("资: the ⺈ of 欠") << "资"
                                      << "uqwm"
                                      << "冫 ⺈ 人 贝";
    QTest::newRow("见: its 儿, no ⺈") << "见"
                                       << "mqb"
                                       << "冂 儿";
    QTest::newRow("窥: the 儿 of 见") << "窥"
                                      << "pwfq"
                                      << "宀 八 二 儿";
    QTest::newRow("荒: the foot 丿丨乚 a 儿") << "荒"
                                              << "aynq"
                                              << "艹 亠 乚 [巟底]";
    QTest::newRow("流: the foot 丿丨乚 a 儿") << "流"
                                              << "iycq"
                                              << "氵 亠 厶 [巟底]";
    QTest::newRow("欲: 八 apart, the roof of 人") << "欲"
                                                  << "wwkw"
                                                  << "八 𠆢 口 人";
    QTest::newRow("其: two strokes apart") << "其"
                                           << "adwu"
                                           << "廾 三 八";
    QTest::newRow("令: a roof") << "令"
                                << "wycu"
                                << "𠆢 丶 マ";
    QTest::newRow("剑: a squeezed roof") << "剑"
                                         << "wgij"
                                         << "𠆢 一 [兴头] 刂";
    QTest::newRow("虎: the head of 虍") << "虎"
                                        << "hamv"
                                        << "[虍头] 七 几";
    QTest::newRow("点: the two-stroke ⺊") << "点"
                                           << "hkou"
                                           << "⺊ 口 灬";
    QTest::newRow("丑: 乛 土") << "丑"
                               << "nfd"
                               << "乛 土";
}

void TestDecompose::radicalsNamedAsDrawn() {
    QFETCH(QString, ch);
    QFETCH(QString, code);
    QFETCH(QString, names);
    const QString overrides = QStringLiteral(TYVAREL_SOURCE_DIR "/data/pictures/overrides.tsv");
    const Decomposer d(catalog_, tyvarel::pictool::ReadRadicalChars(kRadicals),
                       tyvarel::pictool::ReadOverrides(overrides),
                       tyvarel::pictool::ReadLooseCopies(overrides));
    const std::optional<Glyph> glyph = tyvarel::pictool::LoadGlyph(kStrokes, ch);
    QVERIFY(glyph);
    const tyvarel::pictool::Decomposition split = d.decompose(ch, *glyph, code);
    QVERIFY2(split.misfit.isEmpty(), qPrintable(split.misfit));
    QCOMPARE(split.names.join(' '), names);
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
    const auto g = tyvarel::pictool::ParseGroups(text);
    QCOMPARE(bool(g), valid);
    if (valid) QCOMPARE(*g, (std::vector<std::vector<int>>{{0, 1, 2}, {3, 5}, {6}}));
}

QTEST_MAIN(TestDecompose)
#include "tst_decompose.moc"

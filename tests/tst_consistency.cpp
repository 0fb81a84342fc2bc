// The checks that hold the pictures against one another and against Wubi's
// rules: one component split one way in every character, the added letter of
// a short split an identification letter, the radical templates on the chart.
// Real stroke data, component tree and templates; the catalogue as it was
// before 业 left it (业 whole on O) shows the faults the checks must find.
#include <QtTest>
#include <map>

#include "chartcheck.h"
#include "componentcheck.h"
#include "decomposer.h"
#include "picturejob.h"
#include "tables.h"

using tyvarel::pictool::ComponentCheck;
using tyvarel::pictool::Decomposer;
using tyvarel::pictool::Glyph;

namespace {
const QString kSrc = QStringLiteral(TYVAREL_SOURCE_DIR);
const QString kStrokes = kSrc + "/node_modules/hanzi-writer-data";
const QString kShapes = kSrc + "/data/pictures/radical_shapes.tsv";
const QString kRadicals = kSrc + "/data/radicals.tsv";
const QString kTree = kSrc + "/node_modules/hanzi/lib/data/cjk-decomp.txt.js";
const QString kWholeYe = "o\t业\t业\tall\t0\tthe whole 业, as the catalogue once had it\n";

void Write(const QString& path, const QString& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
    f.write(text.toUtf8());
}

QString Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(f.readAll()) : "";
}
}  // namespace

class TestConsistency : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void componentsPlaced_data();
    void componentsPlaced();
    void splitsCompared_data();
    void splitsCompared();
    void identificationLetter_data();
    void identificationLetter();
    void chart_data();
    void chart();
    void buildFailsOnTwoSplits_data();
    void buildFailsOnTwoSplits();
    void oneNameOneShape_data();
    void oneNameOneShape();
    void buildFailsOnOpenFrame_data();
    void buildFailsOnOpenFrame();

private:
    const Glyph* own(const QString& ch);
    // The whole set's job on a common table of a few characters (its text),
    // the build's templates, no overrides and nothing mended, into out.
    tyvarel::pictool::JobPaths jobPaths(const QString& common, const QString& out);
    QTemporaryDir dir_;
    QString oldShapes_;  // the templates with the whole 业
    tyvarel::pictool::ComponentTree tree_;
    tyvarel::pictool::RadicalCatalog oldCatalog_;
    std::map<QString, std::optional<Glyph>> glyphs_;  // entries stay where they are
};

void TestConsistency::initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY(tree_.load(kTree));
    oldShapes_ = dir_.filePath("old_shapes.tsv");
    Write(oldShapes_, Read(kShapes) + kWholeYe);
    QVERIFY(oldCatalog_.load(oldShapes_, kStrokes, nullptr));
}

const Glyph* TestConsistency::own(const QString& ch) {
    auto it = glyphs_.find(ch);
    if (it == glyphs_.end())
        it = glyphs_.emplace(ch, tyvarel::pictool::LoadGlyph(kStrokes, ch)).first;
    return it->second ? &*it->second : nullptr;
}

tyvarel::pictool::JobPaths TestConsistency::jobPaths(const QString& common, const QString& out) {
    const QString fix = kSrc + "/tests/fixtures/pictures/";
    tyvarel::pictool::JobPaths p;
    p.strokes = kStrokes;
    p.common = dir_.filePath("common.tsv");
    Write(p.common, common);
    p.outside = fix + "job_outside.tsv";
    p.rime = fix + "job_rime.dict.yaml";
    p.radicals = kRadicals;
    p.shapes = kShapes;
    p.overrides = dir_.filePath("overrides.tsv");
    Write(p.overrides, "char\tcopies\treason\n");
    p.mended = dir_.filePath("mended.tsv");
    Write(p.mended, "char\twas\tnow\treason\n");
    p.compositions = kSrc + "/data/pictures/compositions.tsv";
    p.components = kTree;
    p.out = out;
    return p;
}

void TestConsistency::componentsPlaced_data() {
    QTest::addColumn<QString>("ch");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("strokes");  // as in the override table; empty: not placed
    QTest::newRow("side by side, one above another") << "湿"
                                                     << "业"
                                                     << "7-11";
    QTest::newRow("the upper part") << "显"
                                    << "日"
                                    << "0-3";
    QTest::newRow("囗 around") << "国"
                               << "囗"
                               << "0,1,7";
    QTest::newRow("inside 囗") << "国"
                               << "玉"
                               << "2-6";
    QTest::newRow("匚 around") << "区"
                               << "匚"
                               << "0,3";
    QTest::newRow("辶 written last") << "这"
                                     << "辶"
                                     << "4-6";
    QTest::newRow("held by 辶") << "这"
                                << "文"
                                << "0-3";
    QTest::newRow("凵 after what it holds") << "凶"
                                            << "凵"
                                            << "2,3";
    QTest::newRow("虍 over its inside") << "虚"
                                        << "虍"
                                        << "0-5";
    // parts that overlap: no writing order to place them by
    QTest::newRow("overlapping record") << "内"
                                        << "冂"
                                        << "";
}

void TestConsistency::componentsPlaced() {
    QFETCH(QString, ch);
    QFETCH(QString, component);
    QFETCH(QString, strokes);
    const ComponentCheck check(tree_, [this](const QString& c) { return own(c); });
    std::vector<int> got;
    for (const auto& [name, at] : check.locate(ch, own(ch)->size()))
        if (name == component) got = at;
    std::sort(got.begin(), got.end());
    const std::vector<int> want =
        strokes.isEmpty() ? std::vector<int>() : tyvarel::pictool::ParseGroups(strokes)->front();
    QCOMPARE(got, want);
}

void TestConsistency::splitsCompared_data() {
    QTest::addColumn<QStringList>("splits");    // "char|copies|radicals|code|override reason"
    QTest::addColumn<QStringList>("unmarked");  // starts of the failing lines
    QTest::addColumn<QString>("listed");        // a line components.txt holds, or empty
    const QString xian = "显|0-3 4-7 8|日 [业头] 一|jog|";
    // 显 itself against the 显 of 湿, and the 业 of both
    QTest::newRow("业 whole against 业头 and 一")
        << QStringList{xian, "湿|0-2 3-6 7-11|氵 曰 业|ijo|"}
        << QStringList{"业 is split [业头]:0-3 一:4 in 显; ", "显 is split "}
        << "业\t2 splits\tUNMARKED";
    QTest::newRow("marked by an override that names it")
        << QStringList{xian, "湿|0-2 3-6 7-11|氵 曰 业|ijo|显 with 业 whole, for the test"}
        << QStringList() << "\t\tmarked 湿: 显 with 业 whole, for the test";
    // 谱 yuoj leaves the bottom 一 of 业 out: the strokes it draws agree
    QTest::newRow("a stroke the code leaves out")
        << QStringList{xian, "谱|0,1 2-4 5-8 10-13|讠 䒑 [业头] 日|yuoj|"} << QStringList() << "";
    // as 虎 虚 虐 were drawn: 龰 七, ⺊ 戈, ⺊ 廿
    QTest::newRow("虍 as drawn before")
        << QStringList{"虎|0-3 4,5 6,7|龰 七 几|ham|", "虚|0,1 2-5 6-10|⺊ 戈 业|hao|",
                       "虐|0,1 2-5 6,8 7|⺊ 廿 匚 一|haag|"}
        << QStringList{"虍 is split "} << "虍\t2 splits\tUNMARKED";
    // a character is held against its copies in others: 丑 mended alone, 扭 纽
    // still giving the inner 丨 to コ
    const QStringList twisted = {"扭|0-2 3,4 5,6|扌 コ 二|rnfg|", "纽|0-2 3,4 5,6|纟 コ 二|xnfg|"};
    QTest::newRow("丑 against the 丑 of 扭 纽")
        << QStringList{"丑|0 1-3|乛 土|nfd|"} + twisted
        << QStringList{"丑 is split 乛:0 土:1-3 in 丑; "} << "丑\t2 splits\tUNMARKED";
    QTest::newRow("丑 as in 扭 纽")
        << QStringList{"丑|0 1-3|乛 土|nfd|", "扭|0-2 3 4-6|扌 乛 土|rnfg|",
                       "纽|0-2 3 4-6|纟 乛 土|xnfg|"}
        << QStringList() << "";
    // a radical drawn whole and then by its strokes is no split of itself
    QTest::newRow("力 drawn whole")
        << QStringList{"力|0,1 1 0|力 丿 乛|ltn|", "加|0,1 2-4|力 口|lkg|",
                       "动|0,1 2,3 4,5|二 厶 力|fcln|"}
        << QStringList() << "";
}

void TestConsistency::splitsCompared() {
    QFETCH(QStringList, splits);
    QFETCH(QStringList, unmarked);
    QFETCH(QString, listed);
    ComponentCheck check(tree_, [this](const QString& c) { return own(c); });
    for (const QString& s : splits) {
        const QStringList f = s.split('|');
        check.add(f[0], *own(f[0]), *tyvarel::pictool::ParseGroups(f[1]), f[2].split(' '), f[3],
                  f[4]);
    }
    const QString path = dir_.filePath("components.txt");
    const ComponentCheck::Summary s = check.write(path);
    QVERIFY(s.compared >= 1);
    QVERIFY2(s.unmarked.size() == unmarked.size(), qPrintable(s.unmarked.join('\n')));
    for (int i = 0; i < unmarked.size(); ++i)
        QVERIFY2(s.unmarked[i].startsWith(unmarked[i]), qPrintable(s.unmarked[i]));
    if (!listed.isEmpty()) QVERIFY2(Read(path).contains(listed + '\n'), qPrintable(Read(path)));
}

void TestConsistency::identificationLetter_data() {
    QTest::addColumn<QString>("ch");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<QString>("refused");  // part of the reason, or empty when the letter holds
    // three radicals one above another: the 一 at the end would be F
    QTest::newRow("壶 with 业 whole") << "壶"
                                      << "fpog"
                                      << "0-2 3,4 5-9"
                                      << "one above another, so the letter is F, not G";
    QTest::newRow("a letter of another stroke") << "呆"
                                                << "ksg"
                                                << "0-2 3-6"
                                                << "the last stroke is 捺, whose letters are Y U I";
    QTest::newRow("side by side") << "汉"
                                  << "icy"
                                  << "0-2 3,4"
                                  << "";
    QTest::newRow("an empty 匚 at the end") << "汇"
                                            << "ian"
                                            << "0-2 3,4"
                                            << "";
    QTest::newRow("辶 around the whole: what it holds") << "边"
                                                        << "lpv"
                                                        << "0,1 2-4"
                                                        << "";
    QTest::newRow("辶 under a left part: its own 捺") << "链"
                                                      << "qlpy"
                                                      << "0-4 5-8 9-11"
                                                      << "";
    QTest::newRow("a lone dot: no plain structure") << "主"
                                                    << "ygd"
                                                    << "0 1-4"
                                                    << "";
    QTest::newRow("戋 ends in 撇") << "线"
                                   << "xgt"
                                   << "0-2 3-7"
                                   << "";
    QTest::newRow("the flat 捺 of 龰") << "是"
                                       << "jghu"
                                       << "0-3 4 5-8"
                                       << "";
}

void TestConsistency::identificationLetter() {
    QFETCH(QString, ch);
    QFETCH(QString, code);
    QFETCH(QString, copies);
    QFETCH(QString, refused);
    const Decomposer d(oldCatalog_, {}, {{ch, *tyvarel::pictool::ParseGroups(copies)}});
    const tyvarel::pictool::Decomposition split = d.decompose(ch, *own(ch), code);
    QCOMPARE(split.method, QString("override"));
    bool checked = false;
    const QString why = d.identificationMisfit(split, *own(ch), code, &checked);
    QVERIFY(checked);
    if (refused.isEmpty())
        QVERIFY2(why.isEmpty(), qPrintable(why));
    else
        QVERIFY2(why.contains(refused), qPrintable(why));
}

void TestConsistency::chart_data() {
    QTest::addColumn<QString>("row");     // a template row
    QTest::addColumn<QString>("misfit");  // part of the complaint, or empty
    QTest::newRow("a radical of the chart") << "d\t古\t古\tall\t0\town"
                                            << "";
    QTest::newRow("on another key") << "h\t古\t古\tall\t0\town"
                                    << "古 on h is not on that key";
    QTest::newRow("a character split into radicals")
        << kWholeYe.trimmed() << "业 on o is coded ogd";
    QTest::newRow("a single stroke") << "g\t一\t一\tall\t0\town"
                                     << "";
    QTest::newRow("a form of a radical") << "j\t[象中]\t象\t2,3\t0.6\tform of 日: the open box"
                                         << "";
    QTest::newRow("a form of no radical on the key")
        << "j\t[象中]\t象\t2,3\t0.6\tform of 口: the box"
        << "its form of 口";
    QTest::newRow("a description off the chart") << "y\t[亠口]\t京\t0-4\t0\ttop of 京"
                                                 << "[亠口] on y is not on that key";
}

void TestConsistency::chart() {
    QFETCH(QString, row);
    QFETCH(QString, misfit);
    const QString path = dir_.filePath("shapes.tsv");
    Write(path, "key\tradical\thost\tstrokes\tpenalty\treason\n" + row + '\n');
    const QHash<QString, QString> codes = {{"古", "dghg"}, {"业", "ogd"}, {"一", "ggll"}};
    const QStringList out = tyvarel::pictool::ChartMisfits(path, kRadicals, codes);
    if (misfit.isEmpty()) {
        QVERIFY2(out.isEmpty(), qPrintable(out.join('\n')));
    } else {
        QVERIFY2(out.join('\n').contains(misfit), qPrintable(out.join('\n')));
    }
    // the templates the build reads are all on the chart
    QCOMPARE(tyvarel::pictool::ChartMisfits(kShapes, kRadicals, codes), QStringList());
}

void TestConsistency::buildFailsOnTwoSplits_data() {
    QTest::addColumn<bool>("wholeYe");
    QTest::newRow("templates with the whole 业") << true;
    QTest::newRow("templates of the build") << false;
}

void TestConsistency::buildFailsOnTwoSplits() {
    // 显 and 湿 drawn by the whole set's job: with the whole 业 among the
    // templates 湿 takes it, 显 takes 业头 and 一, and the run fails on it.
    QFETCH(bool, wholeYe);
    QTemporaryDir out;
    tyvarel::pictool::JobPaths p =
        jobPaths("n\tchar\tcodes\n1\t显\tjog jogf\n2\t湿\tijo ijog\n", out.path());
    p.shapes = wholeYe ? oldShapes_ : kShapes;
    tyvarel::pictool::PictureJob job(p);
    QCOMPARE(job.run(), !wholeYe);
    const QString list = Read(out.filePath("components.txt"));
    QVERIFY(list.startsWith("# "));
    QCOMPARE(list.contains("\n业\t2 splits\tUNMARKED\n"), wholeYe);
    const QStringList problems = job.problems();
    QCOMPARE(problems.filter("component 业 is split").size(), wholeYe ? 1 : 0);
    QCOMPARE(problems.filter("component 显 is split").size(), wholeYe ? 1 : 0);
    QVERIFY2(problems.size() == (wholeYe ? 2 : 0), qPrintable(problems.join('\n')));
}

void TestConsistency::oneNameOneShape_data() {
    QTest::addColumn<QString>("rows");    // template rows besides those of ⺊ and 𠂇
    QTest::addColumn<QString>("misfit");  // the one complaint, or empty
    QTest::newRow("the head of 虍 named ⺊") << "h\t⺊\t虍\t0-3\t0\tthe head of 虍"
                                             << "⺊: strokes 2 in ⺊, 4 in 虍; one name, one shape";
    QTest::newRow("ナ with the dot of 尤") << "d\t𠂇\t尤\t0,1,3\t0.1\twith the dot"
                                           << "𠂇: strokes 2 in 左, 3 in 尤; one name, one shape";
    QTest::newRow("the head of 虍 with a name of its own")
        << "h\t[虍头]\t虍\t0-3\t0\tform of 虍: its head"
        << "";
    QTest::newRow("one shape from two hosts") << "d\t𠂇\t右\t0-1\t0\tas 右 writes it"
                                              << "";
}

void TestConsistency::oneNameOneShape() {
    QFETCH(QString, rows);
    QFETCH(QString, misfit);
    const QString path = dir_.filePath("names.tsv");
    Write(path,
          "key\tradical\thost\tstrokes\tpenalty\treason\n"
          "h\t⺊\t⺊\tall\t0\town\nd\t𠂇\t左\t0-1\t0\tpart of 左\n" +
              rows + '\n');
    tyvarel::pictool::RadicalCatalog catalog;
    QVERIFY(catalog.load(path, kStrokes, nullptr));
    QCOMPARE(catalog.nameMisfits(), misfit.isEmpty() ? QStringList() : QStringList{misfit});
    // the templates the build reads give every name one shape
    tyvarel::pictool::RadicalCatalog build;
    QVERIFY(build.load(kShapes, kStrokes, nullptr));
    QCOMPARE(build.nameMisfits(), QStringList());
}

void TestConsistency::buildFailsOnOpenFrame_data() {
    QTest::addColumn<bool>("mended");  // with the override table of the build
    QTest::newRow("丑 扭 纽 split automatically") << false;
    QTest::newRow("丑 扭 纽 as the build splits them") << true;
}

void TestConsistency::buildFailsOnOpenFrame() {
    // The automatic split gives the inner 丨 of 丑 to a copy named コ, in 丑 and
    // in the 丑 of 扭 纽: the whole set's job refuses all three.
    QFETCH(bool, mended);
    QTemporaryDir out;
    tyvarel::pictool::JobPaths p =
        jobPaths("n\tchar\tcodes\n1\t丑\tnfd\n2\t扭\trnf rnfg\n3\t纽\txnf xnfg\n", out.path());
    if (mended) p.overrides = kSrc + "/data/pictures/overrides.tsv";
    tyvarel::pictool::PictureJob job(p);
    QCOMPARE(job.run(), mended);
    const QStringList problems = job.problems();
    if (mended) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QVERIFY(Read(out.filePath("decompositions.txt"))
                    .contains("\t丑\tnfd\toverride\t乛 土\t0 1,2,3\t"));
        return;
    }
    QCOMPARE(problems.filter("is named コ, but its strokes are not a 横折 and a 横").size(), 3);
    QVERIFY2(problems.filter("split of 丑 (1, nfd) does not fit: copy 1 (strokes 0,1)").size() == 1,
             qPrintable(problems.join('\n')));
}

QTEST_MAIN(TestConsistency)
#include "tst_consistency.moc"

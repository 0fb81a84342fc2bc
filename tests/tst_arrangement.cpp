// How strokes meet (touch, cross, stand apart), the check of every split by
// it, and the second opinion from the characters' components by origin.
#include <QtTest>

#include "componenttree.h"
#include "decomposer.h"
#include "secondopinion.h"
#include "strokemeet.h"
#include "tables.h"
#include "tooltest.h"

namespace pictool = tyvarel::pictool;
using pictool::Arrangement;
using pictool::Meet;
using pictool::StrokeMeet;
using Median = StrokeMeet::Median;

Q_DECLARE_METATYPE(Median)
Q_DECLARE_METATYPE(Meet)

namespace {
const QString kStrokes = QStringLiteral(TYVAREL_SOURCE_DIR "/node_modules/hanzi-writer-data");
const QString kShapes = QStringLiteral(TYVAREL_SOURCE_DIR "/data/pictures/radical_shapes.tsv");
const QString kComponents =
    QStringLiteral(TYVAREL_SOURCE_DIR "/node_modules/hanzi/lib/data/cjk-decomp.txt.js");

Median Line(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y1}}; }
}  // namespace

class TestArrangement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void meetings_data();
    void meetings();
    void gapsAreJudgedByTheGroup();
    void splitsCheckedByArrangement_data();
    void splitsCheckedByArrangement();
    void componentTree();
    void secondOpinionFlagsLookAlikes();

private:
    pictool::RadicalCatalog catalog_;
};

void TestArrangement::initTestCase() {
    QStringList problems;
    QVERIFY(catalog_.load(kShapes, kStrokes, &problems));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestArrangement::meetings_data() {
    QTest::addColumn<Median>("a");
    QTest::addColumn<Median>("b");
    QTest::addColumn<Meet>("meet");
    const Median horizontal = Line(100, 500, 900, 500);
    QTest::newRow("十") << horizontal << Line(500, 100, 500, 900) << Meet::Cross;
    QTest::newRow("corner of 口") << Line(100, 100, 100, 800) << Line(100, 110, 800, 110)
                                  << Meet::EndToEnd;
    QTest::newRow("丄: the vertical ends on the middle")
        << Line(500, 100, 500, 490) << horizontal << Meet::EndToMiddle;
    QTest::newRow("丅 seen from the horizontal")
        << horizontal << Line(500, 510, 500, 900) << Meet::MiddleToEnd;
    QTest::newRow("一 over 口") << horizontal << Line(100, 640, 900, 640) << Meet::Apart;
    QTest::newRow("a gap too small to call")
        << horizontal << Line(100, 570, 900, 570) << Meet::Near;
    QTest::newRow("a bare point on the line")
        << Median{{500, 505}} << horizontal << Meet::EndToMiddle;
}

void TestArrangement::meetings() {
    QFETCH(Median, a);
    QFETCH(Median, b);
    QFETCH(Meet, meet);
    QCOMPARE(StrokeMeet::between(a, b), meet);
    // seen from the other stroke, the end and the middle change places
    const Meet back = meet == Meet::EndToMiddle   ? Meet::MiddleToEnd
                      : meet == Meet::MiddleToEnd ? Meet::EndToMiddle
                                                  : meet;
    const Arrangement both({a, b});
    QCOMPARE(both.at(1, 0), back);
}

void TestArrangement::gapsAreJudgedByTheGroup() {
    // The same gap of 100 stands apart in a small group and is too small to
    // call in a large one (a quarter of its larger side).
    const Arrangement small({Line(400, 400, 600, 400), Line(400, 500, 600, 500)});
    QCOMPARE(small.ofGroup({0, 1}), std::vector<Meet>{Meet::Apart});
    const Arrangement large({Line(0, 0, 800, 0), Line(0, 100, 800, 100)});
    QCOMPARE(large.ofGroup({0, 1}), std::vector<Meet>{Meet::Near});
    // touching in the template, apart in the group: refused; the other way round: not
    QVERIFY(!StrokeMeet::agree(Meet::EndToMiddle, Meet::Apart));
    QVERIFY(StrokeMeet::agree(Meet::Apart, Meet::EndToEnd));
    QVERIFY(StrokeMeet::agree(Meet::Cross, Meet::Near));
}

void TestArrangement::splitsCheckedByArrangement_data() {
    QTest::addColumn<QString>("ch");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("copies");  // as in the override table
    QTest::addColumn<QString>("result");  // the radicals matched, or a part of why not
    // 一 over 口 has the kinds and shapes of 五 but not its arrangement: the
    // splits drawn before for 福 幅 橙 瞪
    const QString notFive = "has the strokes of 五 in another arrangement";
    QTest::newRow("福 as 礻 丶 五 田") << "福"
                                       << "pygl"
                                       << "0-2 3 4-7 8-12" << notFive;
    QTest::newRow("幅 as 冂 丨 五 田") << "幅"
                                       << "mhgl"
                                       << "0,1 2 3-6 7-11" << notFive;
    QTest::newRow("橙 as 木 癶 五 䒑") << "橙"
                                       << "swgu"
                                       << "0-3 4-8 9-12 13-15" << notFive;
    QTest::newRow("瞪 as 目 癶 五 䒑") << "瞪"
                                       << "hwgu"
                                       << "0-4 5-9 10-13 14-16" << notFive;
    QTest::newRow("福") << "福"
                        << "pygl"
                        << "0-2 3 4 8-12"
                        << "[礻衤去点] 丶 一 田";
    // where 五 is written, its strokes meet as they should
    QTest::newRow("吾") << "吾"
                        << "gkf"
                        << "0-3 4-6"
                        << "五 口";
    QTest::newRow("语") << "语"
                        << "ygkg"
                        << "0,1 2-5 6-8"
                        << "讠 五 口";
    // 禾 written around 北: apart unless the copy is loose (~ in the table)
    QTest::newRow("乘 held") << "乘"
                             << "tuxv"
                             << "0-2,8,9 3-5 6,7"
                             << "has the strokes of 禾 in another arrangement";
    QTest::newRow("乘 loose") << "乘"
                              << "tuxv"
                              << "~0-2,8,9 3-5 6,7"
                              << "禾 䒑 匕";
    // the dot of 尤 is coded by no letter and stays grey
    QTest::newRow("就") << "就"
                        << "yidn"
                        << "0-4 5-7 8,9 10"
                        << "[亠口] 小 𠂇 乚";
    // コ is a 横折 closed by a 横: not the 横折 and the 丨 hanging from it
    QTest::newRow("丑 with a コ") << "丑"
                                  << "nfd"
                                  << "0,1 2,3"
                                  << "is named コ, but its strokes are not a 横折 and a 横";
    QTest::newRow("写 with a コ") << "写"
                                  << "pgng"
                                  << "0,1 2 3,4"
                                  << "is named コ, but its 横折 ends";
    QTest::newRow("丑") << "丑"
                        << "nfd"
                        << "0 1-3"
                        << "乛 土";
    QTest::newRow("巨, a closed コ in 匚") << "巨"
                                           << "and"
                                           << "0,3 1,2"
                                           << "匚 コ";
}

void TestArrangement::splitsCheckedByArrangement() {
    QFETCH(QString, ch);
    QFETCH(QString, code);
    QFETCH(QString, copies);
    QFETCH(QString, result);
    const pictool::Decomposer d(catalog_, {}, {});
    const std::optional<pictool::Glyph> glyph = pictool::LoadGlyph(kStrokes, ch);
    QVERIFY(glyph);
    std::vector<int> loose;
    const QStringList groups = copies.split(' ');
    for (int i = 0; i < groups.size(); ++i)
        if (groups[i].startsWith('~')) loose.push_back(i);
    QStringList names;
    const QString why = d.misfit(*pictool::ParseGroups(copies), *glyph, code, &names, loose);
    if (why.isEmpty())
        QCOMPARE(names.join(' '), result);
    else
        QVERIFY2(why.contains(result), qPrintable(why));
}

void TestArrangement::componentTree() {
    // the table as the npm package wraps it, a variant form, a numbered part
    QTemporaryDir dir;
    const QString path = WriteTableFile(dir,
                                        "module.exports = `甲:a(礻,12)\n12:d(口,田)\n"
                                        "礻:ml(示)\n乙:c()\n`;\n");
    pictool::ComponentTree tree;
    QVERIFY(tree.load(path));
    QCOMPARE(tree.size(), 4);
    QCOMPARE(tree.components("甲"), (QSet<QString>{"甲", "礻", "示", "口", "田"}));
    QVERIFY(tree.contains("甲", "示"));
    QVERIFY(!tree.contains("甲", "五"));
    QVERIFY(!tree.contains("甲", "[礻衤去点]"));
    QCOMPARE(tree.parts("甲"), (QStringList{"礻", "12"}));
    QVERIFY(!pictool::ComponentTree().load(dir.filePath("none.js")));
}

void TestArrangement::secondOpinionFlagsLookAlikes() {
    pictool::ComponentTree tree;
    QVERIFY(tree.load(kComponents));
    pictool::SecondOpinion report(tree);
    report.add(463, "福", "pygl", "auto >=4", {"[礻衤去点]", "丶", "五", "田"});
    report.add(2, "吾", "gkf", "auto 2+id", {"五", "口"});
    report.add(3, "者", "ftjf", "auto 3+id", {"土", "丿", "日"});  // Wubi splits by shape
    QCOMPARE(report.checked(), 3);
    QCOMPARE(report.flagged(), 2);
    QCOMPARE(report.lookAlikes(), 2);
    QTemporaryDir dir;
    const QString path = dir.filePath("second-opinion.txt");
    QVERIFY(report.write(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY2(text.contains("463\t福\tpygl\tauto >=4\t[礻衤去点] 丶 五 田\t丶 五\t"),
             qPrintable(text));
    QVERIFY(!text.contains("吾"));
}

QTEST_GUILESS_MAIN(TestArrangement)
#include "tst_arrangement.moc"

// The chart tool: key tables and fingers, Wubi zones, the radical table reader, stroke
// outlines, RTF escaping, and the four reference files the build places beside the program.
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "guidertf.h"
#include "keylayout.h"
#include "radicalchart.h"
#include "radicaltable.h"
#include "strokeglyph.h"
#include "tooltest.h"
#include "wubikeys.h"

using namespace tyvarel::charts;
using tyvarel::tools::ToolError;
Q_DECLARE_METATYPE(tyvarel::charts::Finger)
Q_DECLARE_METATYPE(tyvarel::charts::HomeMark)

namespace {

const QString kChartData = QStringLiteral(TYVAREL_SOURCE_DIR "/data/charts/");

QString WriteTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write(text);
    return file.fileName();
}

// The document's text: RTF control words and groups dropped, \uN escapes decoded.
QString RtfText(const QByteArray& rtf) {
    QString text;
    static const QRegularExpression kToken(R"(\\u(-?\d+)\?|\\[a-z]+-?\d* ?|\\'[0-9a-f]{2}|[{}])");
    qsizetype last = 0;
    for (auto it = kToken.globalMatch(QString::fromLatin1(rtf)); it.hasNext();) {
        const auto m = it.next();
        text += QString::fromLatin1(rtf.mid(last, m.capturedStart() - last)).remove('\n');
        if (m.capturedLength(1) > 0) text += QChar(ushort(short(m.captured(1).toInt())));
        last = m.capturedEnd();
    }
    return text;
}

}  // namespace

class TestCharts : public QObject {
    Q_OBJECT
private slots:
    void keyboardFingers_data();
    void keyboardFingers();
    void keyboardShape();
    void keypadFingers_data();
    void keypadFingers();
    void badKeyTables_data();
    void badKeyTables();
    void wubiPositionCodes_data();
    void wubiPositionCodes();
    void mnemonicsCoverEveryKey();
    void radicalTable();
    void badRadicalTables_data();
    void badRadicalTables();
    void strokeOutlines();
    void badStrokeTables_data();
    void badStrokeTables();
    void radicalChartDrawsEveryRadical();
    void rtfEscape_data();
    void rtfEscape();
    void chartsDecodeAtSize_data();
    void chartsDecodeAtSize();
    void guideIsRtfWithHeadings();
};

void TestCharts::keyboardFingers_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<Finger>("finger");
    QTest::addColumn<HomeMark>("mark");
    using F = Finger;
    using M = HomeMark;
    const struct {
        const char* label;
        F finger;
        M mark;
    } rows[] = {
        {"`", F::LeftLittle, M::None},      {"1", F::LeftLittle, M::None},
        {"Q", F::LeftLittle, M::None},      {"A", F::LeftLittle, M::Home},
        {"Z", F::LeftLittle, M::None},      {"Tab", F::LeftLittle, M::None},
        {"2", F::LeftRing, M::None},        {"S", F::LeftRing, M::Home},
        {"X", F::LeftRing, M::None},        {"E", F::LeftMiddle, M::None},
        {"D", F::LeftMiddle, M::Home},      {"C", F::LeftMiddle, M::None},
        {"4", F::LeftIndex, M::None},       {"5", F::LeftIndex, M::None},
        {"F", F::LeftIndex, M::Bump},       {"G", F::LeftIndex, M::None},
        {"B", F::LeftIndex, M::None},       {"6", F::RightIndex, M::None},
        {"Y", F::RightIndex, M::None},      {"H", F::RightIndex, M::None},
        {"J", F::RightIndex, M::Bump},      {"M", F::RightIndex, M::None},
        {"8", F::RightMiddle, M::None},     {"K", F::RightMiddle, M::Home},
        {",", F::RightMiddle, M::None},     {"9", F::RightRing, M::None},
        {"L", F::RightRing, M::Home},       {".", F::RightRing, M::None},
        {"0", F::RightLittle, M::None},     {"P", F::RightLittle, M::None},
        {";", F::RightLittle, M::Home},     {"/", F::RightLittle, M::None},
        {"Enter", F::RightLittle, M::None}, {"Backspace", F::RightLittle, M::None},
        {"空格", F::Thumb, M::None},
    };
    for (const auto& r : rows) {
        QTest::newRow(r.label) << QString::fromUtf8(r.label) << r.finger << r.mark;
    }
}

void TestCharts::keyboardFingers() {
    QFETCH(QString, label);
    QFETCH(Finger, finger);
    QFETCH(HomeMark, mark);
    const std::vector<KeyCap> keys = LoadKeyboard(kChartData + "keyboard.tsv");
    const KeyCap* key = FindKey(keys, label);
    QVERIFY(key);
    QCOMPARE(key->finger, finger);
    QCOMPARE(key->mark, mark);
}

void TestCharts::keyboardShape() {
    const std::vector<KeyCap> keys = LoadKeyboard(kChartData + "keyboard.tsv");
    QString letters;
    for (const KeyCap& key : keys) {
        if (key.label.size() == 1 && key.label[0].isUpper()) letters += key.label;
        if (key.label == "Backspace" || key.label == "\\" || key.label == "Enter")
            QCOMPARE(key.x + key.width, 15.0);  // rows end flush at 15 units
    }
    std::sort(letters.begin(), letters.end());
    QCOMPARE(letters, QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(FindKey(keys, "Q")->y, 1.0);
    QCOMPARE(FindKey(keys, "A")->x, 1.75);  // after Caps Lock
    QCOMPARE(FindKey(keys, "Z")->x, 2.25);  // after the left Shift
}

void TestCharts::keypadFingers_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<Finger>("finger");
    using F = Finger;
    const struct {
        const char* label;
        F finger;
    } rows[] = {
        {"7", F::RightIndex},  {"4", F::RightIndex},  {"1", F::RightIndex},
        {"8", F::RightMiddle}, {"5", F::RightMiddle}, {"2", F::RightMiddle},
        {"/", F::RightMiddle}, {"9", F::RightRing},   {"6", F::RightRing},
        {"3", F::RightRing},   {"*", F::RightRing},   {".", F::RightRing},
        {"-", F::RightLittle}, {"+", F::RightLittle}, {"Enter", F::RightLittle},
        {"0", F::Thumb},
    };
    for (const auto& r : rows) QTest::newRow(r.label) << QString(r.label) << r.finger;
}

void TestCharts::keypadFingers() {
    QFETCH(QString, label);
    QFETCH(Finger, finger);
    const std::vector<KeyCap> keys = LoadKeypad(kChartData + "keypad.tsv");
    QVERIFY(FindKey(keys, label));
    QCOMPARE(FindKey(keys, label)->finger, finger);
    QCOMPARE(FindKey(keys, "5")->mark, HomeMark::Bump);
    QCOMPARE(FindKey(keys, "0")->width, 2.0);
    QCOMPARE(FindKey(keys, "Enter")->height, 2.0);
}

void TestCharts::badKeyTables_data() {
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<int>("line");  // of the fault
    const QByteArray keyboard = "# a keyboard\nrow\tlabel\tshift\twidth\tfinger\tmark\n";
    const QByteArray keypad = "label\tsecond\tcol\trow\twidth\theight\tfinger\tmark\n";
    QTest::newRow("rows of unequal width")
        << false << keyboard + "0\tA\t-\t1\tLP\t-\n1\tB\t-\t1.5\tLP\t-\n"
        << 4;
    QTest::newRow("unknown finger") << false << keyboard + "0\tA\t-\t1\tXX\t-\n" << 3;
    QTest::newRow("unknown mark") << false << keyboard + "0\tA\t-\t1\tLP\tbumpy\n" << 3;
    QTest::newRow("zero width") << false << keyboard + "0\tA\t-\t0\tLP\t-\n" << 3;
    QTest::newRow("missing column") << false << keyboard + "0\tA\t-\t1\tLP\n" << 3;
    QTest::newRow("no header") << false << QByteArray("0\tA\t-\t1\tLP\t-\n") << 1;
    QTest::newRow("keys overlap") << true
                                  << keypad + "0\t-\t0\t0\t2\t1\tTH\t-\n.\t-\t1\t0\t1\t1\tRR\t-\n"
                                  << 3;
    QTest::newRow("negative cell") << true << keypad + "0\t-\t-1\t0\t1\t1\tTH\t-\n" << 2;
    QTest::newRow("keyboard header") << true << keyboard + "0\tA\t-\t1\tLP\t-\n" << 2;
}

void TestCharts::badKeyTables() {
    QFETCH(bool, keypad);
    QFETCH(QByteArray, table);
    QFETCH(int, line);
    QTemporaryDir dir;
    const QString path = WriteTemp(dir, "keys.tsv", table);
    const QString fault = FaultOf([&] { keypad ? LoadKeypad(path) : LoadKeyboard(path); });
    QVERIFY2(fault.startsWith(Where(path, line)), qPrintable(fault));
}

void TestCharts::wubiPositionCodes_data() {
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("code");
    const char* const rows[][2] = {{"G", "11"}, {"F", "12"}, {"D", "13"}, {"S", "14"}, {"A", "15"},
                                   {"H", "21"}, {"M", "25"}, {"T", "31"}, {"R", "32"}, {"Q", "35"},
                                   {"Y", "41"}, {"P", "45"}, {"N", "51"}, {"B", "52"}, {"X", "55"},
                                   {"g", "11"}, {"x", "55"}, {"Z", ""},   {"z", ""},   {"5", ""}};
    for (const auto& r : rows) QTest::newRow(r[0]) << QChar(r[0][0]) << QString(r[1]);
}

void TestCharts::wubiPositionCodes() {
    QFETCH(QChar, key);
    QFETCH(QString, code);
    QCOMPARE(WubiPositionCode(key), code);
    QCOMPARE(WubiZone(key), code.isEmpty() ? 0 : code[0].digitValue());
}

void TestCharts::mnemonicsCoverEveryKey() {
    const auto verses = LoadMnemonics(kChartData + "mnemonics.tsv");
    QString names;
    for (const char* zone : {"GFDSA", "HJKLM", "TREWQ", "YUIOP", "NBVCX"}) {
        for (const char* k = zone; *k; ++k) names += verses.at(QChar(*k)).keyName;
    }
    QCOMPARE(names, QStringLiteral("王土大木工目日口田山禾白月人金言立水火之已子女又纟"));
    QCOMPARE(verses.at('G').verse, QStringLiteral("王旁青头戋（兼）五一"));

    QTemporaryDir dir;
    const QByteArray header = "key\tkeyname\tverse\n";
    const QString repeated = WriteTemp(dir, "m.tsv", header + "G\t王\ta\nG\t王\tb\n");
    QVERIFY_THROWS_EXCEPTION(ToolError, LoadMnemonics(repeated));
    const QString zKey = WriteTemp(dir, "z.tsv", header + "Z\t学\tx\n");
    QVERIFY_THROWS_EXCEPTION(ToolError, LoadMnemonics(zKey));
    const QString oneKey = WriteTemp(dir, "g.tsv", header + "G\t王\ta\n");
    QVERIFY_THROWS_EXCEPTION(ToolError, LoadMnemonics(oneKey));
}

void TestCharts::radicalTable() {
    const auto radicals = LoadRadicals(TYVAREL_SOURCE_DIR "/data/radicals.tsv");
    QCOMPARE(radicals.size(), size_t(25));
    const auto& g = radicals.at('G');
    QCOMPARE(g[0].name, QStringLiteral("王"));
    QCOMPARE(g[0].codepoint, char32_t(0x738B));
    const auto& f = radicals.at('F');
    const auto bottom = std::find_if(
        f.begin(), f.end(), [](const Radical& r) { return r.name == QStringLiteral("[革字底]"); });
    QVERIFY(bottom != f.end());
    QCOMPARE(bottom->codepoint, char32_t(0));
}

void TestCharts::badRadicalTables_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<int>("line");  // of the fault
    const QByteArray header = "key\tradical\tcodepoint\tin_file\tnote\n";
    const QByteArray good = "G\t王\tU+738B\tyes\t\n";
    QTest::newRow("lower-case key") << header + good + "g\t一\tU+4E00\tyes\t\n" << 3;
    QTest::newRow("row without a key") << header + good + "\tstray\t\t\t\n" << 3;
    QTest::newRow("Z is no radical key") << header + "Z\t一\tU+4E00\tyes\t\n" << 2;
    QTest::newRow("codepoint of another character") << header + "G\t王\tU+4E00\tyes\t\n" << 2;
    QTest::newRow("description with a codepoint") << header + "F\t[革字底]\tU+9769\tno\t\n" << 2;
    QTest::newRow("two characters") << header + "G\t王五\t\tno\t\n" << 2;
    QTest::newRow("draft layout")
        << QByteArray("key\tradical\tcodepoint\tgbk\tgbk_hex\tnote\nG\t王\tU+738B\tY\tcdf5\t\n")
        << 1;
}

void TestCharts::badRadicalTables() {
    QFETCH(QByteArray, table);
    QFETCH(int, line);
    QTemporaryDir dir;
    const QString path = WriteTemp(dir, "radicals.tsv", table);
    const QString fault = FaultOf([&] { LoadRadicals(path); });
    QVERIFY2(fault.startsWith(Where(path, line)), qPrintable(fault));
}

void TestCharts::strokeOutlines() {
    // Stroke data has y up with its baseline at 900: a square at the origin lands at the bottom.
    const QRectF square =
        StrokeGlyphs::parseStroke("M 0 0 L 100 0 Q 100 50 100 100 L 0 100 Z").boundingRect();
    QCOMPARE(square, QRectF(0, 800, 100, 100));

    const StrokeGlyphs glyphs(kChartData + "radical_strokes.tsv", STROKE_DATA);
    QVERIFY(!glyphs.outline("[没有这个字根]"));
    const auto bottom = glyphs.outline("[革字底]");  // lower part of 革
    const auto top = glyphs.outline("[具上]");       // upper part of 具
    QVERIFY(bottom && top);
    QVERIFY(bottom->boundingRect().top() > 250);  // below the top of 廿
    QVERIFY(top->boundingRect().bottom() < 800);
    QVERIFY(bottom->boundingRect().center().y() > top->boundingRect().center().y());
    QVERIFY(QRectF(0, -130, 1024, 1154).contains(bottom->boundingRect()));

    // The inverted 小 of the I key: 小 turned about its own centre, every point of 小 found
    // again opposite the centre (and most of them not where they were: 小 is no shape that a
    // half turn leaves as it is).
    QTemporaryDir dir;
    const QString upright =
        WriteTemp(dir, "upright.tsv", "radical\thost\tfirst\tcount\tturn\n[小]\t小\t0\t3\t0\n");
    const auto small = StrokeGlyphs(upright, STROKE_DATA).outline("[小]");
    const auto turned = glyphs.outline("[小倒立]");
    QVERIFY(small && turned);
    const QRectF box = small->boundingRect();
    QCOMPARE(turned->boundingRect().center(), box.center());
    int inside = 0, mirrored = 0, same = 0;
    for (double x = box.left(); x < box.right(); x += 8)
        for (double y = box.top(); y < box.bottom(); y += 8) {
            if (!small->contains(QPointF(x, y))) continue;
            ++inside;
            mirrored += turned->contains(2 * box.center() - QPointF(x, y));
            same += turned->contains(QPointF(x, y));
        }
    QVERIFY(inside > 100);
    QVERIFY2(mirrored > inside * 95 / 100,
             qPrintable(QString("%1 of %2").arg(mirrored).arg(inside)));
    QVERIFY2(same < inside * 80 / 100, qPrintable(QString("%1 of %2").arg(same).arg(inside)));
}

void TestCharts::badStrokeTables_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<int>("line");  // of the fault
    const QByteArray header = "radical\thost\tfirst\tcount\tturn\n";
    QTest::newRow("turned a quarter") << header + "[小倒立]\t小\t0\t3\t90\n" << 2;
    QTest::newRow("no turn") << header + "[小倒立]\t小\t0\t3\t\n" << 2;
    QTest::newRow("no strokes") << header + "[兴头]\t兴\t0\t0\t0\n" << 2;
    QTest::newRow("a radical twice") << header + "[兴头]\t兴\t0\t4\t0\n[兴头]\t兴\t0\t3\t0\n" << 3;
    QTest::newRow("the layout without turn") << QByteArray("radical\thost\tfirst\tcount\n") << 1;
}

void TestCharts::badStrokeTables() {
    QFETCH(QByteArray, table);
    QFETCH(int, line);
    QTemporaryDir dir;
    const QString path = WriteTemp(dir, "strokes.tsv", table);
    const QString fault = FaultOf([&] { StrokeGlyphs(path, STROKE_DATA); });
    QVERIFY2(fault.startsWith(Where(path, line)), qPrintable(fault));
}

void TestCharts::radicalChartDrawsEveryRadical() {
    const auto verses = LoadMnemonics(kChartData + "mnemonics.tsv");
    auto radicals = LoadRadicals(TYVAREL_SOURCE_DIR "/data/radicals.tsv");
    const StrokeGlyphs glyphs(kChartData + "radical_strokes.tsv", STROKE_DATA);
    // every radical of the table is drawn, the inverted 小 of I among them
    QImage chart;
    QCOMPARE(FaultOf([&] { chart = RenderRadicalChart(verses, radicals, glyphs); }), QString());
    QVERIFY(chart.width() >= 2700);
    // radicals with neither a glyph in the chart font nor strokes refuse the chart, all named
    // in the order of the keys on the chart
    radicals['I'].push_back(Radical{QStringLiteral("[没有这个字根]"), 0});
    radicals['Q'].push_back(Radical{QStringLiteral("[也没有]"), 0});
    const QString fault = FaultOf([&] { RenderRadicalChart(verses, radicals, glyphs); });
    QVERIFY2(fault.contains(QStringLiteral("Q [也没有], I [没有这个字根]")), qPrintable(fault));
}

void TestCharts::rtfEscape_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("ascii") << "Wubi 86" << QByteArray("Wubi 86");
    QTest::newRow("rtf specials") << "a\\b{c}" << QByteArray("a\\\\b\\{c\\}");
    QTest::newRow("below 32768") << QStringLiteral("五笔") << QByteArray("\\u20116?\\u31508?");
    QTest::newRow("above 32767 is negative") << QStringLiteral("龶") << QByteArray("\\u-24650?");
    QTest::newRow("outside the BMP")
        << QString::fromUcs4(U"\U00020087") << QByteArray("\\u-10176?\\u-9081?");
    QTest::newRow("tab and newline") << "a\tb\nc" << QByteArray("a\\tab bc");
    QTest::newRow("latin-1") << QStringLiteral("é") << QByteArray("\\u233?");
}

void TestCharts::rtfEscape() {
    QFETCH(QString, text);
    QFETCH(QByteArray, rtf);
    QCOMPARE(RtfEscape(text), rtf);
}

void TestCharts::chartsDecodeAtSize_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("keyboard") << QStringLiteral("标准键盘键位图.jpg");
    QTest::newRow("keypad") << QStringLiteral("数字键盘指法图.jpg");
    QTest::newRow("radicals") << QStringLiteral("五笔字根表86版.jpg");
}

void TestCharts::chartsDecodeAtSize() {
    QFETCH(QString, name);
    QImageReader reader(TYVAREL_PROGRAM_DIR + name);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QVERIFY(image.width() >= 1600);
    QVERIFY(image.height() >= 900 && image.height() < image.width());
    // Not a blank page: the title band holds dark ink.
    int dark = 0;
    for (int x = 0; x < image.width(); x += 2) dark += qGray(image.pixel(x, 80)) < 100;
    QVERIFY(dark > 20);
}

void TestCharts::guideIsRtfWithHeadings() {
    QFile file(TYVAREL_PROGRAM_DIR + QStringLiteral("五笔字型简述.doc"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936"));
    QVERIFY(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 0x80; }));
    QCOMPARE(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}"));
    QVERIFY(rtf.contains("\\trowd") && rtf.contains("\\cell") && rtf.contains("\\row"));
    const QString text = RtfText(rtf);
    for (const char* heading : {"五笔字型简述", "五种基本笔画", "五个区与二十五个键", "字根",
                                "取大优先", "能散不连", "末笔字型交叉识别码", "键名字", "成字字根",
                                "一级简码", "三级简码", "词组", "Z 学习键", "用本软件练习的建议"}) {
        QVERIFY2(text.contains(QString::fromUtf8(heading)), heading);
    }
    QVERIFY(text.size() > 3000);  // a guide of a few pages, not a stub
}

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"

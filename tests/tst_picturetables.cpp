// The picture tool's tables: the layouts it takes, and the faults it refuses
// with the file and line instead of drawing from a part of a table.
#include <QTemporaryDir>
#include <QtTest>

#include "chardata/picturenumbers.h"
#include "tables.h"
#include "tooltest.h"

using namespace tyvarel::pictool;

class TestPictureTables : public QObject {
    Q_OBJECT
private slots:
    void readsTheProjectTables();
    void refuses_data();
    void refuses();

private:
    QTemporaryDir dir_;
};

void TestPictureTables::readsTheProjectTables() {
    const QString data = QStringLiteral(TYVAREL_SOURCE_DIR "/data/");
    const std::vector<PictureEntry> common = ReadCommonTable(data + "wb.tsv");
    QCOMPARE(int(common.size()), tyvarel::kCommonCount);
    QCOMPARE(common[1].number, 2);
    QCOMPARE(common[1].ch, QStringLiteral("的"));
    QCOMPARE(common[1].code, QStringLiteral("rqyy"));  // the longest code
    const std::vector<PictureEntry> outside =
        ReadOutsideTable(data + "wb2.tsv", {{QStringLiteral("蒌"), QStringLiteral("aovf")}});
    QCOMPARE(int(outside.size()), tyvarel::kOutsideCount);
    QCOMPARE(outside.front().number, tyvarel::kFirstOutsidePicture);
    QCOMPARE(outside.front().code, QStringLiteral("aovf"));
    QCOMPARE(outside.back().number, tyvarel::kLastOutsidePicture);
    QVERIFY(ReadRadicalChars(data + "radicals.tsv").contains(QStringLiteral("王")));
    QVERIFY(ReadOverrides(data + "pictures/overrides.tsv").size() > 200);
    QCOMPARE(ReadCompositions(data + "pictures/compositions.tsv").value("齰").split, 0.42);
}

void TestPictureTables::refuses_data() {
    QTest::addColumn<QString>("table");  // which reader
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");  // of the fault; 0: the file as a whole
    QTest::newRow("research layout of the common table")
        << "common" << QByteArray("char\tset\trank\n的\tcommon\t1\n") << 1;
    QTest::newRow("record number out of step")
        << "common" << QByteArray("n\tchar\tcodes\n1\t的\tr rqyy\n3\t上\th\n") << 3;
    QTest::newRow("two characters in one row")
        << "common" << QByteArray("n\tchar\tcodes\n1\t的上\tr\n") << 2;
    QTest::newRow("plain list of outside characters") << "outside" << QByteArray("蒌\n") << 1;
    QTest::newRow("gap in the outside numbers")
        << "outside" << QByteArray("code\tchar\tpicno\nao\t蒌\t3001\n") << 2;
    QTest::newRow("picture number beyond the set")
        << "outside" << QByteArray("code\tchar\tpicno\nao\t蒌\t2437\n") << 2;
    QTest::newRow("radical key not a letter key")
        << "radicals"
        << QByteArray("key\tradical\tcodepoint\tin_file\tnote\n1\t王\tU+738B\tyes\t\n") << 2;
    QTest::newRow("override without a reason")
        << "overrides" << QByteArray("char\tcopies\treason\n我\t0 1-3\t\n") << 2;
    QTest::newRow("override of five copies")
        << "overrides" << QByteArray("char\tcopies\treason\n我\t0 1 2 3 4\tx\n") << 2;
    QTest::newRow("override twice")
        << "overrides" << QByteArray("char\tcopies\treason\n我\t0 1\tx\n我\t0 2\ty\n") << 3;
    QTest::newRow("header only in a comment")
        << "overrides" << QByteArray("# char\tcopies\treason\n我\t0 1\tx\n") << 2;
    QTest::newRow("split outside 0..1")
        << "compositions" << QByteArray("char\tleft\tright\tsplit\treason\n齰\t齿\t昔\t1.5\tx\n")
        << 2;
    QTest::newRow("missing table") << "radicals" << QByteArray() << 0;
}

void TestPictureTables::refuses() {
    QFETCH(QString, table);
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    const QString path = text.isEmpty() ? dir_.filePath("none.tsv") : WriteTableFile(dir_, text);
    const QString message = FaultOf([&] {
        if (table == "common") ReadCommonTable(path);
        if (table == "outside") ReadOutsideTable(path, {});
        if (table == "radicals") ReadRadicalChars(path);
        if (table == "overrides") ReadOverrides(path);
        if (table == "compositions") ReadCompositions(path);
    });
    QVERIFY2(message.startsWith(Where(path, line)), qPrintable(message));
}

QTEST_GUILESS_MAIN(TestPictureTables)
#include "tst_picturetables.moc"

// The tools' table reader: the layout every source table is held to, and the
// file and line it names for each kind of fault.
#include <QTemporaryDir>
#include <QtTest>

#include "common/table.h"
#include "tooltest.h"

using namespace tyvarel::tools;

class TestTables : public QObject {
    Q_OBJECT
private slots:
    void readsRowsWithTheirLines();
    void faults_data();
    void faults();
    void missingFile();

private:
    QString write(const QByteArray& text) { return WriteTableFile(dir_, text); }
    QTemporaryDir dir_;
};

void TestTables::readsRowsWithTheirLines() {
    const QString path = write("# what the table is\n# units\na\tb\n1\t\xe7\x8e\x8b\n\t\n3\t4");
    const std::vector<TableRow> rows = ReadTable(path, {"a", "b"});
    QCOMPARE(rows.size(), size_t(3));
    QCOMPARE(rows[0].line, 4);
    QCOMPARE(rows[0].cells, (QStringList{"1", QStringLiteral("王")}));
    QCOMPARE(rows[1].cells, (QStringList{"", ""}));  // empty cells are cells
    QCOMPARE(rows[2].line, 6);                       // no newline after the last row
    QCOMPARE(rows[2][1], QStringLiteral("4"));
    QVERIFY(ReadTable(write("a\tb\n"), {"a", "b"}).empty());
}

void TestTables::faults_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");  // 0: the file as a whole
    QTest::addColumn<QString>("says");
    QTest::newRow("other header") << QByteArray("a\tc\n1\t2\n") << 1 << "header";
    QTest::newRow("header with an extra column")
        << QByteArray("a\tb\tc\n1\t2\t3\n") << 1 << "header";
    QTest::newRow("header only in a comment") << QByteArray("# a\tb\n1\t2\n") << 2 << "header";
    QTest::newRow("row too short") << QByteArray("a\tb\n1\t2\n3\n") << 3 << "1 cells";
    QTest::newRow("row too long") << QByteArray("a\tb\n1\t2\t3\n") << 2 << "3 cells";
    QTest::newRow("empty line") << QByteArray("a\tb\n1\t2\n\n3\t4\n") << 3 << "empty line";
    QTest::newRow("trailing empty line") << QByteArray("a\tb\n1\t2\n\n") << 3 << "empty line";
    QTest::newRow("comment among rows") << QByteArray("a\tb\n1\t2\n# x\n") << 3 << "comment";
    QTest::newRow("carriage return") << QByteArray("a\tb\r\n1\t2\r\n") << 1 << "carriage return";
    QTest::newRow("not UTF-8") << QByteArray("a\tb\n1\t2\n3\t\xcd\xf5\n") << 3 << "UTF-8";
    QTest::newRow("empty file") << QByteArray() << 0 << "no header";
    QTest::newRow("comments only") << QByteArray("# a\n") << 0 << "no header";
}

void TestTables::faults() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, says);
    const QString path = write(text);
    const QString message = FaultOf([&] { ReadTable(path, {"a", "b"}); });
    QVERIFY2(message.startsWith(Where(path, line)) && message.contains(says), qPrintable(message));
}

void TestTables::missingFile() {
    const QString path = dir_.filePath("none.tsv");
    QCOMPARE(FaultOf([&] { ReadTable(path, {"a"}); }), path + ": cannot open");
}

QTEST_GUILESS_MAIN(TestTables)
#include "tst_tables.moc"

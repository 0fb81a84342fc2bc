// The data tool's byte layouts, padding and block boundaries, on a tiny fixture
// table set (tests/fixtures/data/tiny), and its refusal of tables it cannot write.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include "chardata/blockcipher.h"
#include "chardata/modes.h"
#include "tyvarel_config.h"

namespace {

const QString kFixture = QStringLiteral(TYVAREL_SOURCE_DIR "/tests/fixtures/data/tiny");

// Encodes with Qt's own GB18030 encoder, independently of the tool's iconv.
QByteArray Gb(const char* utf8) {
    QStringEncoder enc("GB18030");
    return enc.encode(QString::fromUtf8(utf8));
}

QByteArray Spaces(int n) { return QByteArray(n, ' '); }

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Deciphered(QByteArray bytes) {
    tyvarel::DecipherBytes(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                           tyvarel::config::kDataKey);
    return bytes;
}

int RunMkdata(const QString& dataDir, const QString& outDir, QString* stderrText = nullptr) {
    QProcess p;
    p.start(QStringLiteral(MKDATA_PATH), {dataDir, outDir});
    if (!p.waitForFinished(60000)) return -1;
    if (stderrText) *stderrText = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Copies the fixture into `dir`, then replaces one table's text.
void CopyFixture(const QString& dir, const QString& table, const QByteArray& text) {
    for (const QString& name : QDir(kFixture).entryList({"*.tsv"}, QDir::Files))
        QVERIFY(QFile::copy(kFixture + '/' + name, dir + '/' + name));
    if (table.isEmpty()) return;
    QFile f(dir + '/' + table);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// The bytes the tool writes from the fixture, file by file, padded as the
// program sees them.
struct Written {
    const char* file;
    bool enciphered;
    QByteArray plain;
};
QList<Written> FixtureFiles() {
    return {
        {"wb1.dat", false, Gb("一") + "G  " + Gb("地") + "F  "},
        {"wb2.dat", false,
         Gb("为") + "yl" + Spaces(4) + "1   " + Spaces(2) + Gb("蒌") + "ao" + Spaces(4) + "3000" +
             Spaces(2)},
        // 28 bytes padded to 32: four spaces that can never complete a second record.
        {"wb.dat", true,
         QByteArray("o   yl  yly ylyi") + Spaces(8) + Gb("为") + Spaces(2) + Spaces(4)},
        // Three radicals, the repeat of the first, and four bytes of padding.
        {"wbzg.dat", true,
         Gb("王") + "G  " + Gb("⺁") + "D  " + Gb("〢") + "J  " + Gb("王") + "G  " + Spaces(4)},
        // 32 bytes: already whole blocks, nothing added.
        {"py.dat", true,
         QByteArray("zhuang") + Spaces(6) + Gb("庄") + Spaces(2) + "lv" + Spaces(10) + Gb("绿") +
             Spaces(2)},
    };
}

}  // namespace

class TestMkdata : public QObject {
    Q_OBJECT
private slots:
    void fixtureCoversEveryMode();
    void writesLayouts_data();
    void writesLayouts();
    void radicalPaddingLeavesOnlyTheExtraRecordUndrawn();
    void listsTheFilesItWrote();
    void refusesTables_data();
    void refusesTables();

private:
    QTemporaryDir out_;
};

void TestMkdata::writesLayouts_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<QByteArray>("plain");  // padded content, as the program sees it
    for (const Written& w : FixtureFiles())
        QTest::newRow(w.file) << QString::fromLatin1(w.file) << w.enciphered << w.plain;
}

// Every mode with a file has its table in the fixture and its bytes above:
// a new mode fails here with what it still lacks.
void TestMkdata::fixtureCoversEveryMode() {
    const QList<Written> files = FixtureFiles();
    QStringList missing;
    for (const int m : tyvarel::kLoadOrder) {
        const tyvarel::Mode& mode = tyvarel::kModes[m];
        if (!QFile::exists(kFixture + '/' + mode.source.file))
            missing << kFixture + '/' + mode.source.file;
        if (std::none_of(files.begin(), files.end(),
                         [&](const Written& w) { return qstrcmp(w.file, mode.dataFile) == 0; }))
            missing << QStringLiteral("the bytes of %1 in FixtureFiles").arg(mode.dataFile);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join("; ")));
}

void TestMkdata::writesLayouts() {
    QFETCH(QString, file);
    QFETCH(bool, enciphered);
    QFETCH(QByteArray, plain);
    QVERIFY(out_.isValid());
    if (!QFile::exists(out_.filePath(file))) QCOMPARE(RunMkdata(kFixture, out_.path()), 0);
    const QByteArray bytes = ReadAll(out_.filePath(file));
    if (enciphered) {
        QCOMPARE(bytes.size() % 8, 0);
        QVERIFY(bytes != plain);  // really enciphered, not copied
        QCOMPARE(Deciphered(bytes), plain);
    } else {
        QCOMPARE(bytes, plain);
    }
}

void TestMkdata::radicalPaddingLeavesOnlyTheExtraRecordUndrawn() {
    QTemporaryDir dir;
    CopyFixture(dir.path(), {}, {});
    QCOMPARE(RunMkdata(dir.path(), dir.path()), 0);
    const QByteArray plain = Deciphered(ReadAll(dir.filePath("wbzg.dat")));
    const int count = plain.size() / 5 - 1;  // what the program will draw from
    QCOMPARE(count, 3);
    QCOMPARE(plain.mid(count * 5, 5), plain.left(5));  // the undrawn one repeats the first
}

// The build installs the data files by the list the tool writes: it names
// every file written, and nothing else.
void TestMkdata::listsTheFilesItWrote() {
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral(MKDATA_PATH), {kFixture, dir.path(), dir.filePath("list")});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QStringList listed =
        QString::fromUtf8(ReadAll(dir.filePath("list"))).split('\n', Qt::SkipEmptyParts);
    listed.sort();
    const QStringList written = QDir(dir.path()).entryList({"*.dat"}, QDir::Files, QDir::Name);
    QCOMPARE(listed, written);
    QCOMPARE(written.size(), int(std::size(tyvarel::kLoadOrder)));
}

void TestMkdata::refusesTables_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");  // of the fault in the table; 0: no one line
    // Four radicals + the extra = 25 bytes; padding to 32 would add a sixth whole
    // record of spaces, which the program would draw as a blank radical.
    QTest::newRow("padding would form a record")
        << "radicals.tsv"
        << QByteArray(
               "key\tradical\tcodepoint\tin_file\tnote\nG\t王\t\tyes\t\nG\t五\t\tyes\t\n"
               "F\t土\t\tyes\t\nD\t大\t\tyes\t\n")
        << 0;
    QTest::newRow("four-byte character") << "py.tsv" << QByteArray("char\tpinyin\n𤭢\tci\n") << 2;
    QTest::newRow("ASCII in a character field")
        << "wb1.tsv" << QByteArray("key\tchar\nG\t一\nF\tg\n") << 3;
    QTest::newRow("code with z") << "wb.tsv" << QByteArray("n\tchar\tcodes\n1\t为\tzzz\n") << 2;
    QTest::newRow("five codes") << "wb.tsv"
                                << QByteArray("n\tchar\tcodes\n1\t为\to yl yly ylyi ylyy\n") << 2;
    QTest::newRow("record number out of step")
        << "wb.tsv" << QByteArray("n\tchar\tcodes\n2\t为\to\n") << 2;
    QTest::newRow("pinyin longer than its field")
        << "py.tsv" << QByteArray("char\tpinyin\n庄\tzhuangzhu\n") << 2;
    QTest::newRow("picture number not decimal")
        << "wb2.tsv" << QByteArray("code\tchar\tpicno\nyl\t为\t1x\n") << 2;
    QTest::newRow("wrong header") << "wb1.tsv" << QByteArray("key\tcharacter\nG\t一\n") << 1;
    QTest::newRow("short row") << "wb2.tsv" << QByteArray("code\tchar\tpicno\nyl\t为\n") << 2;
    QTest::newRow("in_file neither yes nor no")
        << "radicals.tsv" << QByteArray("key\tradical\tcodepoint\tin_file\tnote\nG\t王\t\tY\t\n")
        << 2;
}

void TestMkdata::refusesTables() {
    QFETCH(QString, table);
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QTemporaryDir in;
    QTemporaryDir out;
    CopyFixture(in.path(), table, text);
    QString message;
    QCOMPARE(RunMkdata(in.path(), out.path(), &message), 1);
    const QString where =
        line == 0 ? QString("tyvarel-mkdata: ")
                  : QString("tyvarel-mkdata: %1/%2:%3: ").arg(in.path(), table).arg(line);
    QVERIFY2(message.startsWith(where), qPrintable(message));
    for (const int mode : tyvarel::kLoadOrder)  // all or nothing
        QVERIFY(!QFile::exists(out.filePath(tyvarel::kModes[mode].dataFile)));
}

QTEST_GUILESS_MAIN(TestMkdata)
#include "tst_mkdata.moc"

// The committed tables in data/ are exactly what the import tool makes from the
// installed packages: a hand edit outside overrides.tsv, a stale table after a
// package update, or an import that is not deterministic all fail here.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kData = QStringLiteral(TYVAREL_SOURCE_DIR "/data/");

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tablesMatchAFreshImport_data();
    void tablesMatchAFreshImport();
    void aFaultWritesNoTable();

private:
    QTemporaryDir dir_;
};

void TestImport::initTestCase() {
    QVERIFY(dir_.isValid());
    // The two hand-written inputs; radicals.tsv is also rewritten by the import.
    for (const char* name : {"overrides.tsv", "radicals.tsv"})
        QVERIFY(QFile::copy(kData + name, dir_.filePath(name)));
    QProcess p;
    p.start(QStringLiteral(IMPORT_PATH), {dir_.path()});
    QVERIFY(p.waitForFinished(120000));
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
             p.readAllStandardError().constData());
}

void TestImport::tablesMatchAFreshImport_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"wb.tsv", "wb1.tsv", "wb2.tsv", "radicals.tsv", "py.tsv"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestImport::tablesMatchAFreshImport() {
    QFETCH(QString, name);
    const QByteArray fresh = ReadAll(dir_.filePath(name));
    QVERIFY(!fresh.isEmpty());
    QVERIFY2(fresh == ReadAll(kData + name),
             qPrintable(name + " differs from a fresh import; run target tyvarel_import_tables"));
}

void TestImport::aFaultWritesNoTable() {
    // A decision no table asks for is found after every table is built: the
    // import stops with its name and leaves the folder as it was.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile::copy(kData + "radicals.tsv", dir.filePath("radicals.tsv")));
    QFile overrides(dir.filePath("overrides.tsv"));
    QVERIFY(overrides.open(QIODevice::WriteOnly));
    overrides.write(ReadAll(kData + "overrides.tsv") +
                    "py\t\xe9\xbe\x98\tpinyin\tx\tnot asked for\n");
    overrides.close();
    QProcess p;
    p.start(QStringLiteral(IMPORT_PATH), {dir.path()});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(p.readAllStandardError().contains("overrides no table asked for"));
    QCOMPARE(QDir(dir.path()).entryList({"*.tsv"}), (QStringList{"overrides.tsv", "radicals.tsv"}));
}

QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"

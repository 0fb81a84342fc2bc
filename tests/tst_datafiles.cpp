// The five data files as built beside the program: deciphered with the build's
// key and checked record by record against their layouts and the source tables.
#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QtTest>

#include "chardata/blockcipher.h"
#include "chardata/picturenumbers.h"
#include "common/sourcetables.h"
#include "common/table.h"
#include "tyvarel_config.h"

using namespace tyvarel::tools;
using tyvarel::kCommonCount;
using tyvarel::kFirstOutsidePicture;
using tyvarel::kOutsideCount;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Built(const char* name) { return ReadAll(QStringLiteral(TYVAREL_PROGRAM_DIR) + name); }

QByteArray Deciphered(const char* name) {
    QByteArray bytes = Built(name);
    if (bytes.size() % 8 != 0) return {};  // an enciphered file is whole blocks
    tyvarel::DecipherBytes(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                           tyvarel::config::kDataKey);
    return bytes;
}

// The cells of the rows of a source table in data/, read as the tools read it.
QList<QStringList> Table(const char* name, const QStringList& header) {
    QList<QStringList> rows;
    for (const TableRow& row :
         ReadTable(QStringLiteral(TYVAREL_SOURCE_DIR "/data/") + name, header))
        rows.append(row.cells);
    return rows;
}

// The character of two GB18030 bytes; empty unless they decode to one real
// (not private-use) character.
QString Char2(const QByteArray& bytes) {
    QStringDecoder dec("GB18030");
    const QString s = dec.decode(bytes);
    if (dec.hasError() || s.toUcs4().size() != 1) return {};
    return s.toUcs4().at(0) >= 0xE000 && s.toUcs4().at(0) <= 0xF8FF ? QString() : s;
}

bool IsSpaces(const QByteArray& b) { return b.count(' ') == b.size(); }

// A field of `width` bytes: `minLen`..width letters of [first, last], then spaces.
bool IsLetterField(const QByteArray& f, int minLen, char first, char last) {
    const QByteArray word = f.trimmed();
    if (word.size() < minLen || !f.startsWith(word) || !IsSpaces(f.mid(word.size()))) return false;
    return std::all_of(word.begin(), word.end(), [&](char c) { return c >= first && c <= last; });
}

const QByteArray kKeyOrder = "GFDSAHJKLMTREWQYUIOPNBVCX";

}  // namespace

class TestDataFiles : public QObject {
    Q_OBJECT
private slots:
    void counts_data();
    void counts();
    void commonRecords();
    void level1Records();
    void level2Records();
    void radicalRecords();
    void pinyinRecords();
};

void TestDataFiles::counts_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("recordSize");
    QTest::addColumn<int>("count");  // as the program computes it
    QTest::addColumn<int>("expected");

    int inFile = 0;
    for (const QStringList& row : Table("radicals.tsv", kRadicalsHeader))
        inFile += row.value(3) == "yes";
    const QByteArray wbzg = Deciphered("wbzg.dat");
    QTest::newRow("wb1") << Built("wb1.dat") << 5 << int(Built("wb1.dat").size() / 5) << 25;
    QTest::newRow("wb2") << Built("wb2.dat") << 14 << int(Built("wb2.dat").size() / 14) << 616;
    QTest::newRow("wb") << Deciphered("wb.dat") << 28 << int(Deciphered("wb.dat").size() / 28)
                        << kCommonCount;
    QTest::newRow("wbzg") << wbzg << 5 << int(wbzg.size() / 5 - 1) << inFile;
    QTest::newRow("py") << Deciphered("py.dat") << 16 << int(Deciphered("py.dat").size() / 16)
                        << 3500;
}

void TestDataFiles::counts() {
    QFETCH(QByteArray, content);
    QFETCH(int, recordSize);
    QFETCH(int, count);
    QFETCH(int, expected);
    QVERIFY(!content.isEmpty());
    QCOMPARE(count, expected);
    // Whatever follows the whole records is padding of spaces, never a record.
    const int whole = int(content.size() / recordSize);
    QVERIFY(IsSpaces(content.mid(whole * recordSize)));
}

void TestDataFiles::commonRecords() {
    const QByteArray wb = Deciphered("wb.dat");
    const QList<QStringList> table = Table("wb.tsv", kWbHeader);
    QCOMPARE(table.size(), kCommonCount);
    QSet<QString> seen;
    for (int i = 0; i < table.size(); ++i) {
        const QByteArray rec = wb.mid(i * 28, 28);
        QStringList codes;
        for (int c = 0; c < 4; ++c) {
            const QByteArray field = rec.mid(c * 4, 4);
            if (IsSpaces(field)) continue;
            QVERIFY2(codes.size() == c, "a code after an empty code field");
            QVERIFY2(IsLetterField(field, 1, 'a', 'y'), rec.constData());
            codes.append(QString::fromLatin1(field.trimmed()));
        }
        QVERIFY(!codes.isEmpty());
        QVERIFY(IsSpaces(rec.mid(16, 8)) && IsSpaces(rec.mid(26, 2)));
        const QString ch = Char2(rec.mid(24, 2));
        QVERIFY2(!ch.isEmpty(), qPrintable(QString::number(i + 1)));
        QVERIFY(!seen.contains(ch));
        seen.insert(ch);
        QCOMPARE(table[i], (QStringList{QString::number(i + 1), ch, codes.join(' ')}));
    }
}

void TestDataFiles::level1Records() {
    const QByteArray wb1 = Built("wb1.dat");
    const QList<QStringList> table = Table("wb1.tsv", kWb1Header);
    QCOMPARE(table.size(), 25);
    for (int i = 0; i < table.size(); ++i) {
        const QByteArray rec = wb1.mid(i * 5, 5);
        QCOMPARE(rec.at(2), kKeyOrder.at(i));
        QVERIFY(IsSpaces(rec.mid(3, 2)));
        QCOMPARE(table[i], (QStringList{QString(QChar(rec.at(2))), Char2(rec.left(2))}));
    }
}

void TestDataFiles::level2Records() {
    const QByteArray wb2 = Built("wb2.dat");
    const QByteArray wb = Deciphered("wb.dat");
    const QList<QStringList> table = Table("wb2.tsv", kWb2Header);
    QCOMPARE(table.size(), 616);
    QList<int> outside;
    QByteArray lastCode;
    for (int i = 0; i < table.size(); ++i) {
        const QByteArray rec = wb2.mid(i * 14, 14);
        const QByteArray code = rec.mid(2, 2);
        QVERIFY2(IsLetterField(code, 2, 'a', 'y') && code > lastCode, code.constData());
        lastCode = code;
        QVERIFY(IsSpaces(rec.mid(4, 4)) && IsSpaces(rec.mid(12, 2)));
        QVERIFY(IsLetterField(rec.mid(8, 4), 1, '0', '9'));
        const int picno = rec.mid(8, 4).trimmed().toInt();
        QCOMPARE(table[i], (QStringList{code, Char2(rec.left(2)), QString::number(picno)}));
        if (picno >= kFirstOutsidePicture) {
            outside.append(picno);
            for (int r = 0; r < wb.size() / 28; ++r) QVERIFY(wb.mid(r * 28 + 24, 2) != rec.left(2));
        } else {
            // Picture n is record n of wb.dat: the same character, which has this code.
            QVERIFY(picno >= 1 && picno <= wb.size() / 28);
            const QByteArray target = wb.mid((picno - 1) * 28, 28);
            QCOMPARE(target.mid(24, 2), rec.left(2));
            bool hasCode = false;
            for (int c = 0; c < 4; ++c) hasCode |= target.mid(c * 4, 4) == code + "  ";
            QVERIFY2(hasCode, code.constData());
        }
    }
    QCOMPARE(outside.size(), kOutsideCount);
    for (int k = 0; k < outside.size(); ++k) QCOMPARE(outside[k], kFirstOutsidePicture + k);
}

void TestDataFiles::radicalRecords() {
    const QByteArray wbzg = Deciphered("wbzg.dat");
    QList<QStringList> inFile;
    for (const QStringList& row : Table("radicals.tsv", kRadicalsHeader))
        if (row.value(3) == "yes") inFile.append(row);
    const int count = int(wbzg.size() / 5 - 1);
    QCOMPARE(count, inFile.size());
    QSet<QByteArray> drawable;
    int lastKey = 0;
    for (int i = 0; i < count; ++i) {
        const QByteArray rec = wbzg.mid(i * 5, 5);
        const int key = int(kKeyOrder.indexOf(rec.at(2)));
        QVERIFY2(key >= lastKey, "radicals out of key order");
        lastKey = key;
        QVERIFY(IsSpaces(rec.mid(3, 2)));
        QVERIFY2(!drawable.contains(rec.left(2)), "a radical twice");
        drawable.insert(rec.left(2));
        QCOMPARE((QStringList{QString(QChar(rec.at(2))), Char2(rec.left(2))}), inFile[i].mid(0, 2));
    }
    // The record the program never draws is the repeat of the first radical.
    QCOMPARE(wbzg.mid(count * 5, 5), wbzg.left(5));
}

void TestDataFiles::pinyinRecords() {
    const QByteArray py = Deciphered("py.dat");
    const QList<QStringList> table = Table("py.tsv", kPyHeader);
    QCOMPARE(table.size(), 3500);
    QSet<QString> seen;
    for (int i = 0; i < table.size(); ++i) {
        const QByteArray rec = py.mid(i * 16, 16);
        QVERIFY2(IsLetterField(rec.left(8), 1, 'a', 'z'), rec.constData());
        QVERIFY(IsSpaces(rec.mid(8, 4)) && IsSpaces(rec.mid(14, 2)));
        const QString ch = Char2(rec.mid(12, 2));
        QVERIFY(!ch.isEmpty() && !seen.contains(ch));
        seen.insert(ch);
        QCOMPARE(table[i], (QStringList{ch, QString::fromLatin1(rec.left(8).trimmed())}));
    }
}

QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_datafiles.moc"

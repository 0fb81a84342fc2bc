// Cross-check of the Wubi codes in data/ against an independent Wubi 86 table,
// the haifeng86 table of ibus-table-wubi. Every difference must be listed, with
// its reason, in data/haifeng_differences.tsv; a listed difference that no
// longer occurs is stale and fails too.
#include <sqlite3.h>

#include <QMap>
#include <QSet>
#include <QtTest>

#include "chardata/picturenumbers.h"
#include "common/sourcetables.h"
#include "common/table.h"

using tyvarel::tools::TableRow;

namespace {

const char kHaifeng[] = HAIFENG_TABLE;

std::vector<TableRow> Table(const char* name, const QStringList& header) {
    return tyvarel::tools::ReadTable(QStringLiteral(TYVAREL_SOURCE_DIR "/data/") + name, header);
}

// Codes sorted as the tables write them: shorter first, then alphabetically.
QString Joined(QSet<QString> codes) {
    QStringList list(codes.begin(), codes.end());
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return list.join(' ');
}

// Single-character codes of the haifeng table, z codes left out.
QMap<QString, QSet<QString>> HaifengCodes() {
    QMap<QString, QSet<QString>> codes;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(kHaifeng, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return codes;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT tabkeys, phrase FROM phrases", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const QString code =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        if (text.toUcs4().size() == 1 && !code.startsWith('z')) codes[text].insert(code);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return codes;
}

}  // namespace

class TestHaifeng : public QObject {
    Q_OBJECT
private slots:
    void everyDifferenceIsAccepted();
};

void TestHaifeng::everyDifferenceIsAccepted() {
    const QMap<QString, QSet<QString>> haifeng = HaifengCodes();
    QVERIFY2(!haifeng.isEmpty(), kHaifeng);
    // ours: every code of a common character; for a level-2 character outside
    // the common table, its level-2 code, compared with haifeng's two-letter codes.
    QMap<QString, QSet<QString>> ours;
    QSet<QString> outside;
    for (const TableRow& row : Table("wb.tsv", tyvarel::tools::kWbHeader)) {
        const QStringList codes = row[2].split(' ');
        ours[row[1]] = QSet<QString>(codes.begin(), codes.end());
    }
    QCOMPARE(ours.size(), tyvarel::kCommonCount);
    for (const TableRow& row : Table("wb2.tsv", tyvarel::tools::kWb2Header))
        if (!ours.contains(row[1])) {
            ours[row[1]] = {row[0]};
            outside.insert(row[1]);
        }
    QCOMPARE(outside.size(), tyvarel::kOutsideCount);

    QMap<QString, QString> accepted;  // char -> "ours\thaifeng"
    for (const TableRow& row :
         Table("haifeng_differences.tsv", tyvarel::tools::kHaifengDifferencesHeader)) {
        QVERIFY2(!row[3].trimmed().isEmpty(),
                 qPrintable(row.path + ':' + QString::number(row.line)));
        accepted.insert(row[0], row[1] + '\t' + row[2]);
    }
    QStringList unlisted;
    int agreeing = 0;
    for (auto it = ours.constBegin(); it != ours.constEnd(); ++it) {
        QSet<QString> theirs = haifeng.value(it.key());
        if (outside.contains(it.key()))
            theirs.removeIf([](const QString& c) { return c.size() != 2; });
        if (theirs == it.value()) {
            ++agreeing;
            continue;
        }
        const QString difference = Joined(it.value()) + '\t' + Joined(theirs);
        if (accepted.take(it.key()) != difference) unlisted.append(it.key() + ' ' + difference);
    }
    QVERIFY2(unlisted.isEmpty(), qPrintable("not accepted: " + unlisted.join("; ")));
    QVERIFY2(accepted.isEmpty(), qPrintable("stale: " + accepted.keys().join(' ')));
    qInfo("%d of %d characters agree with haifeng86", agreeing, int(ours.size()));
}

QTEST_GUILESS_MAIN(TestHaifeng)
#include "tst_haifeng.moc"

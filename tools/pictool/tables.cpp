#include "tables.h"

#include "chardata/picturenumbers.h"
#include "common/rimetable.h"
#include "common/sourcetables.h"
#include "common/table.h"

namespace tyvarel::pictool {

using tyvarel::tools::ReadTable;
using tyvarel::tools::TableRow;

namespace {

QString LongestCode(const QStringList& codes) {
    QString best;
    for (const QString& c : codes)
        if (c.size() > best.size() && !c.startsWith('z')) best = c;
    return best.toLower();
}

QString OneChar(const TableRow& row, int column) {
    if (!tyvarel::tools::IsOneCharacter(row[column]))
        row.fail(row[column] + " is not one character");
    return row[column];
}

}  // namespace

std::vector<PictureEntry> ReadCommonTable(const QString& path) {
    std::vector<PictureEntry> out;
    for (const TableRow& row : ReadTable(path, tyvarel::tools::kWbHeader)) {
        const int n = int(out.size()) + 1;
        if (row[0] != QString::number(n)) row.fail(QStringLiteral("n must be %1").arg(n));
        const QString code = LongestCode(row[2].split(' ', Qt::SkipEmptyParts));
        if (code.isEmpty()) row.fail("no code");
        out.push_back({n, OneChar(row, 1), code});
    }
    return out;
}

std::vector<PictureEntry> ReadOutsideTable(const QString& path,
                                           const QHash<QString, QString>& fullCodes) {
    std::vector<PictureEntry> out;
    for (const TableRow& row : ReadTable(path, tyvarel::tools::kWb2Header)) {
        bool ok = false;
        const int picno = row[2].toInt(&ok);
        if (!ok || !tyvarel::IsPictureNumber(picno)) row.fail(row[2] + " names no picture");
        if (picno < tyvarel::kFirstOutsidePicture) continue;
        const int expected = tyvarel::kFirstOutsidePicture + int(out.size());
        if (picno != expected) row.fail(QStringLiteral("picno must be %1").arg(expected));
        const QString ch = OneChar(row, 1);
        out.push_back({picno, ch, fullCodes.value(ch)});
    }
    return out;
}

QHash<QString, QString> ReadRimeFullCodes(const QString& path) {
    tyvarel::tools::RimeTable rime;
    rime.load(path);
    QHash<QString, QString> out;
    for (auto it = rime.chars().cbegin(); it != rime.chars().cend(); ++it)
        out.insert(it.key(), rime.fullCode(it.key()));
    return out;
}

QHash<QString, QChar> ReadRadicalChars(const QString& path) {
    QHash<QString, QChar> out;
    for (const TableRow& row : ReadTable(path, tyvarel::tools::kRadicalsHeader)) {
        if (row[0].size() != 1 || row[0][0] < 'A' || row[0][0] > 'Y')
            row.fail("key must be one of A..Y");
        if (tyvarel::tools::IsOneCharacter(row[1]) && !out.contains(row[1]))
            out.insert(row[1], row[0][0].toLower());
    }
    return out;
}

std::optional<std::vector<std::vector<int>>> ParseGroups(const QString& text) {
    std::vector<std::vector<int>> groups;
    for (QString g : text.split(' ', Qt::SkipEmptyParts)) {
        if (g.startsWith('~')) g.remove(0, 1);  // a loose copy (ReadLooseCopies)
        std::vector<int> strokes;
        for (const QString& item : g.split(',')) {
            const QStringList ab = item.split('-');
            bool ok1 = false, ok2 = true;
            const int a = ab[0].toInt(&ok1);
            const int b = ab.size() == 2 ? ab[1].toInt(&ok2) : a;
            if (!ok1 || !ok2 || ab.size() > 2 || a < 0 || b < a) return std::nullopt;
            for (int s = a; s <= b; ++s) strokes.push_back(s);
        }
        groups.push_back(strokes);
    }
    if (groups.empty()) return std::nullopt;
    return groups;
}

QHash<QString, std::vector<std::vector<int>>> ReadOverrides(const QString& path) {
    QHash<QString, std::vector<std::vector<int>>> out;
    for (const TableRow& row : ReadTable(path, {"char", "copies", "reason"})) {
        const auto groups = ParseGroups(row[1]);
        if (!groups || groups->size() > 4) row.fail("copies must be one to four stroke groups");
        if (row[2].trimmed().isEmpty()) row.fail("an override needs a reason");
        if (out.contains(row[0])) row.fail(row[0] + " is overridden twice");
        out.insert(OneChar(row, 0), *groups);
    }
    return out;
}

QHash<QString, QString> ReadOverrideReasons(const QString& path) {
    QHash<QString, QString> out;
    for (const TableRow& row : ReadTable(path, {"char", "copies", "reason"}))
        out.insert(row[0], row[2]);
    return out;
}

QHash<QString, std::vector<int>> ReadLooseCopies(const QString& path) {
    QHash<QString, std::vector<int>> out;
    for (const TableRow& row : ReadTable(path, {"char", "copies", "reason"})) {
        const QStringList copies = row[1].split(' ', Qt::SkipEmptyParts);
        for (int i = 0; i < copies.size(); ++i)
            if (copies[i].startsWith('~')) out[row[0]].push_back(i);
    }
    return out;
}

QHash<QString, MendedSplit> ReadMended(const QString& path) {
    QHash<QString, MendedSplit> out;
    for (const TableRow& row : ReadTable(path, {"char", "was", "now", "reason"})) {
        const auto was = ParseGroups(row[1]), now = ParseGroups(row[2]);
        if (!was || !now) row.fail("was and now must be stroke groups");
        if (row[3].trimmed().isEmpty()) row.fail("a mended split needs a reason");
        if (out.contains(row[0])) row.fail(row[0] + " is mended twice");
        out.insert(OneChar(row, 0), MendedSplit{*was, *now, row[3]});
    }
    return out;
}

QHash<QString, Composition> ReadCompositions(const QString& path) {
    QHash<QString, Composition> out;
    for (const TableRow& row : ReadTable(path, {"char", "left", "right", "split", "reason"})) {
        bool ok = false;
        const double split = row[3].toDouble(&ok);
        if (!ok || split <= 0 || split >= 1) row.fail("split must lie between 0 and 1");
        if (row[4].trimmed().isEmpty()) row.fail("a composition needs a reason");
        if (out.contains(row[0])) row.fail(row[0] + " is composed twice");
        out.insert(OneChar(row, 0), Composition{OneChar(row, 1), OneChar(row, 2), split});
    }
    return out;
}

}  // namespace tyvarel::pictool

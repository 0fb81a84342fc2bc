#include "tables.h"

#include <QFile>
#include <QTextStream>

namespace pictool {

namespace {

std::optional<QStringList> ReadLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QStringList lines;
    QTextStream in(&f);
    while (!in.atEnd()) lines.append(in.readLine());
    return lines;
}

QString LongestCode(const QStringList& codes) {
    QString best;
    for (const QString& c : codes)
        if (c.size() > best.size() && !c.startsWith('z')) best = c;
    return best.toLower();
}

bool IsOneChar(const QString& s) {
    return s.size() == 1 || (s.size() == 2 && s[0].isHighSurrogate());
}

}  // namespace

std::optional<std::vector<PictureEntry>> ReadCommonTable(const QString& path) {
    const std::optional<QStringList> lines = ReadLines(path);
    if (!lines || lines->isEmpty()) return std::nullopt;
    const bool research = lines->first().split('\t').value(2) == "rank";
    std::vector<PictureEntry> out;
    for (const QString& line : *lines) {
        const QStringList c = line.split('\t');
        bool ok = false;
        PictureEntry e;
        if (research && c.size() > 8 && c[1] == "common") {
            e = {c[2].toInt(&ok), c[0], LongestCode(c[8].split(','))};
        } else if (!research && c.size() >= 3) {
            e = {c[0].toInt(&ok), c[1], LongestCode(c[2].split(' ', Qt::SkipEmptyParts))};
        }
        if (ok && e.number > 0 && IsOneChar(e.ch) && !e.code.isEmpty()) out.push_back(e);
    }
    return out;
}

std::optional<std::vector<PictureEntry>> ReadOutsideTable(
    const QString& path, const QHash<QString, QString>& fullCodes) {
    const std::optional<QStringList> lines = ReadLines(path);
    if (!lines) return std::nullopt;
    std::vector<PictureEntry> out;
    for (const QString& line : *lines) {
        const QStringList c = line.split('\t');
        PictureEntry e;
        if (c.size() == 1 && IsOneChar(c[0].trimmed())) {
            e = {3000 + static_cast<int>(out.size()), c[0].trimmed(), {}};
        } else if (c.size() >= 3 && c[2].toInt() >= 3000) {
            e = {c[2].toInt(), c[1], {}};
        } else {
            continue;
        }
        e.code = fullCodes.value(e.ch);
        out.push_back(e);
    }
    return out;
}

QHash<QString, QString> ReadRimeFullCodes(const QString& path) {
    QHash<QString, QString> out;
    const std::optional<QStringList> lines = ReadLines(path);
    if (!lines) return out;
    bool body = false;
    for (const QString& line : *lines) {
        if (line == "...") body = true;
        if (!body || line.startsWith('#')) continue;
        const QStringList c = line.split('\t');
        if (c.size() < 2 || !IsOneChar(c[0]) || c[1].startsWith('z')) continue;
        if (c[1].size() > out.value(c[0]).size()) out.insert(c[0], c[1].toLower());
    }
    return out;
}

QHash<QString, QChar> ReadRadicalChars(const QString& path) {
    QHash<QString, QChar> out;
    const std::optional<QStringList> lines = ReadLines(path);
    if (!lines) return out;
    for (const QString& line : *lines) {
        const QStringList c = line.split('\t');
        if (c.size() < 2 || c[0].size() != 1 || !c[0][0].isLetter() || !IsOneChar(c[1])) continue;
        if (!out.contains(c[1])) out.insert(c[1], c[0][0].toLower());
    }
    return out;
}

std::optional<std::vector<std::vector<int>>> ParseGroups(const QString& text) {
    std::vector<std::vector<int>> groups;
    for (const QString& g : text.split(' ', Qt::SkipEmptyParts)) {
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

QHash<QString, std::vector<std::vector<int>>> ReadOverrides(const QString& path,
                                                            QStringList* problems) {
    QHash<QString, std::vector<std::vector<int>>> out;
    const std::optional<QStringList> lines = ReadLines(path);
    if (!lines) return out;
    for (const QString& line : *lines) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList c = line.split('\t');
        const auto groups = c.size() >= 3 ? ParseGroups(c[1]) : std::nullopt;
        if (!groups || groups->size() > 4 || c[2].trimmed().isEmpty()) {
            if (problems)
                problems->append("override unusable (needs groups and a reason): " + line);
            continue;
        }
        out.insert(c[0], *groups);
    }
    return out;
}

QHash<QString, Composition> ReadCompositions(const QString& path) {
    QHash<QString, Composition> out;
    const std::optional<QStringList> lines = ReadLines(path);
    if (!lines) return out;
    for (const QString& line : *lines) {
        const QStringList c = line.split('\t');
        if (line.startsWith('#') || c.size() < 4) continue;
        const double split = c[3].toDouble();
        if (split > 0 && split < 1) out.insert(c[0], Composition{c[1], c[2], split});
    }
    return out;
}

}  // namespace pictool

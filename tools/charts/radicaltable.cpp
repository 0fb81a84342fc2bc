#include "radicaltable.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace charts {
namespace {

// The radical's code point: from the codepoint column, else the name when it is one character.
char32_t CodepointOf(const QString& name, const QString& codepointField) {
    if (codepointField.startsWith("U+")) {
        bool ok = false;
        const uint value = codepointField.mid(2).toUInt(&ok, 16);
        if (ok) return value;
    }
    const QList<uint> ucs4 = name.toUcs4();
    if (ucs4.size() == 1 && !name.startsWith('[')) return ucs4.first();
    return 0;
}

}  // namespace

std::optional<std::map<QChar, std::vector<Radical>>> LoadRadicals(const QString& path,
                                                                  QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = path + ": cannot open";
        return std::nullopt;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    const QStringList header = in.readLine().split('\t');
    const qsizetype keyColumn = header.indexOf("key"), nameColumn = header.indexOf("radical");
    const qsizetype codeColumn = header.indexOf("codepoint");
    if (keyColumn < 0 || nameColumn < 0) {
        *error = path + ": no key or radical column";
        return std::nullopt;
    }
    std::map<QChar, std::vector<Radical>> radicals;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList f = line.split('\t');
        const QString key = f.value(keyColumn).trimmed(), name = f.value(nameColumn).trimmed();
        if (key.size() != 1 || !key[0].isLetter() || name.isEmpty()) continue;
        radicals[key[0].toUpper()].push_back(Radical{name, CodepointOf(name, f.value(codeColumn))});
    }
    return radicals;
}

}  // namespace charts

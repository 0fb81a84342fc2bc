#include "common/rimetable.h"

#include <QFile>
#include <QTextStream>

#include "common/toolerror.h"

namespace tyvarel::tools {

bool IsOneCharacter(const QString& text) {
    if (text.size() == 1) return !text[0].isSurrogate();
    return text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
}

void RimeTable::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) FailAt(path, 0, QStringLiteral("cannot open"));
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    bool body = false;
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (!body) {
            body = (line == QLatin1String("..."));
            continue;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() < 2) FailAt(path, lineNo, QStringLiteral("too few columns"));
        if (!IsOneCharacter(cols[0])) continue;  // phrases
        const qint64 weight = cols.size() > 2 ? cols[2].toLongLong() : 0;
        if (auto err = addEntry(cols[0], cols[1], weight, lineNo)) FailAt(path, lineNo, *err);
    }
    if (!body) FailAt(path, 0, QStringLiteral("no end of header (\"...\")"));
}

QString RimeTable::fullCode(const QString& ch) const {
    QString longest;
    if (const RimeChar* entry = find(ch))
        for (const QString& code : entry->codes)
            if (code.size() > longest.size()) longest = code;
    return longest;
}

std::optional<QString> RimeTable::addEntry(const QString& text, const QString& code, qint64 weight,
                                           int line) {
    if (code.isEmpty() || code.size() > 4) return QStringLiteral("bad code ") + code;
    for (QChar c : code)
        if (c < QLatin1Char('a') || c > QLatin1Char('z')) return QStringLiteral("bad code ") + code;
    if (code.startsWith(QLatin1Char('z'))) return std::nullopt;
    auto it = chars_.find(text);
    if (it == chars_.end()) {
        it = chars_.insert(text, RimeChar{});
        it->firstLine = line;
    }
    if (!it->codes.contains(code)) it->codes.append(code);
    it->weight = std::max(it->weight, weight);
    QHash<QString, QString>* level = code.size() == 1   ? &level1_
                                     : code.size() == 2 ? &level2_
                                                        : nullptr;
    if (level) {
        if (level->contains(code) && level->value(code) != text)
            return QStringLiteral("short code %1 taken twice").arg(code);
        level->insert(code, text);
    }
    return std::nullopt;
}

const RimeChar* RimeTable::find(const QString& ch) const {
    auto it = chars_.constFind(ch);
    return it == chars_.constEnd() ? nullptr : &*it;
}

}  // namespace tyvarel::tools

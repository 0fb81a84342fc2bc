#include "overrides.h"

#include <QFile>
#include <QTextStream>

namespace tyvarel::import {

std::optional<QString> Overrides::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("cannot open ") + path;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    const QString header = in.readLine();
    if (header != QLatin1String("table\tchar\tfield\tvalue\treason"))
        return path + QStringLiteral(": unexpected header");
    int lineNo = 1;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() != 5 || cols[4].trimmed().isEmpty())
            return QStringLiteral("%1:%2: needs five columns and a reason").arg(path).arg(lineNo);
        const QString key = cols.mid(0, 3).join(QLatin1Char('\t'));
        if (values_.contains(key))
            return QStringLiteral("%1:%2: decided twice").arg(path).arg(lineNo);
        values_.insert(key, cols[3]);
    }
    return std::nullopt;
}

std::optional<QString> Overrides::take(const QString& table, const QString& ch,
                                       const QString& field) {
    const QString key = table + QLatin1Char('\t') + ch + QLatin1Char('\t') + field;
    auto it = values_.constFind(key);
    if (it == values_.constEnd()) return std::nullopt;
    used_.insert(key);
    return *it;
}

QStringList Overrides::unused() const {
    QStringList out;
    for (auto it = values_.constBegin(); it != values_.constEnd(); ++it)
        if (!used_.contains(it.key())) out.append(it.key());
    return out;
}

}  // namespace tyvarel::import

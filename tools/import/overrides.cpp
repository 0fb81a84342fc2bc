#include "overrides.h"

#include "common/sourcetables.h"
#include "common/table.h"

namespace tyvarel::import {

void Overrides::load(const QString& path) {
    for (const tools::TableRow& row : tools::ReadTable(path, tools::kOverridesHeader)) {
        if (row[4].trimmed().isEmpty()) row.fail(QStringLiteral("a decision needs a reason"));
        const QString key = row.cells.mid(0, 3).join(QLatin1Char('\t'));
        if (values_.contains(key)) row.fail(QStringLiteral("decided twice"));
        values_.insert(key, row[3]);
    }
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

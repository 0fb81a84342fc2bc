#include "chartcheck.h"

#include <QSet>

#include "common/rimetable.h"
#include "common/sourcetables.h"
#include "common/table.h"

namespace tyvarel::pictool {

namespace {

bool CodedAsRadical(const QString& code, QChar key) {
    if (code.isEmpty() || code[0] != key) return false;
    if (code == QString(code.size(), key)) return true;  // a key name
    if (code == QString(2, key) + "ll") return true;     // a single stroke: 一 ggll
    for (int i = 1; i < code.size(); ++i)
        if (!QStringLiteral("ghtyn").contains(code[i])) return false;
    return true;
}

}  // namespace

QStringList ChartMisfits(const QString& shapesPath, const QString& radicalsPath,
                         const QHash<QString, QString>& codes) {
    using tyvarel::tools::ReadTable;
    QSet<QString> chart;  // "key radical"
    for (const auto& row : ReadTable(radicalsPath, tyvarel::tools::kRadicalsHeader))
        chart.insert(row[0].toLower() + ' ' + row[1]);
    QStringList out;
    for (const auto& row :
         ReadTable(shapesPath, {"key", "radical", "host", "strokes", "penalty", "reason"})) {
        const QString key = row[0].toLower(), name = row[1], reason = row[5];
        const QString formOf =
            reason.startsWith("form of ") ? reason.mid(8).section(':', 0, 0) : "";
        const QString stands = formOf.isEmpty() ? name : formOf;
        if (!chart.contains(key + ' ' + stands))
            out.append(
                QString("%1 on %2 is not on that key of the radical chart%3")
                    .arg(name, key, formOf.isEmpty() ? "" : " (its form of " + formOf + ")"));
        const QString code = codes.value(name);
        if (formOf.isEmpty() && !reason.startsWith("character as radical:") &&
            tyvarel::tools::IsOneCharacter(name) && !code.isEmpty() &&
            !CodedAsRadical(code, key.at(0)))
            out.append(QString("%1 on %2 is coded %3, not as a radical: it is split into radicals")
                           .arg(name, key, code));
    }
    return out;
}

}  // namespace tyvarel::pictool

// The hand decisions of data/overrides.tsv.
//
// Format: UTF-8, tab-separated, header "table char field value reason", one
// decision a line. `table` names the table it changes (py, wb), `char` the
// character, `field` the column (pinyin, codes), `value` the new value and
// `reason` why; a line without a reason is refused.
#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace tyvarel::import {

class Overrides {
public:
    // Reads the table at `path`. Throws ToolError at a row without a reason or
    // a decision made twice.
    void load(const QString& path);

    // The decided value of (table, char, field), if there is one; marks it used.
    std::optional<QString> take(const QString& table, const QString& ch, const QString& field);

    // Decisions that no table asked for: a stale line is an error, not a silent no-op.
    QStringList unused() const;

private:
    QMap<QString, QString> values_;  // key "table\tchar\tfield"
    QSet<QString> used_;
};

}  // namespace tyvarel::import

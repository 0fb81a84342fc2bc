// Selected fields of the Unihan database (unicode-data, Unihan_*.txt.bz2).
//
// Format of each file (bzip2-compressed UTF-8): lines "U+XXXX TAB field TAB
// value"; lines beginning with '#' and empty lines are comments.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace tyvarel::import {

class Unihan {
public:
    // Reads from the bzip2 file `path` the values of every field named in `fields`.
    // Throws ToolError on an unreadable file or a bad code point; fields already read are kept.
    void load(const QString& path, const QStringList& fields);

    // The value of `field` for the character `ch` (a QString of one code point), or empty.
    QString value(const QString& field, const QString& ch) const;

    // Every character that has `field`, with its value.
    QHash<QString, QString> field(const QString& name) const { return fields_.value(name); }

private:
    QHash<QString, QHash<QString, QString>> fields_;
};

}  // namespace tyvarel::import

// The radicals of each Wubi key, read from the radical table (UTF-8 TSV with a header line).
//
// The columns are found by name in the header: "key" (letter), "radical" (the radical as
// written: one character, or a bracketed description such as "[革字底]" for a shape that has no
// character of its own) and, if present, "codepoint" ("U+738B", empty for none). Other columns
// are ignored, so both the project's table and earlier drafts of it can be read.
#pragma once

#include <QChar>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace charts {

struct Radical {
    QString name;        // as written in the table
    char32_t codepoint;  // 0 when the radical has no character of its own
};

// Radicals per upper-case key letter, in table order. Fails (nullopt, reason in *error) when
// the file cannot be read or lacks the key or radical column.
std::optional<std::map<QChar, std::vector<Radical>>> LoadRadicals(const QString& path,
                                                                  QString* error);

}  // namespace charts

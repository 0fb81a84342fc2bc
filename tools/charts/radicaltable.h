// The radicals of each Wubi key, read from the project's radical table
// (data/radicals.tsv, header "key radical codepoint in_file note").
//
// "radical" is the radical as written: one character, or a bracketed
// description such as "[革字底]" for a shape that has no character of its
// own; "codepoint" is that character's "U+738B", empty for a description.
#pragma once

#include <QChar>
#include <QString>
#include <map>
#include <vector>

namespace tyvarel::charts {

struct Radical {
    QString name;        // as written in the table
    char32_t codepoint;  // 0 when the radical has no character of its own
};

// Radicals per upper-case key letter, in table order. Throws ToolError naming
// the file and line of a row whose key is not one of the 25 letter keys A..Y,
// or whose codepoint is not the radical's own ("U+..." for one character,
// empty for a [description]).
std::map<QChar, std::vector<Radical>> LoadRadicals(const QString& path);

}  // namespace tyvarel::charts

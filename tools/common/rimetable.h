// The Wubi 86 table of rime-data-wubi (wubi86.dict.yaml), single characters only.
//
// Format of the dictionary: a YAML header ending in a line "...", then one
// entry per line: text TAB code TAB weight [TAB stem]. A line beginning with
// '#' is commented out and ignored. Codes beginning with 'z' are the table's
// wildcard/lookup codes and are never used as practice answers.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace tyvarel::tools {

// One character's entries of the table.
struct RimeChar {
    QStringList codes;  // non-z codes in file order, lower case, no duplicates
    qint64 weight = 0;  // the highest weight of any of its non-z entries
    int firstLine = 0;  // line of its first entry; orders characters of equal weight
};

class RimeTable {
public:
    // Reads the dictionary at `path`. Throws ToolError naming the file and
    // line of a fault: no "..." line, a line of fewer than two cells, a code
    // that is not one to four letters, a short code held by two characters.
    void load(const QString& path);

    // The full code of a character: its longest code, the first of equals;
    // empty when the table has none.
    QString fullCode(const QString& ch) const;

    // The entry of a character (one Unicode character as a QString); nullptr when absent.
    const RimeChar* find(const QString& ch) const;

    // All characters of the table.
    const QHash<QString, RimeChar>& chars() const { return chars_; }

    // Character of each short code: key 'a'..'y' (level 1) and two-letter codes (level 2).
    const QHash<QString, QString>& level1() const { return level1_; }
    const QHash<QString, QString>& level2() const { return level2_; }

private:
    // A fault text, or nothing when the entry was taken.
    std::optional<QString> addEntry(const QString& text, const QString& code, qint64 weight,
                                    int line);

    QHash<QString, RimeChar> chars_;
    QHash<QString, QString> level1_;
    QHash<QString, QString> level2_;
};

// True when `text` is exactly one Unicode character (one code point).
bool IsOneCharacter(const QString& text);

}  // namespace tyvarel::tools

// A second opinion on the pictures' radicals: the components of a character
// by its origin, from a character-decomposition table independent of our stroke
// data and of the Wubi tables.
//
// Table format (one record per line; the file may be wrapped as a JavaScript
// module, `module.exports = \`…\`;`, around the first and last record):
//   <name>:<type>(<part>,<part>,…)
// name and parts are characters or decimal numbers (components with no
// character of their own); type is a letter code, with an optional "/…"
// suffix. A type starting with 'm' marks a variant form of its one part (礻
// of 示); a name may have several records.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tyvarel::pictool {

class ComponentTree {
public:
    // Reads the table; false when it cannot be opened or holds no record.
    bool load(const QString& path);

    // Every component of ch at any depth, ch itself and the variant forms of
    // each (both ways), characters only.
    QSet<QString> components(const QString& ch) const;

    // Whether radical (a character) is found among components(ch); a
    // bracketed description is never found.
    bool contains(const QString& ch, const QString& radical) const;

    // The parts of ch's first record, for reports ("礻 畐"); empty if none.
    QStringList parts(const QString& ch) const;

    // The type of ch's first record with its suffix ("a", "stl", "d/t");
    // empty if none.
    QString layout(const QString& ch) const { return layout_.value(ch); }

    int size() const { return static_cast<int>(parts_.size()); }

private:
    void collect(const QString& name, QSet<QString>* seen) const;

    QHash<QString, QStringList> parts_;     // name -> parts of all its records
    QHash<QString, QStringList> first_;     // name -> parts of its first record
    QHash<QString, QString> layout_;        // name -> type of its first record
    QHash<QString, QStringList> variants_;  // form -> forms it is a variant of, and back
};

}  // namespace tyvarel::pictool

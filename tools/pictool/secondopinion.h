// The report that holds each picture's radicals against the character's
// components by origin (ComponentTree): a list of candidates to look at, not a
// verdict. Wubi splits by shape, so most radicals missing from the tree are
// right (土 in 者, 七 in 民); a missing radical that has a look-alike on the
// same key is the first to look at.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "componenttree.h"

namespace tyvarel::pictool {

class SecondOpinion {
public:
    // tree must outlive the report.
    explicit SecondOpinion(const ComponentTree& tree) : tree_(tree) {}

    // Holds the radicals of one split (names: one per copy) against ch's tree.
    void add(int number, const QString& ch, const QString& code, const QString& method,
             const QStringList& names);
    // Writes the report: a summary, then one line per flagged picture.
    bool write(const QString& path) const;

    int checked() const { return checked_; }
    int flagged() const { return static_cast<int>(lines_.size()); }
    int lookAlikes() const { return lookAlikes_; }

    // Radicals that share their key and their strokes' kinds with another
    // arrangement of strokes (五 and 一 over 口, 土 and 士, 未 and 末).
    static bool hasLookAlike(const QString& radical);

private:
    const ComponentTree& tree_;
    QStringList lines_;
    int checked_ = 0;
    int lookAlikes_ = 0;
};

}  // namespace tyvarel::pictool

// Shape templates of the Wubi 86 radicals.
//
// Template table format (UTF-8 TSV, '#' starts a comment line):
//   key  radical  host  strokes  penalty  reason
// key: the radical's key letter (a-y, either case); radical: its name (a
// character or a bracketed description); host: a character whose stroke data
// holds the shape; strokes: "all", "first-last" (0-based, inclusive) or a
// comma list in rising order, in the host's writing order; penalty: cost added to every group
// matched to this radical; reason: free text for the reviewer.
#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "glyph.h"
#include "shapematch.h"
#include "strokemeet.h"

namespace tyvarel::pictool {

struct RadicalTemplate {
    QChar key;                  // lower-case key letter
    QString name;               // radical name as in the table
    QString host;               // character the shape comes from
    double penalty = 0;         // added per matched group
    std::vector<int> classes;   // stroke classes in writing order
    ShapeMatch::Strokes shape;  // normalised resampled medians
    std::vector<Meet> meets;    // how its strokes meet, pairs in Arrangement::ofGroup order
    std::vector<bool> firm;     // strokes whose meetings are held (Arrangement::firmStrokes)
    int size() const { return static_cast<int>(classes.size()); }
};

class RadicalCatalog {
public:
    // Reads the template table (header "key radical host strokes penalty
    // reason"; a fault of its layout throws ToolError with the file and line)
    // and the hosts' stroke data from strokeDir. Rows whose host is missing or
    // too short are skipped and listed in *problems (may be null).
    bool load(const QString& tablePath, const QString& strokeDir, QStringList* problems);

    const std::vector<RadicalTemplate>& all() const { return templates_; }
    // Indices into all() of the templates on key (lower case); empty if none.
    const std::vector<int>& onKey(QChar key) const;
    // Whether some template is named name.
    bool hasName(const QString& name) const;
    // One line for each name that templates of different stroke counts share
    // ("⺊: strokes 2 in ⺊, 4 in 虍; one name, one shape"): a name is one
    // radical, and the pictures' checks compare radicals by name, so a shape of
    // another size (the head of 虍, ナ with a dot) needs a name of its own.
    // Empty when every name is one shape.
    QStringList nameMisfits() const;

private:
    std::vector<RadicalTemplate> templates_;
    QHash<QChar, std::vector<int>> byKey_;
};

}  // namespace tyvarel::pictool

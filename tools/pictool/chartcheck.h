// The radical templates held against the Wubi 86 radical chart.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace tyvarel::pictool {

// Why rows of the template table (radical_shapes.tsv) are no Wubi 86 radical,
// one line each; empty when every row is one. A row's radical must stand on
// its key in the radical table (radicals.tsv), unless its reason starts with
// "form of R:", R a radical of the table on that key (a shape that only some
// characters write, such as the open box of 象). A radical that is one
// character coded in codes (character -> full code, lower case) must be coded
// as a radical is: its key repeated (王 gggg), a single stroke's key twice
// and ll (一 ggll), or its key and then the
// letters of its first, second and last strokes, each one of g h t y n (古
// dghg); a character coded otherwise is split into radicals itself (业 ogd is
// 业头 and 一), so it is none, unless its reason starts with "character as
// radical:" and says why.
QStringList ChartMisfits(const QString& shapesPath, const QString& radicalsPath,
                         const QHash<QString, QString>& codes);

}  // namespace tyvarel::pictool

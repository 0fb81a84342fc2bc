#include "strokeglyph.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>
#include <QTransform>

#include "common/table.h"

namespace tyvarel::charts {
namespace {

// Stroke data's y axis points up from a baseline at 900 of the 1024 box.
QPointF ToChart(double x, double y) { return QPointF(x, 900.0 - y); }

}  // namespace

StrokeGlyphs::StrokeGlyphs(const QString& tablePath, const QString& strokeDir)
    : strokeDir_(strokeDir) {
    for (const auto& row :
         tyvarel::tools::ReadTable(tablePath, {"radical", "host", "first", "count", "turn"})) {
        bool firstOk = false, countOk = false;
        const Slice slice{row[1], row[2].toInt(&firstOk), row[3].toInt(&countOk), row[4] == "180"};
        if (!firstOk || !countOk || slice.first < 0 || slice.count < 1)
            row.fail("first and count must be numbers, count at least 1");
        if (row[4] != "0" && row[4] != "180") row.fail("turn must be 0 or 180, not " + row[4]);
        if (!slices_.emplace(row[0], slice).second) row.fail("radical " + row[0] + " twice");
    }
}

QPainterPath StrokeGlyphs::parseStroke(const QString& svg) {
    const QStringList tokens = svg.split(' ', Qt::SkipEmptyParts);
    QPainterPath path;
    QChar command;
    auto number = [&](qsizetype i) { return tokens.value(i).toDouble(); };
    for (qsizetype i = 0; i < tokens.size();) {
        if (tokens[i][0].isLetter()) command = tokens[i++][0];
        if (command == 'M') {
            path.moveTo(ToChart(number(i), number(i + 1)));
            i += 2;
        } else if (command == 'L') {
            path.lineTo(ToChart(number(i), number(i + 1)));
            i += 2;
        } else if (command == 'Q') {
            path.quadTo(ToChart(number(i), number(i + 1)), ToChart(number(i + 2), number(i + 3)));
            i += 4;
        } else if (command == 'C') {
            path.cubicTo(ToChart(number(i), number(i + 1)), ToChart(number(i + 2), number(i + 3)),
                         ToChart(number(i + 4), number(i + 5)));
            i += 6;
        } else {  // Z, or anything this reader does not know: close and move on
            path.closeSubpath();
            if (command != 'Z') ++i;
        }
    }
    return path;
}

std::optional<QPainterPath> StrokeGlyphs::outline(const QString& radical) const {
    const auto it = slices_.find(radical);
    if (it == slices_.end()) return std::nullopt;
    QFile file(strokeDir_ + '/' + it->second.host + ".json");
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonArray strokes =
        QJsonDocument::fromJson(file.readAll()).object()["strokes"].toArray();
    if (it->second.first + it->second.count > strokes.size()) return std::nullopt;
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    for (int i = it->second.first; i < it->second.first + it->second.count; ++i) {
        outline.addPath(parseStroke(strokes[i].toString()));
    }
    if (it->second.upsideDown) {
        const QPointF c = outline.boundingRect().center();
        outline =
            QTransform().translate(c.x(), c.y()).rotate(180).translate(-c.x(), -c.y()).map(outline);
    }
    return outline;
}

}  // namespace tyvarel::charts

// Radical shapes drawn from stroke data, for radicals that have no character of their own or
// none in the chart font.
//
// radical_strokes.tsv: a table (tools/common/table.h) with header "radical host first count
// turn", one radical a line: the radical is strokes first … first+count−1 (0-based, writing
// order) of the host character's stroke data, turned by `turn` degrees (0 or 180: a shape
// written upside down, as the inverted 小 of the I key) about the centre of those strokes.
// Stroke data: one JSON file per character, "<char>.json", whose "strokes" array holds one SVG
// outline per stroke (absolute M L Q C Z commands) in a 1024 × 1024 box with y pointing up.
#pragma once

#include <QPainterPath>
#include <QString>
#include <map>
#include <optional>

namespace tyvarel::charts {

class StrokeGlyphs {
public:
    // `tablePath` is radical_strokes.tsv, `strokeDir` the folder of the per-character JSON
    // files. Throws ToolError naming the file and line of a row whose first or count is not a
    // number (count at least 1), whose turn is not 0 or 180, or that repeats a radical.
    StrokeGlyphs(const QString& tablePath, const QString& strokeDir);

    // The radical's outline in a 1024 × 1024 box, y pointing down, or nullopt when the table
    // has no slice for it or the host's stroke data is missing or too short.
    std::optional<QPainterPath> outline(const QString& radical) const;

    // An SVG outline (absolute M L Q C Z) in stroke-data coordinates flipped to y down.
    static QPainterPath parseStroke(const QString& svg);

private:
    struct Slice {
        QString host;
        int first = 0, count = 0;
        bool upsideDown = false;
    };
    std::map<QString, Slice> slices_;
    QString strokeDir_;
};

}  // namespace tyvarel::charts

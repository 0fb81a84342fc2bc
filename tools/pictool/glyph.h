// A character's strokes in writing order, as read from the stroke data.
//
// Stroke data format (one JSON file per character, named "<char>.json"):
//   {"strokes": ["M x y Q ... Z", ...], "medians": [[[x, y], ...], ...], ...}
// "strokes" holds one SVG outline path per stroke (commands M L Q C Z, absolute
// coordinates), "medians" one centre-line polyline per stroke. Both live in a
// 1024-unit em box with y pointing up and the baseline at y = -124; we flip
// them at load time into drawing coordinates with y pointing down (y' = 900 - y),
// so the em box becomes x 0..1024, y 0..1024.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <optional>
#include <vector>

namespace tyvarel::pictool {

struct Stroke {
    QPainterPath outline;         // filled shape of the stroke, drawing coordinates
    std::vector<QPointF> median;  // centre line from start to end, drawing coordinates
};

struct Glyph {
    std::vector<Stroke> strokes;  // writing order

    int size() const { return static_cast<int>(strokes.size()); }
    // Bounding box of the outlines of all strokes (empty glyph: null rect).
    QRectF bounds() const;
    // A copy with every outline and median mapped through t.
    Glyph transformed(const QTransform& t) const;
};

// Parses an SVG path made of absolute M, L, Q, C and Z commands. Unknown
// commands end the parse; what was read so far is kept.
QPainterPath ParseSvgPath(const QString& d);

// Reads "<dir>/<ch>.json". Returns nothing when the file is missing or is not
// well-formed stroke data (strokes and medians of different counts).
std::optional<Glyph> LoadGlyph(const QString& dir, const QString& ch);

}  // namespace tyvarel::pictool

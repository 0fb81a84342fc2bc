// The Wubi 86 radical chart: the 25 letter keys laid out as on the keyboard, each coloured by
// its zone, with its letter, zone-position code, key-name character, radicals and verse; Z is
// shown as the learning key.
#pragma once

#include <QChar>
#include <QImage>
#include <map>
#include <vector>

#include "radicaltable.h"
#include "strokeglyph.h"
#include "wubikeys.h"

namespace tyvarel::charts {

// Draws the chart, 2700 pixels wide. A radical is drawn from the chart font when the font has
// its character, else from `glyphs`. The key-name character is drawn large and not repeated.
// Throws ToolError naming the key and radical of every radical that neither can draw: a chart
// without one of the table's radicals is never written.
QImage RenderRadicalChart(const std::map<QChar, KeyVerse>& verses,
                          const std::map<QChar, std::vector<Radical>>& radicals,
                          const StrokeGlyphs& glyphs);

// Fill colour of a Wubi zone (1–5); light grey for the learning key (0).
QColor ZoneColour(int zone);

}  // namespace tyvarel::charts

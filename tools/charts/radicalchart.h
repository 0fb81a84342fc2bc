// The Wubi 86 radical chart: the 25 letter keys laid out as on the keyboard, each coloured by
// its zone, with its letter, zone-position code, key-name character, radicals and verse; Z is
// shown as the learning key.
#pragma once

#include <QChar>
#include <QImage>
#include <QStringList>
#include <map>
#include <vector>

#include "radicaltable.h"
#include "strokeglyph.h"
#include "wubikeys.h"

namespace tyvarel::charts {

// Draws the chart, 2700 pixels wide. A radical is drawn from the chart font when the font has
// its character, else from `glyphs`; one that neither can draw is left out and its key and
// name appended to *omitted. The key-name character is drawn large and not repeated.
QImage RenderRadicalChart(const std::map<QChar, KeyVerse>& verses,
                          const std::map<QChar, std::vector<Radical>>& radicals,
                          const StrokeGlyphs& glyphs, QStringList* omitted);

// Fill colour of a Wubi zone (1–5); light grey for the learning key (0).
QColor ZoneColour(int zone);

}  // namespace tyvarel::charts

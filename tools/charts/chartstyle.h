// The look shared by the three charts: page colours, fonts, title, key caps and legends.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <utility>
#include <vector>

#include "keylayout.h"

class QPainter;

namespace tyvarel::charts {

namespace style {
inline constexpr int kMargin = 60;        // page margin, pixels
inline constexpr int kTitleHeight = 150;  // band for title and subtitle
inline constexpr int kJpegQuality = 95;
}  // namespace style

// Sans-serif (黑体-like) or serif (宋体-like) CJK face at `pixelSize`, families set explicitly
// so the face never depends on the locale.
QFont SansFont(int pixelSize, bool bold = false);
QFont SerifFont(int pixelSize, bool bold = false);

// A white page of the given size with a thin frame, ready for drawing.
QImage NewPage(int width, int height);

// Title centred at the top of the page and a one-line subtitle under it.
void DrawTitle(QPainter& p, int pageWidth, const QString& title, const QString& subtitle);

// Fill colour of a finger's keys; light grey for Finger::None.
QColor FingerColour(Finger finger);

// A rounded key cap: `fill`, darker border, the main legend centred (or, with a second legend,
// main legend low and second legend high). Home keys get an underline; bump keys a raised bar.
void DrawKeyCap(QPainter& p, const QRectF& rect, const KeyCap& key, const QColor& fill,
                int legendPixels);

// A row of colour swatches with their names, starting at the top-left `origin`, wrapped to
// `width`. Returns the height used.
int DrawLegend(QPainter& p, QPointF origin, int width,
               const std::vector<std::pair<QColor, QString>>& entries);

// The fingers that occur in `keys`, in legend order, with their colours and names.
std::vector<std::pair<QColor, QString>> FingerLegend(const std::vector<KeyCap>& keys);

// Writes `image` as JPEG (quality style::kJpegQuality). False when it cannot be written.
bool SaveJpeg(const QImage& image, const QString& path);

}  // namespace tyvarel::charts

// Drawing of one decomposition picture and its four-colour form.
#pragma once

#include <QImage>
#include <vector>

#include "glyph.h"

namespace tyvarel::pictool {

// The four colours of every picture, by palette index.
enum PaletteIndex : uchar { kWhite = 0, kLightGrey = 1, kDarkGrey = 2, kBlack = 3 };
// Grey level of each palette index.
constexpr int kPaletteGrey[4] = {255, 192, 128, 0};

constexpr int kPictureHeight = 56;
constexpr int kCellWidth = 55;  // four cells fill the 220-pixel picture

// Draws glyph once per entry of copies, side by side from the left edge in
// cells of kCellWidth: in copy i the strokes listed in copies[i] are filled
// black, every other stroke is a grey outline. The result is an 8-bit image of
// (width × kPictureHeight) · scale pixels whose values are palette indices
// (0..3): scale 2 and 3 are the same picture drawn for screens of that pixel
// ratio, not an enlarged copy.
QImage DrawPicture(const Glyph& glyph, const std::vector<std::vector<int>>& copies, int width,
                   int scale = 1);

// Writes an image of palette indices as a GIF87a file: one image, no
// extension blocks, a four-entry global colour map. False on any I/O error.
bool WriteGif87a(const QImage& indices, const QString& path);

}  // namespace tyvarel::pictool

#include "picture.h"

#include <gif_lib.h>

#include <QPainter>
#include <algorithm>

namespace tyvarel::pictool {

namespace {

// Scale that maps the em box's usual ink height onto ~48 pixels; larger
// glyphs shrink to fit their cell.
constexpr double kScale = 48.0 / 860.0;
constexpr double kMaxInkW = kCellWidth - 3.0;
constexpr double kMaxInkH = kPictureHeight - 3.0;

QTransform CellTransform(const QRectF& ink, int cell) {
    double s = kScale;
    if (ink.width() * s > kMaxInkW) s = kMaxInkW / ink.width();
    if (ink.height() * s > kMaxInkH) s = kMaxInkH / ink.height();
    const double x = cell * kCellWidth + (kCellWidth - ink.width() * s) / 2 - ink.left() * s;
    const double y = (kPictureHeight - ink.height() * s) / 2 - ink.top() * s;
    return QTransform(s, 0, 0, s, x, y);
}

uchar NearestIndex(int grey) {
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (std::abs(kPaletteGrey[i] - grey) < std::abs(kPaletteGrey[best] - grey)) best = i;
    return static_cast<uchar>(best);
}

}  // namespace

QImage DrawPicture(const Glyph& glyph, const std::vector<std::vector<int>>& copies, int width,
                   int scale) {
    const int w = width * scale, h = kPictureHeight * scale;
    QImage canvas(w, h, QImage::Format_Grayscale8);
    canvas.fill(255);
    const QRectF ink = glyph.bounds();
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        for (size_t c = 0; c < copies.size(); ++c) {
            p.setTransform(CellTransform(ink, static_cast<int>(c)) *
                           QTransform::fromScale(scale, scale));
            const std::vector<int>& solid = copies[c];
            QPen pen(QColor(90, 90, 90));
            pen.setCosmetic(true);
            pen.setWidthF(0.9 * scale);
            for (int s = 0; s < glyph.size(); ++s) {
                if (std::find(solid.begin(), solid.end(), s) != solid.end()) continue;
                p.strokePath(glyph.strokes[s].outline, pen);
            }
            for (int s : solid)
                if (s >= 0 && s < glyph.size()) p.fillPath(glyph.strokes[s].outline, Qt::black);
        }
    }
    QImage out(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        const uchar* src = canvas.constScanLine(y);
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < w; ++x) dst[x] = NearestIndex(src[x]);
    }
    return out;
}

bool WriteGif87a(const QImage& indices, const QString& path) {
    int err = 0;
    GifFileType* gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &err);
    if (!gif) return false;
    EGifSetGifVersion(gif, false);
    GifColorType colours[4];
    for (int i = 0; i < 4; ++i) {
        const auto g = static_cast<GifByteType>(kPaletteGrey[i]);
        colours[i] = GifColorType{g, g, g};
    }
    ColorMapObject* map = GifMakeMapObject(4, colours);
    const int w = indices.width(), h = indices.height();
    bool ok = map && EGifPutScreenDesc(gif, w, h, 2, kWhite, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(w);
    for (int y = 0; ok && y < h; ++y) {
        const uchar* src = indices.constScanLine(y);
        std::copy(src, src + w, row.begin());
        ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
    }
    GifFreeMapObject(map);
    return EGifCloseFile(gif, &err) == GIF_OK && ok;
}

}  // namespace tyvarel::pictool

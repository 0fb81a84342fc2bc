#include "chartstyle.h"

#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <set>

namespace tyvarel::charts {
namespace {

const QColor kInk(0x22, 0x2B, 0x36);
const QColor kSubtleInk(0x5A, 0x64, 0x70);

QFont MakeFont(const QStringList& families, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace

QFont SansFont(int pixelSize, bool bold) {
    return MakeFont({"Noto Sans CJK SC", "SimHei", "黑体"}, pixelSize, bold);
}

QFont SerifFont(int pixelSize, bool bold) {
    return MakeFont({"Noto Serif CJK SC", "SimSun", "宋体"}, pixelSize, bold);
}

QImage NewPage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xFB, 0xFA, 0xF6));
    QPainter p(&image);
    p.setPen(QPen(QColor(0xC8, 0xC4, 0xBA), 3));
    p.drawRect(QRectF(12, 12, width - 24, height - 24));
    return image;
}

void DrawTitle(QPainter& p, int pageWidth, const QString& title, const QString& subtitle) {
    p.setPen(kInk);
    p.setFont(SansFont(58, true));
    p.drawText(QRectF(0, 34, pageWidth, 76), Qt::AlignCenter, title);
    p.setPen(kSubtleInk);
    p.setFont(SansFont(26));
    p.drawText(QRectF(0, 108, pageWidth, 36), Qt::AlignCenter, subtitle);
}

QColor FingerColour(Finger finger) {
    switch (finger) {
        case Finger::LeftLittle:
            return QColor(0xF4, 0xA6, 0xA6);
        case Finger::LeftRing:
            return QColor(0xF7, 0xC9, 0x8B);
        case Finger::LeftMiddle:
            return QColor(0xF3, 0xE3, 0x86);
        case Finger::LeftIndex:
            return QColor(0xA8, 0xDB, 0x9A);
        case Finger::RightIndex:
            return QColor(0x8F, 0xD3, 0xC9);
        case Finger::RightMiddle:
            return QColor(0x9C, 0xC2, 0xEE);
        case Finger::RightRing:
            return QColor(0xBD, 0xAE, 0xEA);
        case Finger::RightLittle:
            return QColor(0xE8, 0xAE, 0xD6);
        case Finger::Thumb:
            return QColor(0xD2, 0xC2, 0xA8);
        case Finger::None:
            break;
    }
    return QColor(0xDD, 0xDD, 0xDD);
}

void DrawKeyCap(QPainter& p, const QRectF& rect, const KeyCap& key, const QColor& fill,
                int legendPixels) {
    const QRectF cap = rect.adjusted(4, 4, -4, -4);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fill.darker(170), 2.5));
    p.setBrush(fill);
    p.drawRoundedRect(cap, 10, 10);
    p.setPen(QPen(fill.lighter(115), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(cap.adjusted(5, 5, -5, -5), 7, 7);

    const bool word =
        key.label.size() > 1 && key.label[0].isLetter() && key.label[0].unicode() < 128;
    p.setPen(kInk);
    p.setFont(SansFont(word ? legendPixels * 11 / 20 : legendPixels, !word));
    if (key.second.isEmpty()) {
        p.drawText(cap, Qt::AlignCenter, key.label);
    } else {
        p.drawText(cap.adjusted(0, cap.height() * 0.42, 0, 0), Qt::AlignCenter, key.label);
        p.setPen(kSubtleInk);
        p.setFont(SansFont(legendPixels * 3 / 5));
        p.drawText(cap.adjusted(0, 0, 0, -cap.height() * 0.45), Qt::AlignCenter, key.second);
    }
    if (key.mark == HomeMark::None) return;
    const QPointF centre(cap.center().x(), cap.bottom() - cap.height() * 0.14);
    const double half = key.mark == HomeMark::Bump ? cap.width() * 0.18 : cap.width() * 0.28;
    p.setPen(QPen(key.mark == HomeMark::Bump ? kInk : kSubtleInk,
                  key.mark == HomeMark::Bump ? 6 : 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre - QPointF(half, 0), centre + QPointF(half, 0));
}

int DrawLegend(QPainter& p, QPointF origin, int width,
               const std::vector<std::pair<QColor, QString>>& entries) {
    const QFont font = SansFont(28);
    const QFontMetrics metrics(font);
    const int swatch = 38, rowHeight = 56, gap = 44;
    double x = origin.x(), y = origin.y();
    p.setFont(font);
    for (const auto& [colour, name] : entries) {
        const int entryWidth = swatch + 14 + metrics.horizontalAdvance(name);
        if (x + entryWidth > origin.x() + width && x > origin.x()) {
            x = origin.x();
            y += rowHeight;
        }
        p.setPen(QPen(colour.darker(170), 2));
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(x, y + 4, swatch, swatch), 6, 6);
        p.setPen(kInk);
        p.drawText(QRectF(x + swatch + 14, y, entryWidth, swatch + 8), Qt::AlignVCenter, name);
        x += entryWidth + gap;
    }
    return int(y - origin.y()) + rowHeight;
}

std::vector<std::pair<QColor, QString>> FingerLegend(const std::vector<KeyCap>& keys) {
    std::set<Finger> used;
    for (const KeyCap& key : keys) {
        if (key.finger != Finger::None) used.insert(key.finger);
    }
    std::vector<std::pair<QColor, QString>> entries;
    for (Finger finger : used) entries.emplace_back(FingerColour(finger), FingerName(finger));
    return entries;
}

bool SaveJpeg(const QImage& image, const QString& path) {
    QImageWriter writer(path, "jpeg");
    writer.setQuality(style::kJpegQuality);
    writer.setOptimizedWrite(true);
    return writer.write(image);
}

}  // namespace tyvarel::charts

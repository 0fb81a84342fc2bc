#include "contactsheet.h"

#include <QPainter>

#include "picture.h"

namespace tyvarel::pictool {

namespace {
constexpr int kCellW = 236, kCellH = 76, kScale = 1;
constexpr int kRows = ContactSheet::kPerSheet / ContactSheet::kColumns;
}  // namespace

ContactSheet::ContactSheet()
    : page_(ContactSheet::kColumns * kCellW, kRows * kCellH, QImage::Format_RGB32) {
    page_.fill(QColor(235, 240, 250));
}

bool ContactSheet::add(const QImage& indices, int number, const QString& label) {
    if (count_ >= kPerSheet) return false;
    QImage grey(indices.size(), QImage::Format_RGB32);
    for (int y = 0; y < indices.height(); ++y)
        for (int x = 0; x < indices.width(); ++x) {
            const int g = kPaletteGrey[indices.constScanLine(y)[x] & 3];
            grey.setPixel(x, y, qRgb(g, g, g));
        }
    const int x = (count_ % kColumns) * kCellW + 8, y = (count_ / kColumns) * kCellH + 16;
    QPainter p(&page_);
    p.drawImage(QPoint(x, y), grey.scaled(grey.size() * kScale));
    QFont f;
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::darkBlue);
    p.drawText(QPoint(x, y - 4), QString::number(number) + "  " + label);
    ++count_;
    return true;
}

// Light compression: review pages are written at every build.
bool ContactSheet::save(const QString& path) const { return page_.save(path, "PNG", 90); }

}  // namespace tyvarel::pictool

#include "app/slotlabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>

namespace tyvarel {
namespace {

// Where the baseline sits in the em box of a CJK face (ideographs span the
// em from 12 % below the baseline to 88 % above it).
constexpr double kBaselineInEm = 0.88;

int EmPixels(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
}

}  // namespace

SlotLabel::SlotLabel(QWidget* parent) : QLabel(parent) {}

QSize SlotLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()), std::max(EmPixels(font()), rowPixels_)};
}

void SlotLabel::paintEvent(QPaintEvent*) {
    // A glyph this large misses the font engine's glyph cache and would be
    // filled from its outline at every paint: keep the drawn item instead.
    const QColor colour = palette().color(foregroundRole());
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("SlotLabel|%1|%2|%3|%4|%5|%6")
                            .arg(font().key(), colour.name(QColor::HexArgb))
                            .arg(ratio)
                            .arg(text())
                            .arg(width())
                            .arg(height());
    QPixmap item;
    if (!QPixmapCache::find(key, &item)) {
        item = QPixmap(size() * ratio);
        item.setDevicePixelRatio(ratio);
        item.fill(Qt::transparent);
        QPainter glyph(&item);
        glyph.setFont(font());
        glyph.setPen(colour);
        const int em = EmPixels(font());
        glyph.drawText(QPointF(0, (height() - em) / 2 + em * kBaselineInEm), text());
        glyph.end();
        QPixmapCache::insert(key, item);
    }
    QPainter(this).drawPixmap(0, 0, item);
}

}  // namespace tyvarel

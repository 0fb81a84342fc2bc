#include "slotlabel.h"

#include <QFontMetrics>
#include <QPainter>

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
    return {metrics.horizontalAdvance(text()), EmPixels(font())};
}

void SlotLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QPointF(0, EmPixels(font()) * kBaselineInEm), text());
}

}  // namespace tyvarel

#include "app/selectorbox.h"

#include <QEvent>
#include <QPainter>
#include <QRadioButton>

namespace tyvarel {
namespace {

constexpr int kTitleLeft = 7;     // from the frame's left line
constexpr int kTitlePadding = 1;  // on each side of the title's text

}  // namespace

SelectorBox::SelectorBox(QWidget* parent) : QGroupBox(parent) {}

QRect SelectorBox::titleRect() const {
    const QFontMetrics metrics(font());
    // One pixel above the box: the line's top row holds no ink of the face's
    // characters, its bottom row does, and the first row of items is close.
    return {kTitleLeft, -1, metrics.horizontalAdvance(title()) + 2 * kTitlePadding,
            metrics.height()};
}

int SelectorBox::frameTop() const { return (QFontMetrics(font()).height() - 1) / 2; }

void SelectorBox::arrangeItems() {
    const int line = QFontMetrics(font()).height();
    const int lastTop = height() - 1 - line;
    for (QRadioButton* item : findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        const int row = item->objectName().section(QLatin1Char('_'), 1).toInt() % kRows;
        item->setGeometry(item->x(), lastTop - (kRows - 1 - row) * kRowPitch, item->width(), line);
    }
}

void SelectorBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect title = titleRect();
    const int top = frameTop();
    painter.save();
    painter.setClipRegion(QRegion(rect()).subtracted(title));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(0, top, width() - 1, height() - 1 - top);
    painter.restore();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, this->title());
}

void SelectorBox::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) arrangeItems();
}

}  // namespace tyvarel

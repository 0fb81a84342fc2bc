#include "app/selectorbox.h"

#include <QEvent>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>

namespace tyvarel {
namespace {

constexpr int kTitleLeft = 7;     // from the frame's left line
constexpr int kTitlePadding = 1;  // on each side of the title's text
constexpr int kItemsLeft = 6;     // the left column, from the frame's left line

int IndexOf(const QWidget* item) { return item->objectName().section(QLatin1Char('_'), 1).toInt(); }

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

void SelectorBox::setItems(const QStringList& labels) {
    qDeleteAll(items());
    const int rows = std::max(kRows, static_cast<int>((labels.size() + 1) / 2));
    resize(width(), height() + (rows - kRows) * kRowPitch);
    // Two columns side by side, each as wide as half the frame's inside.
    const int columnWidth = (width() - 2 * kItemsLeft) / 2;
    for (int i = 0; i < labels.size(); ++i) {
        auto* item = new QRadioButton(labels[i], this);
        item->setObjectName(objectName() + QLatin1Char('_') + QString::number(i));
        item->setGeometry(kItemsLeft + i / rows * columnWidth, 0, columnWidth, kRowPitch);
    }
    arrangeItems();
}

QList<QRadioButton*> SelectorBox::items() const {
    QList<QRadioButton*> found = findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    std::sort(found.begin(), found.end(),
              [](const QWidget* a, const QWidget* b) { return IndexOf(a) < IndexOf(b); });
    return found;
}

int SelectorBox::rows() const {
    const int count =
        static_cast<int>(findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).size());
    return std::max(kRows, (count + 1) / 2);
}

void SelectorBox::arrangeItems() {
    const int line = QFontMetrics(font()).height();
    const int lastTop = height() - 1 - line;
    const int rowCount = rows();
    for (QRadioButton* item : findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        const int row = IndexOf(item) % rowCount;
        item->setGeometry(item->x(), lastTop - (rowCount - 1 - row) * kRowPitch, item->width(),
                          line);
    }
}

void SelectorBox::keepOneTabStop() {
    if (!followsToggles_) {
        followsToggles_ = true;
        for (QRadioButton* item : items())
            connect(item, &QAbstractButton::toggled, this, [this] { placeTabStop(); });
    }
    placeTabStop();
}

void SelectorBox::placeTabStop() {
    const QList<QRadioButton*> all = items();
    const auto checked =
        std::find_if(all.begin(), all.end(), [](QRadioButton* b) { return b->isChecked(); });
    QRadioButton* stop = checked != all.end() ? *checked : all.value(0);
    for (QRadioButton* item : all)
        item->setFocusPolicy(item == stop ? Qt::StrongFocus : Qt::ClickFocus);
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

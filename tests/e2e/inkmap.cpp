#include "inkmap.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace tyvarel::e2e {
namespace {

// How much darker than the window a line is, and how much a pixel must
// change to count as ink (a disabled button's grey caption too).
constexpr int kLineContrast = 40;
constexpr int kInkContrast = 40;

// Reads and sets the text a control draws; no setter for one that draws none.
std::function<void(const QString&)> TextSetter(QWidget* w, QString* text) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        *text = b->text();
        return [b](const QString& t) { b->setText(t); };
    }
    if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull()) {
        *text = l->text();
        return [l](const QString& t) { l->setText(t); };
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        *text = g->title();
        return [g](const QString& t) { g->setTitle(t); };
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        *text = e->text();
        return [e](const QString& t) { e->setText(t); };
    }
    return {};
}

}  // namespace

InkMap::InkMap(QWidget* window)
    : window_(window),
      ratio_(window->devicePixelRatioF()),
      width_(qRound(window->width() * ratio_)),
      height_(qRound(window->height() * ratio_)),
      background_(qGray(window->palette().color(QPalette::Window).rgb())),
      line_(static_cast<size_t>(width_ * height_), false),
      owner_(static_cast<size_t>(width_ * height_), -1) {
    std::vector<Painted> painted;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        painted.push_back(paint(w));
    }
    for (const Painted& p : painted) addLines(p);
    for (const Painted& p : painted) {
        names_ << p.widget->objectName();
        inkCount_.push_back(0);
        addInk(p, static_cast<int>(names_.size()) - 1);
    }
}

int InkMap::inkOf(const QString& name) const {
    const int i = static_cast<int>(names_.indexOf(name));
    return i < 0 ? 0 : inkCount_[static_cast<size_t>(i)];
}

InkMap::Painted InkMap::paint(QWidget* w) const {
    const auto draw = [&] {
        QImage image((w->size() * ratio_), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio_);
        image.fill(window_->palette().color(QPalette::Window));
        w->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    Painted p{w, w->mapTo(window_, QPoint()) * ratio_, draw(), {}, false, false};
    // A plain label sizes itself to its text, so its ink may reach its edge;
    // it must not go past it.
    if (const auto* label = qobject_cast<QLabel*>(w);
        label && w->metaObject() == &QLabel::staticMetaObject && !label->text().isEmpty()) {
        p.edgesMeasured = true;
        p.cut = cutOff(label);
    }
    QString text;
    if (const auto setText = TextSetter(w, &text); setText && !text.isEmpty()) {
        setText(QString());
        p.withoutText = draw();
        setText(text);
    } else {
        p.withoutText = p.withText;
    }
    return p;
}

bool InkMap::dark(QRgb pixel) const { return qGray(pixel) <= background_ - kLineContrast; }

void InkMap::addLines(const Painted& p) {
    // Dark pixels that the text leaves as they are, in runs of at least three
    // across or down: a line, not a pixel of ink that happens to match it.
    const int w = p.withText.width(), h = p.withText.height();
    const auto still = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        const QRgb shown = p.withText.pixel(x, y);
        return dark(shown) && shown == p.withoutText.pixel(x, y);
    };
    const auto run = [&](int x, int y, int dx, int dy) {
        return (still(x - dx, y - dy) && still(x + dx, y + dy)) ||
               (still(x + dx, y + dy) && still(x + 2 * dx, y + 2 * dy)) ||
               (still(x - dx, y - dy) && still(x - 2 * dx, y - 2 * dy));
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int wx = p.origin.x() + x, wy = p.origin.y() + y;
            if (wx < 0 || wy < 0 || wx >= width_ || wy >= height_ || !still(x, y)) continue;
            if (run(x, y, 1, 0) || run(x, y, 0, 1))
                line_[static_cast<size_t>(wy * width_ + wx)] = true;
        }
    }
}

void InkMap::addInk(const Painted& p, int id) {
    const QImage& a = p.withText;
    const QString name = p.widget->objectName();
    QStringList kinds, found;
    const auto note = [&](const QString& what, const QString& where = {}) {
        if (kinds.contains(what)) return;
        kinds << what;
        found << what + where;
    };
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (qGray(a.pixel(x, y)) > qGray(p.withoutText.pixel(x, y)) - kInkContrast) continue;
            ++inkCount_[static_cast<size_t>(id)];
            if (!p.edgesMeasured && (x == 0 || y == 0 || x == a.width() - 1 || y == a.height() - 1))
                note(QStringLiteral("%1's text reaches its edge").arg(name));
            const int wx = p.origin.x() + x, wy = p.origin.y() + y;
            for (int ny = wy - 1; ny <= wy + 1; ++ny) {
                for (int nx = wx - 1; nx <= wx + 1; ++nx) {
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                    const size_t i = static_cast<size_t>(ny * width_ + nx);
                    if (line_[i])
                        note(QStringLiteral("%1's text touches a line").arg(name),
                             QStringLiteral(" at %1,%2").arg(nx / ratio_).arg(ny / ratio_));
                    if (owner_[i] >= 0 && owner_[i] != id)
                        note(QStringLiteral("%1's text touches %2's").arg(name, names_[owner_[i]]));
                }
            }
            if (wx >= 0 && wy >= 0 && wx < width_ && wy < height_)
                owner_[static_cast<size_t>(wy * width_ + wx)] = id;
        }
    }
    if (p.cut) note(QStringLiteral("%1's text is cut by its box").arg(name));
    touches_ << found;
}

bool InkMap::cutOff(const QLabel* label) const {
    // The same text in a copy with room around it: ink in that room is what
    // the label's own box cuts off.
    constexpr int kRoom = 8;
    QLabel copy(label->text());
    copy.setFont(label->font());
    copy.setAlignment(label->alignment());
    copy.setWordWrap(label->wordWrap());
    copy.setTextFormat(label->textFormat());
    copy.setContentsMargins(label->contentsMargins() + QMargins(kRoom, kRoom, kRoom, kRoom));
    copy.resize(label->size() + QSize(2 * kRoom, 2 * kRoom));
    QImage image(copy.size() * ratio_, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio_);
    image.fill(Qt::white);
    copy.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const QRect inside(QPoint(kRoom, kRoom) * ratio_, label->size() * ratio_);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inside.contains(x, y) && qGray(image.pixel(x, y)) < 255 - kInkContrast)
                return true;
        }
    }
    return false;
}

}  // namespace tyvarel::e2e

#include "app/keypreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/entrybox.h"

namespace tyvarel {

KeyPreviewFilter::KeyPreviewFilter(QWidget* window, std::function<bool()> enabled,
                                   std::function<void(char&)> handler)
    : window_(window), enabled_(std::move(enabled)), handler_(std::move(handler)) {}

bool KeyPreviewFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || resending_ || !enabled_()) return false;
    // Window-level input reaches the QWidgetWindow first; act only for the
    // widget that receives it first (a key that a button ignores goes on to
    // its parents, and must not be counted again there).
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != window_) return false;
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr || first->window() != window_) first = window_;
    if (widget != first) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!TypesCharacter(*key)) return false;
    const QString text = key->text();
    if (text.size() != 1 || text[0].unicode() >= 0x80) return false;
    char typed = static_cast<char>(text[0].unicode());
    const char original = typed;
    handler_(typed);
    if (typed == original) return false;
    QKeyEvent folded(QEvent::KeyPress, key->key(), key->modifiers(), QString(QChar(typed)),
                     key->isAutoRepeat(), key->count());
    resending_ = true;
    QApplication::sendEvent(widget, &folded);
    resending_ = false;
    return true;
}

}  // namespace tyvarel

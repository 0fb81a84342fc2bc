#include "windowsystem/framecentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tyvarel {

QPoint FrameCentredClientPosition(const QRect& target, QSize frameSize, QPoint clientOffset) {
    const QPoint frameTopLeft(target.x() + (target.width() - frameSize.width()) / 2,
                              target.y() + (target.height() - frameSize.height()) / 2);
    return frameTopLeft + clientOffset;
}

QRect CurrentFrame(const QWidget* window) {
    const QWindow* native = window->windowHandle();
    if (native == nullptr || native->handle() == nullptr) return window->frameGeometry();
    return window->geometry().marginsAdded(native->frameMargins());
}

void PlaceByFrame(QWidget* window, const QRect& target) {
    if (window->windowState() != Qt::WindowNoState) return;
    const QRect frame = CurrentFrame(window);
    const QRect client = window->geometry();
    const QPoint at =
        FrameCentredClientPosition(target, frame.size(), client.topLeft() - frame.topLeft());
    if (at != client.topLeft()) window->setGeometry(QRect(at, client.size()));
}

QRect WorkAreaOf(const QWidget* window) {
    QScreen* screen =
        window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : window->frameGeometry();
}

}  // namespace tyvarel

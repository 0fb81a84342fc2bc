#include "windowsystem/windowedframe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "windowsystem/framecentre.h"

namespace tyvarel {

WindowedFrame::WindowedFrame(QWidget* window) : window_(window), windowed_(window->geometry()) {
    window->installEventFilter(this);
}

void WindowedFrame::centre() {
    // Centred on the desktop's work area by the client area; once shown,
    // again by the frame.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const QSize size = window_->size();
        window_->setGeometry(QRect(area.topLeft() + QPoint((area.width() - size.width()) / 2,
                                                           (area.height() - size.height()) / 2),
                                   size));
    }
    keepWindowedPlace();
}

void WindowedFrame::setWindowedClientSize(QSize client) {
    windowed_.setSize(client);
    window_->setMinimumSize(client);
    if (windowed()) window_->setGeometry(windowed_);
}

bool WindowedFrame::windowed() const {
    return !(window_->windowState() &
             (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

void WindowedFrame::putBackGeometry() {
    if (window_->geometry() != windowed_) window_->setGeometry(windowed_);
}

void WindowedFrame::keepWindowedPlace() { windowed_ = window_->geometry(); }

bool WindowedFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::Show:
            shown();
            if (!placedByFrame_ && windowed()) {
                placedByFrame_ = true;
                centreByFrame([w = window_] { return WorkAreaOf(w); });
            }
            break;
        case QEvent::Move:
            // A move of the learner's keeps the size. The moves that come
            // with a resize, or while one is put back, are not where the
            // window stands.
            if (windowed() && window_->isVisible() && window_->size() == windowed_.size() &&
                moveIsTheLearners())
                windowed_ = window_->geometry();
            break;
        case QEvent::Resize:
            if (windowed() && window_->size() != windowed_.size()) resizedWhileWindowed();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace tyvarel

#include "windowsystem/windowedframe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include "windowsystem/framecentre.h"

namespace tyvarel {
namespace {

// How long a windowed window stays where it was moved before that is its
// windowed place.
constexpr int kMoveSettleMs = 100;

}  // namespace

WindowedFrame::WindowedFrame(QWidget* window) : window_(window), windowed_(window->geometry()) {
    window->installEventFilter(this);
    movedTo_.setSingleShot(true);
    movedTo_.setInterval(kMoveSettleMs);
    connect(&movedTo_, &QTimer::timeout, this, [this] {
        if (windowed() && window_->size() == windowed_.size() && moveIsTheLearners())
            windowed_ = window_->geometry();
    });
}

void WindowedFrame::centre(QSize windowedOuter) {
    // Centred on the desktop's work area by the client area; once shown,
    // again by the frame.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        keepWindowedPlace();
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize size = window_->size();
    window_->setGeometry(QRect(area.topLeft() + QPoint((area.width() - size.width()) / 2,
                                                       (area.height() - size.height()) / 2),
                               size));
    keepWindowedPlace();
    if (windowedOuter.width() > area.width() || windowedOuter.height() > area.height()) {
        window_->setMinimumSize(0, 0);
        window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
    }
}

void WindowedFrame::setWindowedClientSize(QSize client) {
    windowed_.setSize(client);
    limitSize(client);
    if (windowed()) window_->setGeometry(windowed_);
}

bool WindowedFrame::windowed() const {
    return !(window_->windowState() &
             (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

void WindowedFrame::limitSize(QSize client) { window_->setMinimumSize(client); }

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
            // window stands; nor is a manager's move on its way into a
            // state (fluxbox moves the frame by its border first): a move
            // becomes the windowed place only once the window has stayed
            // windowed a moment.
            if (windowed() && window_->isVisible() && window_->size() == windowed_.size() &&
                moveIsTheLearners())
                movedTo_.start();
            break;
        case QEvent::Resize:
            if (windowed() && window_->size() != windowed_.size()) resizedWhileWindowed();
            break;
        case QEvent::WindowStateChange:
            movedTo_.stop();
            if (windowed() && (static_cast<QWindowStateChangeEvent*>(event)->oldState() &
                               (Qt::WindowMaximized | Qt::WindowFullScreen)))
                returnedToWindowed();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace tyvarel

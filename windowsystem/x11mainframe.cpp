#include "windowsystem/x11mainframe.h"

#include <QWidget>

#include "windowsystem/framecentre.h"
#include "windowsystem/x11states.h"

namespace tyvarel {
namespace {

constexpr int kFramePollMs = 10;
constexpr int kFramePolls = 200;

bool Framed(const QWidget* window) { return window->frameGeometry() != window->geometry(); }

}  // namespace

void CentreWhenFramed(QWidget* window, std::function<QRect()> target) {
    PlaceByFrame(window, target());
    if (Framed(window)) return;
    auto* poll = new QTimer(window);
    poll->setInterval(kFramePollMs);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, target, polls = 0]() mutable {
        if (Framed(window) || window->windowState() != Qt::WindowNoState) {
            PlaceByFrame(window, target());
        } else if (++polls < kFramePolls) {
            return;
        }
        poll->deleteLater();
    });
    poll->start();
}

X11MainFrame::X11MainFrame(QWidget* window) : WindowedFrame(window) {
    settle_.setSingleShot(true);
    settle_.setInterval(200);
    puttingBack_.setSingleShot(true);
    puttingBack_.setInterval(500);
    connect(&settle_, &QTimer::timeout, this, [this] { keepWindowedSize(); });
    // The manager may apply a put-back in steps (the size first, the place
    // later): look once more when it has had time.
    connect(&puttingBack_, &QTimer::timeout, this, [this] {
        if (windowed()) putBack();
    });
}

void X11MainFrame::maximise() {
    QMetaObject::invokeMethod(
        window(), [w = window()] { w->showMaximized(); }, Qt::QueuedConnection);
}

void X11MainFrame::restore() {
    QMetaObject::invokeMethod(
        window(), [w = window()] { w->showNormal(); }, Qt::QueuedConnection);
}

void X11MainFrame::shown() {
    if (followsNativeSize_) return;
    followsNativeSize_ = true;
    FollowNativeSize(window());
}

void X11MainFrame::centreByFrame(std::function<QRect()> target) {
    CentreWhenFramed(window(), std::move(target));
}

bool X11MainFrame::moveIsTheLearners() const {
    return !settle_.isActive() && !puttingBack_.isActive();
}

// A drag on the frame or a resize request; the manager may also resize a
// moment before it reports the window maximised, so look again later.
void X11MainFrame::resizedWhileWindowed() { settle_.start(); }

// The windowed frame is fixed for the learner: put back the client size and
// where the window stood. A maximise in one direction only is such a resize
// (Qt reports the window as neither maximised nor full screen): the manager
// is asked to take it off first, as it would refuse the put-back meanwhile.
// A whole maximise or a full screen that Qt has not reported yet is left
// alone: a put-back the manager took after it would leave the window in
// that state at the windowed size.
void X11MainFrame::keepWindowedSize() {
    if (windowed() && window()->size() != windowedGeometry().size()) {
        putBack();
        puttingBack_.start();
    }
}

void X11MainFrame::putBack() {
    switch (ManagerFillOf(window())) {
        case ManagerFill::kWhole:
            return;  // a maximise or full screen; its state change follows
        case ManagerFill::kOneDirection:
            RemoveMaximise(window());
            break;
        case ManagerFill::kNone:
        case ManagerFill::kUnknown:
            break;
    }
    putBackGeometry();
}

}  // namespace tyvarel

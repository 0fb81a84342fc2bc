#include "windowsystem/x11mainframe.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include "windowsystem/framecentre.h"
#include "windowsystem/x11states.h"

namespace tyvarel {
namespace {

constexpr int kFramePollMs = 10;
constexpr int kFramePolls = 200;

bool Framed(const QWidget* window) { return CurrentFrame(window) != window->geometry(); }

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

X11MainFrame::X11MainFrame(QWidget* window, std::function<void()> gone)
    : WindowedFrame(window), gone_(std::move(gone)) {
    if (xcb_connection_t* c = X11Connection()) {
        netWmState_ = X11Atom(c, "_NET_WM_STATE");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    settle_.setSingleShot(true);
    settle_.setInterval(200);
    puttingBack_.setSingleShot(true);
    puttingBack_.setInterval(500);
    connect(&settle_, &QTimer::timeout, this, [this] { keepWindowedSize(); });
    returning_.setSingleShot(true);
    returning_.setInterval(300);
    connect(&returning_, &QTimer::timeout, this, [this] {
        if (windowed() && this->window()->geometry() != windowedGeometry()) {
            putBack();
            puttingBack_.start();
        }
    });
    // The manager may apply a put-back in steps (the size first, the place
    // later): look once more when it has had time.
    connect(&puttingBack_, &QTimer::timeout, this, [this] {
        if (windowed()) putBack();
    });
}

// Seen before Qt handles the event, and always handed on to it.
bool X11MainFrame::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    const auto ours = static_cast<xcb_window_t>(window()->internalWinId());
    if (type != "xcb_generic_event_t" || ours == 0) return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
        case XCB_PROPERTY_NOTIFY: {
            // A manager that takes the last state off deletes the property
            // (fluxbox), and Qt skips a deleted one: its state would stay
            // full screen, and a second full screen would look like no
            // change. Handed on as a new value, Qt reads the property again,
            // finds none (no state) and reports the change; should the
            // manager have set it anew meanwhile, Qt reads that.
            auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (change->window == ours && change->atom == netWmState_ &&
                change->state == XCB_PROPERTY_DELETE)
                change->state = XCB_PROPERTY_NEW_VALUE;
            break;
        }
        case XCB_DESTROY_NOTIFY:
            // Another client destroyed the window (Qt takes no notice): the
            // program is left without it.
            if (reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == ours && gone_)
                QMetaObject::invokeMethod(window(), gone_, Qt::QueuedConnection);
            break;
        default:
            break;
    }
    return false;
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
    return !settle_.isActive() && !puttingBack_.isActive() && !returning_.isActive();
}

// The manager gives the frame its old place back, or nearly: fluxbox
// misses it by its border, one pixel up and left at every round trip. The
// moves it makes meanwhile are not the learner's; the windowed place is put
// back once it has done.
void X11MainFrame::returnedToWindowed() { returning_.start(); }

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

#include "extras/framecentre.h"

#include <QTimer>
#include <QWidget>

namespace tyvarel {
namespace {

constexpr int kFramePollMs = 10;
constexpr int kFramePolls = 200;

bool Framed(const QWidget* window) { return window->frameGeometry() != window->geometry(); }

void Place(QWidget* window, const QRect& target) {
    // A maximised or minimised window stays where its state puts it.
    if (window->windowState() != Qt::WindowNoState) return;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QPoint at =
        FrameCentredClientPosition(target, frame.size(), client.topLeft() - frame.topLeft());
    if (at != client.topLeft()) window->setGeometry(QRect(at, client.size()));
}

}  // namespace

QPoint FrameCentredClientPosition(const QRect& target, QSize frameSize, QPoint clientOffset) {
    const QPoint frameTopLeft(target.x() + (target.width() - frameSize.width()) / 2,
                              target.y() + (target.height() - frameSize.height()) / 2);
    return frameTopLeft + clientOffset;
}

void CentreFrame(QWidget* window, std::function<QRect()> target) {
    Place(window, target());
    if (Framed(window)) return;
    auto* poll = new QTimer(window);
    poll->setInterval(kFramePollMs);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, target, polls = 0]() mutable {
        if (Framed(window) || window->windowState() != Qt::WindowNoState) {
            Place(window, target());
        } else if (++polls < kFramePolls) {
            return;
        }
        poll->deleteLater();
    });
    poll->start();
}

}  // namespace tyvarel

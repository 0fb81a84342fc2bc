#include "sound/readyqueue.h"

#include "sound/firstpaint.h"

namespace tyvarel {

ReadyQueue::ReadyQueue(std::function<void()> open, std::function<void()> wait)
    : open_(std::move(open)), wait_(std::move(wait)) {}

void ReadyQueue::whenReady(QObject* context, std::function<void()> then) {
    if (ready_) {
        then();
        return;
    }
    waiting_.emplace_back(context, std::move(then));
    if (startPlanned_) return;
    startPlanned_ = true;
    // Loading the libraries and opening the device (with a sound server:
    // connecting to it) competes with showing the window, even on a thread
    // of its own; so a window on screen is painted first, otherwise the
    // opening starts once the event loop runs.
    paintWatch_ = StartAfterFirstPaint(&relay_, context, [this] {
        if (ready_) {
            deliver();  // opened meanwhile by a call that needed it
        } else {
            open_();
        }
    });
}

void ReadyQueue::post() {
    QMetaObject::invokeMethod(
        &relay_, [this] { deliver(); }, Qt::QueuedConnection);
}

void ReadyQueue::deliver() {
    wait_();
    auto waiting = std::exchange(waiting_, {});
    for (auto& [context, then] : waiting) {
        if (context) then();
    }
}

}  // namespace tyvarel

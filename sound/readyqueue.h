// Calls that wait for a player's sound device: queued on the player's own
// thread until the device, opened on a thread of its own, is ready.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tyvarel {

class ReadyQueue {
public:
    // `open` starts opening the device unless that has begun; `wait` waits
    // until it is open (returns at once when it is) and then calls ready().
    ReadyQueue(std::function<void()> open, std::function<void()> wait);
    ReadyQueue(const ReadyQueue&) = delete;
    ReadyQueue& operator=(const ReadyQueue&) = delete;

    // Calls `then` at once when the device is ready, else queues it until it
    // is (dropped with `context`). The first queued call starts the opening
    // after `context`'s window has been painted once (at the latest a second
    // later), or, when `context` is no widget on screen, as soon as the
    // event loop runs.
    void whenReady(QObject* context, std::function<void()> then);
    // The device is open (on the queue's thread).
    void ready() { ready_ = true; }
    // From the opening thread, once the device is open: what waits is called
    // on the queue's thread. The queue must outlive that thread.
    void post();

private:
    // Waits for the device and calls what waits for it.
    void deliver();

    std::function<void()> open_;
    std::function<void()> wait_;
    bool ready_ = false;
    bool startPlanned_ = false;
    // Receives the opening thread's "open" on the queue's own thread.
    QObject relay_;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
    std::unique_ptr<QObject> paintWatch_;  // waits for the window's first paint
};

}  // namespace tyvarel

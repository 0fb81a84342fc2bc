// Message boxes that wait for the event loop: a prompt or a failure raised
// inside a handler opens only once that handler's own steps are all done.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <memory>

#include "platform/notifier.h"

namespace tyvarel {

// show() queues the box and returns at once. Boxes open one at a time in the
// order they were raised; the next opens once the last has been closed. A box
// raised while another is open waits for it.
class QueuedNotifier : public Notifier {
public:
    // `boxes` shows a box and returns once it is closed; `context` owns the
    // queue's turn in the event loop (nothing opens once it is gone).
    QueuedNotifier(std::shared_ptr<Notifier> boxes, QObject* context);

    void show(const QString& text, const QString& caption, Icon icon) override;

    // The program ends: boxes still waiting never open.
    void dropPending() { pending_.clear(); }
    int pendingCount() const { return static_cast<int>(pending_.size()); }

private:
    struct Box {
        QString text, caption;
        Icon icon;
    };
    void showPending();

    std::shared_ptr<Notifier> boxes_;
    QPointer<QObject> context_;
    std::deque<Box> pending_;
    bool queued_ = false;   // a turn in the event loop is already asked for
    bool showing_ = false;  // a box is open (its own loop runs)
};

}  // namespace tyvarel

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

// show() keeps the box and returns at once. Each box opens in a turn of the
// event loop of its own, in the order the boxes were raised, also while
// another box is open: it then opens over that one, in a loop of its own, so
// no box ever waits unseen behind another.
class QueuedNotifier : public Notifier {
public:
    // `boxes` shows a box and returns once it is closed; `context` owns the
    // boxes' turns in the event loop (nothing opens once it is gone).
    QueuedNotifier(std::shared_ptr<Notifier> boxes, QObject* context);

    void show(const QString& text, const QString& caption, Icon icon) override;

    // The program ends: boxes raised but not yet open never open.
    void dropPending() { pending_.clear(); }
    // Boxes raised whose turn has not come yet.
    int pendingCount() const { return static_cast<int>(pending_.size()); }

private:
    struct Box {
        QString text, caption;
        Icon icon;
    };
    void openNext();

    std::shared_ptr<Notifier> boxes_;
    QPointer<QObject> context_;
    std::deque<Box> pending_;
};

}  // namespace tyvarel

#include "app/queuednotifier.h"

#include <QMetaObject>

namespace tyvarel {

QueuedNotifier::QueuedNotifier(std::shared_ptr<Notifier> boxes, QObject* context)
    : boxes_(std::move(boxes)), context_(context) {}

void QueuedNotifier::show(const QString& text, const QString& caption, Icon icon) {
    pending_.push_back({text, caption, icon});
    if (context_ == nullptr) return;
    // One turn per box: a box that is open runs the loop in which the next
    // one's turn comes.
    QMetaObject::invokeMethod(
        context_, [this] { openNext(); }, Qt::QueuedConnection);
}

void QueuedNotifier::openNext() {
    if (pending_.empty()) return;  // dropped at the program's end
    const Box box = pending_.front();
    pending_.pop_front();
    boxes_->show(box.text, box.caption, box.icon);
}

}  // namespace tyvarel

#include "app/queuednotifier.h"

#include <QMetaObject>

namespace tyvarel {

QueuedNotifier::QueuedNotifier(std::shared_ptr<Notifier> boxes, QObject* context)
    : boxes_(std::move(boxes)), context_(context) {}

void QueuedNotifier::show(const QString& text, const QString& caption, Icon icon) {
    pending_.push_back({text, caption, icon});
    if (queued_ || showing_ || context_ == nullptr) return;
    queued_ = true;
    QMetaObject::invokeMethod(
        context_,
        [this] {
            queued_ = false;
            showPending();
        },
        Qt::QueuedConnection);
}

void QueuedNotifier::showPending() {
    showing_ = true;
    while (!pending_.empty()) {
        const Box box = pending_.front();
        pending_.pop_front();
        boxes_->show(box.text, box.caption, box.icon);
    }
    showing_ = false;
}

}  // namespace tyvarel

#include "sound/firstpaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tyvarel {
namespace {

// The latest the work starts for a window that is never painted.
constexpr int kLatestStartMs = 1000;

// Calls `painted` once the watched window has been painted for the first time.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(std::function<void()> painted) : painted_(std::move(painted)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, painted_);
        }
        return false;
    }

private:
    std::function<void()> painted_;
};

}  // namespace

std::unique_ptr<QObject> StartAfterFirstPaint(QObject* owner, QObject* context,
                                              std::function<void()> start) {
    QWidget* window = nullptr;
    if (auto* widget = qobject_cast<QWidget*>(context)) window = widget->window();
    std::unique_ptr<QObject> watch;
    if (window != nullptr) {
        watch = std::make_unique<FirstPaintWatch>(start);
        window->installEventFilter(watch.get());
    }
    QTimer::singleShot(0, owner, [start, shown = QPointer<QWidget>(window)] {
        if (!shown || !shown->isVisible()) start();
    });
    QTimer::singleShot(kLatestStartMs, owner, start);
    return watch;
}

}  // namespace tyvarel

#include "windowsystem/boxstate.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tyvarel {
namespace {

constexpr Qt::WindowStates kNotNormal =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

class NormalStateKeeper : public QObject {
public:
    explicit NormalStateKeeper(QWidget* box) : QObject(box), box_(box) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::WindowStateChange &&
            (box_->windowState() & kNotNormal)) {
            // Not from inside the state change the system reports.
            QTimer::singleShot(0, box_, [box = box_] {
                if (!box->isVisible() || !(box->windowState() & kNotNormal)) return;
                box->showNormal();
                box->raise();
                box->activateWindow();
            });
        }
        return false;
    }

private:
    QWidget* box_;
};

}  // namespace

void KeepNormalState(QWidget* box) {
    box->setWindowFlags(kBoxWindowFlags);
    box->installEventFilter(new NormalStateKeeper(box));
}

}  // namespace tyvarel

#include "app/messageboxnotifier.h"

#include <QEventLoop>
#include <QMessageBox>

namespace tyvarel {

void MessageBoxNotifier::show(const QString& text, const QString& caption, Icon icon) {
    QMessageBox box(icon == Icon::kInformation ? QMessageBox::Information
                    : icon == Icon::kError     ? QMessageBox::Critical
                                               : QMessageBox::NoIcon,
                    caption, text, QMessageBox::Ok);
    // No owner and not modal: the main window stays usable while the box
    // waits, and its timers go on.
    box.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    box.raise();
    box.activateWindow();
    loop.exec();
}

}  // namespace tyvarel

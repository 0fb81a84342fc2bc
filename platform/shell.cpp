#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace tyvarel {

void DesktopShell::openFile(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopShell::openAddress(const QString& address) {
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

}  // namespace tyvarel

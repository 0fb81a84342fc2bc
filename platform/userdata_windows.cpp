// The learner's data folder on Windows: the roaming application data folder
// (%APPDATA%), as the shell knows it, and GetLastError's faults.
#include <QDir>

#include <shlobj.h>
#include <windows.h>

#include "platform/userdata.h"

namespace tyvarel {

QString UserDataFolder() {
    QString base;
    PWSTR path = nullptr;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path) == S_OK)
        base = QString::fromWCharArray(path);
    ::CoTaskMemFree(path);
    if (base.isEmpty()) base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty()) base = QDir::homePath() + "/AppData/Roaming";
    return QDir::cleanPath(QDir::fromNativeSeparators(base) + "/Tyvarel");
}

FileFault ClassifySystemError(int code) {
    switch (code) {
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_SHARING_VIOLATION:
            return FileFault::kNoAccess;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return FileFault::kNoSpace;
        default:
            return FileFault::kOther;
    }
}

}  // namespace tyvarel

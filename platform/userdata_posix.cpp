// The learner's data folder by the XDG base directories, and errno's faults.
#include <QDir>

#include <cerrno>

#include "platform/userdata.h"

namespace tyvarel {

QString UserDataFolder() {
    // The XDG base directories take a relative $XDG_DATA_HOME as unset.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + "/.local/share";
    return QDir::cleanPath(base + "/tyvarel");
}

FileFault ClassifySystemError(int code) {
    switch (code) {
        case EACCES:
        case EPERM:
        case EROFS:
            return FileFault::kNoAccess;
        case ENOSPC:
        case EDQUOT:
            return FileFault::kNoSpace;
        default:
            return FileFault::kOther;
    }
}

}  // namespace tyvarel

// InputFile on a POSIX system: the name in the file system's encoding
// (QFile::encodeName), opened without blocking and closed on exec.
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/inputfile.h"

namespace tyvarel {

InputFile::InputFile(const QString& path)
    : handle_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}

InputFile::~InputFile() {
    if (isOpen()) ::close(static_cast<int>(handle_));
}

bool InputFile::isRegular() const {
    struct stat status {};
    return isOpen() && ::fstat(static_cast<int>(handle_), &status) == 0 && S_ISREG(status.st_mode);
}

qint64 InputFile::size() const {
    struct stat status {};
    if (!isOpen() || ::fstat(static_cast<int>(handle_), &status) != 0) return -1;
    return status.st_size;
}

qint64 InputFile::read(char* into, qint64 n) {
    if (!isOpen()) return -1;
    while (true) {
        const ssize_t got = ::read(static_cast<int>(handle_), into, static_cast<size_t>(n));
        if (got < 0 && errno == EINTR) continue;
        return got;
    }
}

qint64 InputFile::seek(qint64 offset, From from) {
    if (!isOpen()) return -1;
    const int whence = from == From::kStart     ? SEEK_SET
                       : from == From::kCurrent ? SEEK_CUR
                                                : SEEK_END;
    return ::lseek(static_cast<int>(handle_), static_cast<off_t>(offset), whence);
}

}  // namespace tyvarel

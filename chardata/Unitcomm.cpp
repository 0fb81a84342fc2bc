#include "chardata/Unitcomm.h"

#include <QFile>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace tyvarel {

void DataBuffer::assign(const QByteArray& content) {
    bytes_ = content;
    bytes_.append('\0');
    textLength_ = static_cast<int>(qstrlen(bytes_.constData()));
    allocated_ = true;
}

void DataBuffer::release() {
    bytes_ = QByteArray();
    textLength_ = 0;
    allocated_ = false;
}

namespace {

// Closes a file descriptor when it goes out of scope.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The whole content of the regular file at `path`, or nothing when it is not
// one, is larger than kMaxDataFileSize, or cannot be opened or read. The open
// does not wait for a FIFO's writer or a device, and the kind and size are
// taken from the opened handle, so the file read is the file checked.
std::optional<QByteArray> ReadDataFile(const QString& path) {
    const FileHandle file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0) return std::nullopt;
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const qint64 size = status.st_size;
    if (size < 0 || size > kMaxDataFileSize) return std::nullopt;
    // A file that shrinks while it is read leaves the rest of the buffer zero.
    QByteArray content(static_cast<qsizetype>(size), '\0');
    qint64 done = 0;
    while (done < size) {
        const ssize_t got =
            ::read(file.fd(), content.data() + done, static_cast<size_t>(size - done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        done += got;
    }
    return content;
}

}  // namespace

bool LoadPlainFile(const QString& path, DataBuffer& buffer) {
    const std::optional<QByteArray> content = ReadDataFile(path);
    if (!content) return false;
    buffer.assign(*content);
    return true;
}

QByteArray DecipherFileContent(QByteArray content, const DataKey& key) {
    const qsizetype padded = (content.size() + 7) / 8 * 8;
    content.append(QByteArray(padded - content.size(), '\0'));
    DecipherBytes(reinterpret_cast<unsigned char*>(content.data()),
                  static_cast<std::size_t>(content.size()), key);
    return content;
}

bool LoadEncipheredFile(const QString& path, const DataKey& key, DataBuffer& buffer) {
    const std::optional<QByteArray> content = ReadDataFile(path);
    if (!content) return false;
    buffer.assign(DecipherFileContent(*content, key));
    return true;
}

LoadResult LoadDataFiles(const QString& folder, const DataKey& key, DataFiles& files) {
    for (const int mode : kLoadOrder) {
        const Mode& m = kModes[mode];
        const QString name = QLatin1String(m.dataFile);
        DataBuffer& buffer = files.buffers[mode];
        const bool opened = m.enciphered ? LoadEncipheredFile(folder + name, key, buffer)
                                         : LoadPlainFile(folder + name, buffer);
        if (!opened) return {LoadStatus::kOpenFailed, name};
        int& count = files.counts[mode];
        count = buffer.size() / m.layout.size - m.layout.undrawn;
        if (count <= 0) return {LoadStatus::kEmptyTable, name};
    }
    return {};
}

void ReleaseDataFiles(DataFiles& files) {
    for (DataBuffer& buffer : files.buffers) buffer.release();
}

}  // namespace tyvarel

#include "platform/inputfile.h"

namespace tyvarel {

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxSize) {
    InputFile file(path);
    if (!file.isOpen() || !file.isRegular()) return std::nullopt;
    const qint64 size = file.size();
    if (size < 0 || size > maxSize) return std::nullopt;
    QByteArray content(static_cast<qsizetype>(size), '\0');
    for (qint64 done = 0; done < size;) {
        const qint64 got = file.read(content.data() + done, size - done);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        done += got;
    }
    return content;
}

}  // namespace tyvarel

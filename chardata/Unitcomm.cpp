#include "chardata/Unitcomm.h"

#include <QFile>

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

bool LoadPlainFile(const QString& path, DataBuffer& buffer) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    // A short read leaves the rest of the buffer zero.
    QByteArray content(static_cast<int>(size), '\0');
    const qint64 got = file.read(content.data(), size);
    Q_UNUSED(got);
    buffer.assign(content);
    return true;
}

bool LoadEncipheredFile(const QString& path, const DataKey& key, DataBuffer& buffer) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray content = file.readAll();
    // The last partial block is padded with zero bytes before it is deciphered.
    const int padded = (content.size() + 7) / 8 * 8;
    content.append(QByteArray(padded - content.size(), '\0'));
    DecipherBytes(reinterpret_cast<unsigned char*>(content.data()),
                  static_cast<std::size_t>(content.size()), key);
    buffer.assign(content);
    return true;
}

LoadResult LoadDataFiles(const QString& folder, const DataKey& key, DataFiles& files) {
    struct Entry {
        const char* name;
        bool enciphered;
        DataBuffer* buffer;
        int* count;
        int recordSize;
        int countOffset;  // the radical table never draws its last whole record
    };
    const Entry entries[] = {
        {"wb1.dat", false, &files.wb1buf, &files.wb1count, 5, 0},
        {"wb2.dat", false, &files.wb2buf, &files.wb2count, 14, 0},
        {"wb.dat", true, &files.wbbuf, &files.wbcount, 28, 0},
        {"wbzg.dat", true, &files.wbzgbuf, &files.wbzgcount, 5, -1},
        {"py.dat", true, &files.pybuf, &files.pycount, 16, 0},
    };
    for (const Entry& e : entries) {
        const QString path = folder + QLatin1String(e.name);
        const bool opened =
            e.enciphered ? LoadEncipheredFile(path, key, *e.buffer) : LoadPlainFile(path, *e.buffer);
        if (!opened) return {LoadStatus::kOpenFailed, QLatin1String(e.name)};
        *e.count = e.buffer->size() / e.recordSize + e.countOffset;
        if (*e.count <= 0) return {LoadStatus::kEmptyTable, QLatin1String(e.name)};
    }
    return {};
}

void ReleaseDataFiles(DataFiles& files) {
    files.wbbuf.release();
    files.wb1buf.release();
    files.wb2buf.release();
    files.wbzgbuf.release();
    files.pybuf.release();
}

}  // namespace tyvarel

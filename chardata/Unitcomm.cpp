#include "chardata/Unitcomm.h"

#include "platform/inputfile.h"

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
    const std::optional<QByteArray> content = ReadRegularFile(path, kMaxDataFileSize);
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
    const std::optional<QByteArray> content = ReadRegularFile(path, kMaxDataFileSize);
    if (!content) return false;
    buffer.assign(DecipherFileContent(*content, key));
    return true;
}

LoadResult LoadDataFiles(const QString& folder, const DataKey& key, DataFiles& files) {
    return LoadDataContents(
        [&folder](const QString& name) { return ReadRegularFile(folder + name, kMaxDataFileSize); },
        key, files);
}

LoadResult LoadDataContents(const DataFileReader& read, const DataKey& key, DataFiles& files) {
    for (const int mode : kLoadOrder) {
        const Mode& m = kModes[mode];
        const QString name = QLatin1String(m.dataFile);
        std::optional<QByteArray> content = read(name);
        if (!content) return {LoadStatus::kOpenFailed, name};
        DataBuffer& buffer = files.buffers[mode];
        buffer.assign(m.enciphered ? DecipherFileContent(std::move(*content), key) : *content);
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

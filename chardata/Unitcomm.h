// The practice data files, loaded once at start-up.
//
// Each mode with a data file (chardata/modes.h) has one: no header, no
// trailer, fixed-size GBK records of its layout. The record count is the
// content size div the record size, less the records its layout leaves
// undrawn (the radical table's last whole record). Enciphered files are
// 8-byte ECB blocks (blockcipher.h); a trailing partial block is zero-padded
// before it is deciphered, so their content is the file size rounded up to a
// multiple of 8.
//
// A data file is read only if it is a regular file of at most
// kMaxDataFileSize bytes; anything else (too large, a FIFO, a device, a
// socket, a directory, unreadable) counts as a file that cannot be opened.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "chardata/blockcipher.h"
#include "chardata/modes.h"

namespace tyvarel {

// The largest data file read, about 400 times the largest real one. It keeps
// every buffer size and record count well inside an int.
constexpr qint64 kMaxDataFileSize = qint64{64} * 1024 * 1024;

// The whole content of one data file followed by one NUL byte. Empty (absent)
// until loaded; data() then has size() + 1 bytes, the last being NUL.
class DataBuffer {
public:
    bool allocated() const { return allocated_; }
    // Content size without the trailing NUL; 0 when absent.
    int size() const { return allocated_ ? static_cast<int>(bytes_.size() - 1) : 0; }
    // The content and its NUL; nullptr when absent.
    const char* data() const { return allocated_ ? bytes_.constData() : nullptr; }
    // Where the buffer read as text ends: the offset of its first NUL byte.
    int textLength() const { return textLength_; }
    void assign(const QByteArray& content);
    void release();

private:
    QByteArray bytes_;
    int textLength_ = 0;
    bool allocated_ = false;
};

// The buffers and record counts, by mode (buffers[kModeWb] holds wb.dat and
// counts[kModeWb] its records). Counts are 0 before loading, for an
// unloaded file and for the modes without a file; the radical table's count
// is -1 for an empty deciphered file.
struct DataFiles {
    std::array<DataBuffer, kModeCount> buffers;
    std::array<int, kModeCount> counts{};
};

enum class LoadStatus {
    kLoaded,      // every file loaded, every table holds a record
    kOpenFailed,  // a file could not be opened (failedFile names it)
    kEmptyTable,  // a file holds no whole drawable record (failedFile names it)
};

struct LoadResult {
    LoadStatus status = LoadStatus::kLoaded;
    QString failedFile;  // file name only, e.g. "wb2.dat"
};

// Loads the files from `folder` (ending in a separator) in kLoadOrder,
// deciphering the enciphered ones under `key`. Loading stops at the first
// file that fails; the files before it stay loaded. Never shows anything.
LoadResult LoadDataFiles(const QString& folder, const DataKey& key, DataFiles& files);

// The content of the data file named `name` ("wb2.dat"), or nothing when it
// cannot be opened or read.
using DataFileReader = std::function<std::optional<QByteArray>(const QString& name)>;

// LoadDataFiles with each file's content from `read`: the same order, checks
// and results, whatever holds the files (the fuzz target keeps them in memory).
LoadResult LoadDataContents(const DataFileReader& read, const DataKey& key, DataFiles& files);

// Loading of one file, exposed for tests. Each returns false when the file
// cannot be opened or read (see kMaxDataFileSize); the buffer is then left
// absent. Opening never blocks, whatever the path names.
bool LoadPlainFile(const QString& path, DataBuffer& buffer);
bool LoadEncipheredFile(const QString& path, const DataKey& key, DataBuffer& buffer);

// The content of an enciphered file as the loader keeps it: zero-padded to
// whole 8-byte blocks, then deciphered under `key`.
QByteArray DecipherFileContent(QByteArray content, const DataKey& key);

// Frees every buffer; counts stay.
void ReleaseDataFiles(DataFiles& files);

}  // namespace tyvarel

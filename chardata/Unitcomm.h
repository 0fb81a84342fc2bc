// The five practice data files, loaded once at start-up.
//
// File formats (no header, no trailer, fixed-size GBK records):
//   wb1.dat  plain       5-byte records   count = size div 5
//   wb2.dat  plain      14-byte records   count = size div 14
//   wb.dat   enciphered 28-byte records   count = deciphered size div 28
//   wbzg.dat enciphered  5-byte records   count = (deciphered size div 5) - 1
//   py.dat   enciphered 16-byte records   count = deciphered size div 16
// Enciphered files are 8-byte ECB blocks (blockcipher.h); a trailing partial
// block is zero-padded before it is deciphered, so the deciphered size is the
// file size rounded up to a multiple of 8. The radical table's last whole record
// is never drawn, hence its count of one less.
//
// A data file is read only if it is a regular file of at most
// kMaxDataFileSize bytes; anything else (too large, a FIFO, a device, a
// socket, a directory, unreadable) counts as a file that cannot be opened.
#pragma once

#include <QByteArray>
#include <QString>

#include "chardata/blockcipher.h"

namespace tyvarel {

// The largest data file read, about 400 times the largest real one. It keeps
// every buffer size and record count well inside an int.
constexpr qint64 kMaxDataFileSize = qint64{64} * 1024 * 1024;

// The whole content of one data file followed by one NUL byte. Empty (absent)
// until loaded; bytes() then has size() + 1 bytes, the last being NUL.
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

// The buffers and record counts. Counts are 0 before loading (and for an
// unloaded file); wbzgcount is -1 for an empty deciphered radical file.
struct DataFiles {
    DataBuffer wb1buf, wb2buf, wbbuf, wbzgbuf, pybuf;
    int wb1count = 0, wb2count = 0, wbcount = 0, wbzgcount = 0, pycount = 0;
};

enum class LoadStatus {
    kLoaded,      // all five files loaded, every table holds a record
    kOpenFailed,  // a file could not be opened (failedFile names it)
    kEmptyTable,  // a file holds no whole drawable record (failedFile names it)
};

struct LoadResult {
    LoadStatus status = LoadStatus::kLoaded;
    QString failedFile;  // file name only, e.g. "wb2.dat"
};

// Loads the five files from `folder` (ending in a separator) in the order
// wb1, wb2, wb, wbzg, py, deciphering three under `key`. Loading stops at the
// first file that fails; the files before it stay loaded. Never shows anything.
LoadResult LoadDataFiles(const QString& folder, const DataKey& key, DataFiles& files);

// Loading of one file, exposed for tests. Each returns false when the file
// cannot be opened or read (see kMaxDataFileSize); the buffer is then left
// absent. Opening never blocks, whatever the path names.
bool LoadPlainFile(const QString& path, DataBuffer& buffer);
bool LoadEncipheredFile(const QString& path, const DataKey& key, DataBuffer& buffer);

// The content of an enciphered file as the loader keeps it: zero-padded to
// whole 8-byte blocks, then deciphered under `key`.
QByteArray DecipherFileContent(QByteArray content, const DataKey& key);

// Frees the five buffers in the order wb, wb1, wb2, wbzg, py; counts stay.
void ReleaseDataFiles(DataFiles& files);

}  // namespace tyvarel

// A file of the program's folder, opened by its name for reading, whatever
// characters the name holds: the folder may be C:\用户\… on Windows, where a
// narrow name would lose them. Binary, never waiting at the open (a FIFO
// without a writer, a device), and not passed on to programs started later.
//
// One implementation a system, chosen by the build: inputfile_posix.cpp
// (open, fstat, read) and inputfile_windows.cpp (CreateFileW, ReadFile).
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace tyvarel {

class InputFile {
public:
    enum class From { kStart, kCurrent, kEnd };

    // Opens `path` (Qt's form, '/' separators); isOpen() tells whether it did.
    explicit InputFile(const QString& path);
    // Closes the file.
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool isOpen() const { return handle_ != kClosed; }
    // True when the opened file is a regular file on a disk, as the opened
    // handle says (no directory, FIFO, device or socket); so the file that is
    // read is the file that was checked.
    bool isRegular() const;
    // The size in bytes, from the opened handle; -1 when it is not known.
    qint64 size() const;
    // Reads up to `n` bytes into `into`: the number read, 0 at the end of the
    // file, -1 on a fault. An interrupted read is taken up again.
    qint64 read(char* into, qint64 n);
    // Moves the read position by `offset` bytes from `from`: the new position
    // from the start, or -1 when it cannot be moved there.
    qint64 seek(qint64 offset, From from);

private:
    static constexpr std::intptr_t kClosed = -1;
    // The system's handle: a file descriptor, or a Windows HANDLE (whose
    // INVALID_HANDLE_VALUE is -1 too).
    std::intptr_t handle_ = kClosed;
};

// The whole content of the regular file at `path`, or nothing when it is not
// one, is larger than `maxSize` bytes, or cannot be opened or read. A file
// that shrinks while it is read leaves the rest of the content zero.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxSize);

}  // namespace tyvarel

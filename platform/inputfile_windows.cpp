// InputFile on Windows: the name as UTF-16 for CreateFileW, so that no
// character of it is lost to the ANSI code page. Files are binary by nature
// there; a handle without security attributes is not inherited.
#include <QDir>

#include <string>

#include <windows.h>

#include "platform/inputfile.h"

namespace tyvarel {
namespace {

HANDLE Native(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

InputFile::InputFile(const QString& path) {
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    // Others may read, write or rename the file meanwhile, as with POSIX files.
    const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

InputFile::~InputFile() {
    if (isOpen()) ::CloseHandle(Native(handle_));
}

bool InputFile::isRegular() const {
    BY_HANDLE_FILE_INFORMATION info{};
    return isOpen() && ::GetFileType(Native(handle_)) == FILE_TYPE_DISK &&
           ::GetFileInformationByHandle(Native(handle_), &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

qint64 InputFile::size() const {
    LARGE_INTEGER size{};
    if (!isOpen() || !::GetFileSizeEx(Native(handle_), &size)) return -1;
    return size.QuadPart;
}

qint64 InputFile::read(char* into, qint64 n) {
    if (!isOpen()) return -1;
    // ReadFile counts in 32 bits: a long read is taken in parts by the caller.
    const DWORD want = static_cast<DWORD>(qMin<qint64>(n, qint64{1} << 30));
    DWORD got = 0;
    if (!::ReadFile(Native(handle_), into, want, &got, nullptr)) return -1;
    return got;
}

qint64 InputFile::seek(qint64 offset, From from) {
    if (!isOpen()) return -1;
    const DWORD method = from == From::kStart     ? FILE_BEGIN
                         : from == From::kCurrent ? FILE_CURRENT
                                                  : FILE_END;
    LARGE_INTEGER distance{};
    distance.QuadPart = offset;
    LARGE_INTEGER position{};
    if (!::SetFilePointerEx(Native(handle_), distance, &position, method)) return -1;
    return position.QuadPart;
}

}  // namespace tyvarel

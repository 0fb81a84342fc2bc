// Where the program keeps what it writes for the learner, and what a system
// error number says about a file that could not be written.
//
// One implementation a system, chosen by the build: userdata_posix.cpp
// (the XDG base directories, errno) and userdata_windows.cpp (the roaming
// application data folder, GetLastError).
#pragma once

#include <QString>

namespace tyvarel {

// The program's own folder in the learner's data folder, without a trailing
// separator, in Qt's form ('/' separators): $XDG_DATA_HOME/tyvarel when that
// is an absolute path, else ~/.local/share/tyvarel; %APPDATA%\Tyvarel on
// Windows. Asked afresh at each call; the folder may not exist yet.
QString UserDataFolder();

// What an error number of the system (errno, or GetLastError on Windows:
// what sqlite3_system_errno gives) means for writing a file.
enum class FileFault {
    kOther,
    kNoAccess,  // read-only file, folder or file system, or no permission
    kNoSpace,   // the disk or the learner's quota is full
};
FileFault ClassifySystemError(int code);

}  // namespace tyvarel

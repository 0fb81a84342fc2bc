// The sound of a Windows desktop: a shared-mode WASAPI stream of the default
// device, else waveOut. A program with a window has no standard error
// stream there unless it was started with one (from a console with its
// output redirected, or under Wine from a terminal): the one explanation of
// silence goes there when there is one, else to the system's debug output
// (OutputDebugStringW), which a debugger or DebugView shows.
#include <QString>

#include <mutex>

#include <windows.h>

#include "sound/audiosink.h"
#include "sound/dynlib.h"

namespace tyvarel {
namespace {

// The standard error handle the program was started with, or null.
HANDLE AttachedErrorStream() {
    const HANDLE stream = ::GetStdHandle(STD_ERROR_HANDLE);
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE) return nullptr;
    return ::GetFileType(stream) == FILE_TYPE_UNKNOWN ? nullptr : stream;
}

}  // namespace

const char kMpg123Library[] = "libmpg123-0.dll";

std::unique_ptr<AudioSink> OpenDesktopSink(const SinkRequest& request, std::string* error) {
    std::string wasapi;
    if (auto sink = OpenWasapiSink(request, &wasapi)) return sink;
    std::string waveOut;
    if (auto sink = OpenWaveOutSink(request, &waveOut)) return sink;
    *error = wasapi + "; " + waveOut;
    return nullptr;
}

void ReportNoSound(const std::string& reason) {
    static std::once_flag said;
    std::call_once(said, [&] {
        // The reasons are UTF-8, and so is the line in a file or a pipe; a
        // console and the debug output take it in UTF-16.
        const std::string line = "tyvarel: no sound output: " + reason + "\n";
        const std::wstring wide = QString::fromStdString(line).toStdWString();
        DWORD written = 0;
        DWORD mode = 0;
        if (const HANDLE stream = AttachedErrorStream()) {
            if (::GetConsoleMode(stream, &mode)) {
                ::WriteConsoleW(stream, wide.data(), static_cast<DWORD>(wide.size()), &written,
                                nullptr);
            } else {
                ::WriteFile(stream, line.data(), static_cast<DWORD>(line.size()), &written,
                            nullptr);
            }
        } else {
            ::OutputDebugStringW(wide.c_str());
        }
    });
}

}  // namespace tyvarel

// The sound of a Linux desktop: the sound server's stream (libpulse), else
// ALSA's default device; the one explanation of silence on the standard
// error stream, where a program started from a terminal or a desktop entry
// has its messages seen or logged.
#include <cstdio>
#include <mutex>

#include "sound/audiosink.h"
#include "sound/dynlib.h"

namespace tyvarel {

const char kMpg123Library[] = "libmpg123.so.0";

std::unique_ptr<AudioSink> OpenDesktopSink(const SinkRequest& request, std::string* error) {
    std::string server;
    if (auto sink = OpenPulseSink(request, &server)) return sink;
    std::string alsa;
    if (auto sink = OpenAlsaSink(request, &alsa)) return sink;
    *error = server + "; " + alsa;
    return nullptr;
}

void ReportNoSound(const std::string& reason) {
    static std::once_flag said;
    std::call_once(said,
                   [&] { std::fprintf(stderr, "tyvarel: no sound output: %s\n", reason.c_str()); });
}

}  // namespace tyvarel

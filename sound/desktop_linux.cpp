// The sound of a Linux desktop: the sound server's stream (libpulse), else
// ALSA's default device; the one explanation of silence on the standard
// error stream, where a program started from a terminal or a desktop entry
// has its messages seen or logged.
#include <clocale>
#include <cstdio>
#include <mutex>

#include <locale.h>

#include "sound/audiosink.h"
#include "sound/dynlib.h"

namespace tyvarel {

namespace {

// The C locale on this thread for as long as it lives: the reasons are
// libc's, libpulse's and ALSA's messages beside our own, and in the
// desktop's locale the first two would come in its language.
class CMessages {
public:
    CMessages() : c_(::newlocale(LC_ALL_MASK, "C", nullptr)) {
        if (c_ != nullptr) before_ = ::uselocale(c_);
    }
    ~CMessages() {
        if (c_ == nullptr) return;
        ::uselocale(before_);
        ::freelocale(c_);
    }
    CMessages(const CMessages&) = delete;
    CMessages& operator=(const CMessages&) = delete;

private:
    locale_t c_;
    locale_t before_ = nullptr;
};

}  // namespace

const char kMpg123Library[] = "libmpg123.so.0";

std::unique_ptr<AudioSink> OpenDesktopSink(const SinkRequest& request, std::string* error) {
    const CMessages english;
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

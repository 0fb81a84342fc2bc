#include "bench/keyonset.h"
#include "sound/keysoundplayer.h"

namespace tyvarel::bench {

std::vector<std::string> KeySinkNames() { return {"desktop", "pulse", "alsa"}; }

SinkOpener KeySink(const std::string& name) {
    if (name == "desktop") return OpenKeySoundSink;
    if (name == "pulse") return [](std::string* e) { return OpenPulseSink(kKeySoundRequest, e); };
    if (name == "alsa") return [](std::string* e) { return OpenAlsaSink(kKeySoundRequest, e); };
    return nullptr;
}

}  // namespace tyvarel::bench

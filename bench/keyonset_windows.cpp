#include "bench/keyonset.h"
#include "sound/keysoundplayer.h"

namespace tyvarel::bench {

std::vector<std::string> KeySinkNames() { return {"desktop", "wasapi", "waveout"}; }

SinkOpener KeySink(const std::string& name) {
    if (name == "desktop") return OpenKeySoundSink;
    if (name == "wasapi") return [](std::string* e) { return OpenWasapiSink(kKeySoundRequest, e); };
    if (name == "waveout")
        return [](std::string* e) { return OpenWaveOutSink(kKeySoundRequest, e); };
    return nullptr;
}

}  // namespace tyvarel::bench

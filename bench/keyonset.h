// The sinks bench_keyonset can measure, by name: one file a system
// (keyonset_linux.cpp, keyonset_windows.cpp).
#pragma once

#include <string>
#include <vector>

#include "sound/audiosink.h"

namespace tyvarel::bench {

// The names this system's sinks go by, the desktop's choice first.
std::vector<std::string> KeySinkNames();

// Opens the sink `name` with the key sound's request; null for another name.
SinkOpener KeySink(const std::string& name);

}  // namespace tyvarel::bench

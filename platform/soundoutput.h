// What both audio seams share: an output that may still be opening. The
// music (platform/musicoutput.h) and the key sound (platform/keysoundoutput.h)
// are separate outputs; the real ones live in sound/, tests record calls.
#pragma once

#include <QObject>

#include <functional>

namespace tyvarel {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Calls `then` on the caller's thread once the output can play: at once
    // for an output that is always ready, later for one that is still being
    // opened. Not called when `context` is destroyed first.
    virtual void whenReady(QObject* context, std::function<void()> then) {
        Q_UNUSED(context);
        then();
    }
};

}  // namespace tyvarel

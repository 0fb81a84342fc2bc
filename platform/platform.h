// Platform services the main window uses, each behind a small interface that
// tests replace. The real ones are built in Project1.cpp.
#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "platform/notifier.h"
#include "platform/randomdraw.h"

namespace tyvarel {

class KeySoundOutput;
class MusicOutput;
class Shell;
class WindowSystem;

struct Platform {
    // The folder of the program file with a trailing separator, asked afresh at each use.
    std::function<QString()> programFolder;
    std::shared_ptr<Notifier> notifier;
    std::shared_ptr<MusicOutput> music;
    std::shared_ptr<KeySoundOutput> keySound;
    std::shared_ptr<Shell> shell;
    std::shared_ptr<RandomDraw> random;
    std::shared_ptr<WindowSystem> windowSystem;
};

}  // namespace tyvarel

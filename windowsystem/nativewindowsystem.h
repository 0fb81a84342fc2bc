// The window system the program is built for: X11 on Linux (also through
// XWayland on a Wayland desktop), Windows's own on Windows. The build
// compiles one implementation of these two declarations.
#pragma once

#include <memory>

#include "platform/windowsystem.h"

namespace tyvarel {

// Qt's platform plugin, chosen before the application exists. On X11 the
// trainer runs as an X11 client also on a Wayland desktop; a platform the
// user names in QT_QPA_PLATFORM is kept. Elsewhere Qt chooses as usual.
class PlatformPluginChoice {
public:
    PlatformPluginChoice();
    // Once the application runs: programs that the desktop opens for it
    // (the reference files, the browser) choose for themselves again.
    void release();

private:
    bool chosen_ = false;
};

// The window system of the running application (after QApplication exists).
std::shared_ptr<WindowSystem> MakeNativeWindowSystem();

}  // namespace tyvarel

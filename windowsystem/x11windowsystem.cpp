// The X11 window system: Qt's xcb platform under a window manager.
#include <QtGlobal>

#include "windowsystem/boxstate.h"
#include "windowsystem/nativewindowsystem.h"
#include "windowsystem/x11mainframe.h"

namespace tyvarel {
namespace {

class X11WindowSystem : public WindowSystem {
public:
    std::unique_ptr<MainFrame> frameMainWindow(QWidget* window,
                                               std::function<void()> gone) override {
        return std::make_unique<X11MainFrame>(window, std::move(gone));
    }
    void keepBoxShown(QWidget* box) override { KeepNormalState(box); }
    void centreOn(QWidget* window, std::function<QRect()> target) override {
        CentreWhenFramed(window, std::move(target));
    }
};

}  // namespace

// On a Wayland desktop the trainer runs as an X11 client through XWayland:
// there the window manager honours the places the program asks for, so the
// main window opens centred, each About box over the main window and the
// help menu at the pointer, as on X11. A native Wayland window is placed by
// the compositor alone. Qt's own choice would be native Wayland where its
// plugin is installed, else X11 after a warning line about the missing one.
// Without an X server (no DISPLAY) Qt chooses as usual.
PlatformPluginChoice::PlatformPluginChoice()
    : chosen_(qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
              !qEnvironmentVariableIsEmpty("DISPLAY")) {
    if (chosen_) qputenv("QT_QPA_PLATFORM", "xcb");
}

void PlatformPluginChoice::release() {
    if (chosen_) qunsetenv("QT_QPA_PLATFORM");
    chosen_ = false;
}

std::shared_ptr<WindowSystem> MakeNativeWindowSystem() {
    return std::make_shared<X11WindowSystem>();
}

}  // namespace tyvarel

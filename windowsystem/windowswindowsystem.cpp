// The Windows window system: Qt's windows platform, the system's own frame,
// maximise and restore.
#include <QWidget>

#include "windowsystem/boxstate.h"
#include "windowsystem/framecentre.h"
#include "windowsystem/nativewindowsystem.h"
#include "windowsystem/windowsmainframe.h"

namespace tyvarel {
namespace {

class WindowsWindowSystem : public WindowSystem {
public:
    // Another program cannot destroy a window of this one (DestroyWindow
    // acts on its own thread's windows only); an end asked from outside
    // (WM_CLOSE) reaches the window's close event as a close box's does.
    // So `gone` is never called here.
    std::unique_ptr<MainFrame> frameMainWindow(QWidget* window,
                                               std::function<void()> gone) override {
        Q_UNUSED(gone);
        return std::make_unique<WindowsMainFrame>(window);
    }
    // A box has a fixed size, and a thin frame to say so (no sizing border):
    // Wine's X11 driver then gives the manager a fixed size, and openbox
    // offers neither a resize nor a maximise of it.
    void keepBoxShown(QWidget* box) override {
        KeepNormalState(box);
        box->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    }
    // The frame is known once the native window exists: made now, so that
    // the first placement is already by the frame.
    void centreOn(QWidget* window, std::function<QRect()> target) override {
        window->winId();
        PlaceByFrame(window, target());
    }
};

}  // namespace

// Qt's own choice: its windows platform, whatever DISPLAY a Wine session
// has set.
PlatformPluginChoice::PlatformPluginChoice() = default;
void PlatformPluginChoice::release() {}

std::shared_ptr<WindowSystem> MakeNativeWindowSystem() {
    return std::make_shared<WindowsWindowSystem>();
}

}  // namespace tyvarel

// The main window's frame on Windows, where the system frames a window as
// soon as it exists and carries out a maximise or a restore in one step.
#pragma once

#include "windowsystem/windowedframe.h"

namespace tyvarel {

class WindowsMainFrame : public WindowedFrame {
public:
    explicit WindowsMainFrame(QWidget* window);

    // By the frame at once, after the client area's first placement.
    void centre(QSize windowedOuter) override;
    // The system's own commands: WM_SYSCOMMAND with SC_MAXIMIZE or
    // SC_RESTORE posted to the window, so they are carried out after the
    // caller has returned, as the title bar's buttons would be.
    void maximise() override;
    void restore() override;

protected:
    void centreByFrame(std::function<QRect()> target) override;
    void resizedWhileWindowed() override;
    void limitSize(QSize client) override;

private:
    void postSystemCommand(unsigned command);
};

}  // namespace tyvarel

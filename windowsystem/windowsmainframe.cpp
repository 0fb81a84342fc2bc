#include "windowsystem/windowsmainframe.h"

#include <QTimer>
#include <QWidget>

#include <windows.h>

#include "windowsystem/framecentre.h"

namespace tyvarel {

// The sizing border stays: a window without it is one of fixed size to Wine's
// X11 driver, which then refuses the manager's maximise. A windowed resize
// is put back instead, as on X11 (resizedWhileWindowed), a shrink as well
// as an enlargement: the window has no minimum size (limitSize).
WindowsMainFrame::WindowsMainFrame(QWidget* window) : WindowedFrame(window) {
    window->setMinimumSize(0, 0);
}

// A minimum track size holds Windows's own view of the window, but Wine's X11
// driver does not hand it to the manager: a shrink by the manager would then
// never reach the program, which would go on drawing a frame larger than
// its X window. Without one every shrink is seen, and put back.
void WindowsMainFrame::limitSize(QSize) {}

void WindowsMainFrame::centre(QSize windowedOuter) {
    WindowedFrame::centre(windowedOuter);
    PlaceByFrame(window(), WorkAreaOf(window()));
    keepWindowedPlace();
}

void WindowsMainFrame::postSystemCommand(unsigned command) {
    PostMessageW(reinterpret_cast<HWND>(window()->winId()), WM_SYSCOMMAND, command, 0);
}

void WindowsMainFrame::maximise() { postSystemCommand(SC_MAXIMIZE); }
void WindowsMainFrame::restore() { postSystemCommand(SC_RESTORE); }

// Windows reports the frame as soon as the window exists.
void WindowsMainFrame::centreByFrame(std::function<QRect()> target) {
    PlaceByFrame(window(), target());
}

// A drag on the border resizes the windowed frame, and so may a program. Looked
// at once the system has reported the state that came with the size (a
// maximise reports its size first): a windowed frame gets its size back.
void WindowsMainFrame::resizedWhileWindowed() {
    QTimer::singleShot(0, this, [this] {
        if (windowed() && window()->size() != windowedGeometry().size()) putBackGeometry();
    });
}

}  // namespace tyvarel

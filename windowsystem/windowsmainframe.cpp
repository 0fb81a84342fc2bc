#include "windowsystem/windowsmainframe.h"

#include <QTimer>
#include <QWidget>

#include <windows.h>

#include "windowsystem/framecentre.h"

namespace tyvarel {

WindowsMainFrame::WindowsMainFrame(QWidget* window) : WindowedFrame(window) { fixBorder(); }

// A fixed single border with the maximise box: Qt gives a top-level window
// with a maximise box the sizing border (WS_THICKFRAME), and the flag that
// would leave it out also takes the maximise box away. So the border goes
// once the window exists; Windows reframes it (Qt learns the new frame from
// the WM_NCCALCSIZE that follows), and the client area, which has grown by
// the thinner border, gets its size back.
void WindowsMainFrame::fixBorder() {
    const auto hwnd = reinterpret_cast<HWND>(window()->winId());
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    SetWindowLongPtrW(hwnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_THICKFRAME));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     SWP_NOOWNERZORDER);
    putBackGeometry();
}

void WindowsMainFrame::centre() {
    WindowedFrame::centre();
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

// Without a sizing border only a program resizes the windowed frame. Looked
// at once the system has reported the state that came with the size (a
// maximise reports its size first): a windowed frame gets its size back.
void WindowsMainFrame::resizedWhileWindowed() {
    QTimer::singleShot(0, this, [this] {
        if (windowed() && window()->size() != windowedGeometry().size()) putBackGeometry();
    });
}

}  // namespace tyvarel

// What differs between window systems for the program's top-level windows:
// the main window's frame (where it opens, the windowed frame kept fixed,
// the system's own maximise and restore, what the system does to the window
// that Qt does not report), the boxes' normal state and centring a window by
// its frame. The real ones are in windowsystem/ (one per system, chosen by
// the build); tests put a double in their place (tests/testplatform.h).
#pragma once

#include <QRect>

#include <functional>
#include <memory>

class QWidget;

namespace tyvarel {

// The frame of the main window, for as long as the window lives. Every call
// comes from the user-interface thread.
class MainFrame {
public:
    virtual ~MainFrame() = default;

    // Centres the window on the desktop's work area: at once by its client
    // area, and by its whole frame (title bar and borders) as soon as the
    // window system has framed it once shown. Call it before the first show.
    virtual void centre() = 0;

    // The client area, in screen coordinates, that the windowed state keeps
    // and every restore gives back: where the window opened, or where the
    // learner last moved it. A resize of the windowed frame is put back.
    virtual QRect windowedGeometry() const = 0;

    // The client size of the windowed frame from now on (also the window's
    // minimum size); a window in the windowed state takes it at once, at its
    // windowed place.
    virtual void setWindowedClientSize(QSize client) = 0;

    // The system's own maximise and restore, queued: carried out after the
    // caller has returned. The window learns of the new state by its
    // QEvent::WindowStateChange, whoever asked for it.
    virtual void maximise() = 0;
    virtual void restore() = 0;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Takes over the frame of the top-level `window`, not shown yet, which
    // outlives the returned frame. The window's state (maximised, full
    // screen, normal, minimised) follows the system's, also where Qt alone
    // would miss a change. `gone` is called, from the event loop, when the
    // window system has destroyed the window behind the program's back
    // (another client did); the program should then end as after a close.
    virtual std::unique_ptr<MainFrame> frameMainWindow(QWidget* window,
                                                       std::function<void()> gone) = 0;

    // Gives the top-level `box` (the About box, a message box) a title bar
    // with the system menu and the close box only, and keeps it in its normal
    // state: a box minimised, maximised or put full screen anyway comes back
    // at once, shown normally and raised. Call it before the box is shown.
    virtual void keepBoxShown(QWidget* box) = 0;

    // Centres the top-level `window` by its frame on `target()` (screen
    // coordinates, asked afresh at each placement): at once by what is known
    // now, and again once the system has framed the window, unless it is
    // maximised or minimised meanwhile. Call it before or after show().
    virtual void centreOn(QWidget* window, std::function<QRect()> target) = 0;
};

}  // namespace tyvarel

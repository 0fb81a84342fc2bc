// What the X11 window system lets the program learn and ask of the window
// manager beyond what Qt passes on: a maximise in one direction only, which
// Qt does not report, and a state that Qt has not reported yet; and the
// widget kept at the size the manager gave its native window.
#pragma once

#include <QtGlobal>

#include <cstdint>

class QWidget;
struct xcb_connection_t;

namespace tyvarel {

// The X connection Qt opened, or null on another platform (offscreen).
xcb_connection_t* X11Connection();

// The atom named `name` (XCB_ATOM_NONE, 0, when the server gives none).
std::uint32_t X11Atom(xcb_connection_t* connection, const char* name);

// How the window manager fills the screen with the top-level `window`, by
// its _NET_WM_STATE: a maximise in both directions or full screen is whole.
// Ahead of Qt: a manager may resize a window before Qt learns of the state.
enum class ManagerFill {
    kUnknown,  // no X11 connection (another platform)
    kNone,
    kOneDirection,  // maximised vertically or horizontally only
    kWhole,
};
ManagerFill ManagerFillOf(QWidget* window);

// Keeps the top-level `window` at the size of its native window. Qt merges
// the configure events of a window that arrive together and acts on the
// last only; when that one has the size Qt last reported, no resize reaches
// the widget, and a widget that had asked for another size meanwhile (a
// put-back, a restore's own resize) keeps that size while the window
// manager gave the window the other one. A move or an expose of the native
// window with another size than the widget's brings the widget to it, with
// its resize event. Call it once the window is shown.
void FollowNativeSize(QWidget* window);

// Asks the window manager to take both maximised states off `window` (the
// _NET_WM_STATE remove message sent to the root window); nothing without X11.
void RemoveMaximise(QWidget* window);

}  // namespace tyvarel

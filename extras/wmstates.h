// What the program allows the window manager to do to its windows beyond
// the flags Qt passes on: the boxes keep their normal state, and the main
// window learns of a maximise in one direction only, which Qt does not
// report, to refuse it, and of a state that Qt has not reported yet; its
// widget keeps the size the manager gave the native window.
#pragma once

#include <Qt>

class QWidget;

namespace tyvarel {

// The title bar of every box (the About box, the message boxes): the system
// menu and the close box only, no minimise or maximise box.
constexpr Qt::WindowFlags kBoxWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                            Qt::WindowCloseButtonHint;

// Sets kBoxWindowFlags on the top-level `box`, and keeps it in its normal
// state: a manager that minimises, maximises or fills the screen with it
// anyway (some offer that whatever the flags say, and with no task bar a
// minimised box would be lost) gets it back at once, shown normally and raised.
void KeepBoxShown(QWidget* box);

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

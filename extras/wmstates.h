// What the program allows the window manager to do to its windows beyond
// the flags Qt passes on: the boxes keep their normal state, and the main
// window takes no maximise in one direction only.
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

// When the window manager has maximised the top-level `window` in one
// direction only (its _NET_WM_STATE holds one of the two maximised states),
// asks it to take that state off and returns true. False with no X11
// connection (another platform) or with no such state.
bool RefuseHalfMaximise(QWidget* window);

}  // namespace tyvarel

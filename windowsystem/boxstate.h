// The boxes' title bar and their normal state, the same on every window
// system: a box has a fixed size and nothing to gain from a maximise, and
// with no task bar a minimised box would be lost.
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
// state: a system that minimises, maximises or fills the screen with it
// anyway (some managers offer that whatever the flags say) gets it back at
// once, shown normally and raised.
void KeepNormalState(QWidget* box);

}  // namespace tyvarel

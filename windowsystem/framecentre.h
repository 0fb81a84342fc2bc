// Centring a top-level window by its outer frame (title bar and borders
// included), shared by every window system; when the frame is known is
// each system's own.
#pragma once

#include <QRect>

class QWidget;

namespace tyvarel {

// The client position that puts a frame of `frameSize`, whose client area
// lies at `clientOffset` within it, with its centre on `target`'s centre
// (integer halves, so within 1 pixel).
QPoint FrameCentredClientPosition(const QRect& target, QSize frameSize, QPoint clientOffset);

// The frame of the top-level `window` as its native window has it now. The
// widget's own frameGeometry() keeps the frame it last saw with a move or a
// resize: a manager that frames the window around the place it asked for
// (fluxbox) moves nothing, and that frame stays the empty one of before.
QRect CurrentFrame(const QWidget* window);

// Moves the top-level `window` so that its current frame is centred on
// `target`. A maximised or minimised window stays where its state puts it.
void PlaceByFrame(QWidget* window, const QRect& target);

// The work area of the window's screen (of the primary screen while it has
// none); the window's own frame when there is no screen at all.
QRect WorkAreaOf(const QWidget* window);

}  // namespace tyvarel

// Centring a top-level window by its outer frame (title bar and borders
// included), which the window manager adds only once the window is shown.
#pragma once

#include <QRect>

#include <functional>

class QWidget;

namespace tyvarel {

// The client position that puts a frame of `frameSize`, whose client area
// lies at `clientOffset` within it, with its centre on `target`'s centre
// (integer halves, so within 1 pixel).
QPoint FrameCentredClientPosition(const QRect& target, QSize frameSize, QPoint clientOffset);

// Centres the top-level `window` on `target()` by its frame: at once by what
// is known now (call it before or after show()), and again as soon as the
// window manager has framed it. Without a manager (no frame within about two
// seconds) the first placement stays; a window maximised or minimised
// meanwhile is left where its state puts it.
void CentreFrame(QWidget* window, std::function<QRect()> target);

}  // namespace tyvarel

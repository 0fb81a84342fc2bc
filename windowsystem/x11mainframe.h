// The main window's frame under an X11 window manager, which frames the
// window only once it is shown, may resize it before it reports a state, and
// applies a request in steps.
#pragma once

#include <QTimer>

#include "windowsystem/windowedframe.h"

namespace tyvarel {

class X11MainFrame : public WindowedFrame {
public:
    explicit X11MainFrame(QWidget* window);

    // Qt's showMaximized() and showNormal(): Qt asks the manager for the
    // states by _NET_WM_STATE and lifts the size limits meanwhile.
    void maximise() override;
    void restore() override;

protected:
    void shown() override;
    void centreByFrame(std::function<QRect()> target) override;
    bool moveIsTheLearners() const override;
    void resizedWhileWindowed() override;

private:
    void keepWindowedSize();
    void putBack();

    QTimer settle_;       // puts a resized windowed frame back
    QTimer puttingBack_;  // runs while a put-back may still be applied
    bool followsNativeSize_ = false;
};

// Centres the top-level `window` on `target()` by its frame: at once by what
// is known now, and again as soon as the manager has framed it. Without a
// manager (no frame within about two seconds) the first placement stays; a
// window maximised or minimised meanwhile is left where its state puts it.
void CentreWhenFramed(QWidget* window, std::function<QRect()> target);

}  // namespace tyvarel

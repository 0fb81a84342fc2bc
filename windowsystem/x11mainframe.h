// The main window's frame under an X11 window manager, which frames the
// window only once it is shown, may resize it before it reports a state, and
// applies a request in steps.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QTimer>

#include <cstdint>

#include "windowsystem/windowedframe.h"

namespace tyvarel {

// Also watches the X events of the window: the manager's states as its
// _NET_WM_STATE says, a deleted property included, and the window's end.
class X11MainFrame : public WindowedFrame, public QAbstractNativeEventFilter {
public:
    // `gone` as WindowSystem::frameMainWindow says.
    X11MainFrame(QWidget* window, std::function<void()> gone);

    // Qt's showMaximized() and showNormal(): Qt asks the manager for the
    // states by _NET_WM_STATE and lifts the size limits meanwhile.
    void maximise() override;
    void restore() override;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

protected:
    void shown() override;
    void centreByFrame(std::function<QRect()> target) override;
    bool moveIsTheLearners() const override;
    void resizedWhileWindowed() override;
    void returnedToWindowed() override;

private:
    void keepWindowedSize();
    void putBack();

    QTimer settle_;       // puts a resized windowed frame back
    QTimer puttingBack_;  // runs while a put-back may still be applied
    QTimer returning_;    // runs while the manager places a window come back from a state
    bool followsNativeSize_ = false;
    std::function<void()> gone_;
    std::uint32_t netWmState_ = 0;  // the atom _NET_WM_STATE; 0 without X11
};

// Centres the top-level `window` on `target()` by its frame: at once by what
// is known now, and again as soon as the manager has framed it. Without a
// manager (no frame within about two seconds) the first placement stays; a
// window maximised or minimised meanwhile is left where its state puts it.
void CentreWhenFramed(QWidget* window, std::function<QRect()> target);

}  // namespace tyvarel

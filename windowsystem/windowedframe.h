// What every window system does alike for the main window's windowed frame:
// where it opens, where it stands (the learner's moves), and its size.
#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

#include <functional>

#include "platform/windowsystem.h"

class QWidget;

namespace tyvarel {

// The base of each system's MainFrame. It watches the window's show, move
// and resize events (an event filter on `window`, which must outlive it).
class WindowedFrame : public QObject, public MainFrame {
public:
    explicit WindowedFrame(QWidget* window);

    void centre(QSize windowedOuter) override;
    QRect windowedGeometry() const override { return windowed_; }
    void setWindowedClientSize(QSize client) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Every show of the window, before it is centred by its frame.
    virtual void shown() {}
    // Centres the window by its frame on `target()` once the system has
    // framed it: the first show in the windowed state calls it.
    virtual void centreByFrame(std::function<QRect()> target) = 0;
    // Whether a move of the windowed window, at the windowed size, is where
    // the learner put it (not a step of a resize or of its put-back).
    virtual bool moveIsTheLearners() const { return true; }
    // The windowed frame has been resized away from the windowed size.
    virtual void resizedWhileWindowed() = 0;
    // The window has come back to the windowed state from a maximise or a
    // full screen, where the system placed it.
    virtual void returnedToWindowed() {}
    // Keeps the window from being made smaller than `client` by the system,
    // where the system tells the manager so (X11's size hints).
    virtual void limitSize(QSize client);

    // Neither maximised, full screen nor minimised.
    bool windowed() const;
    // Gives the window its windowed client area back.
    void putBackGeometry();
    // Where the window stands now is its windowed place.
    void keepWindowedPlace();
    QWidget* window() const { return window_; }

private:
    QWidget* window_;
    QRect windowed_;  // client area in screen coordinates
    QTimer movedTo_;  // runs from a move until it is taken as the windowed place
    bool placedByFrame_ = false;
};

}  // namespace tyvarel

// Form-level key handling: while on, every character typed in the main
// window goes to the form's key handler first, whichever control has the
// focus; the handler may fold it, and the focused control then receives the
// folded character.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace tyvarel {

class KeyPreviewFilter : public QObject {
public:
    // `window` is the main window; `handler` is called with each ASCII character.
    KeyPreviewFilter(QWidget* window, std::function<bool()> enabled,
                     std::function<void(char&)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<bool()> enabled_;
    std::function<void(char&)> handler_;
    bool resending_ = false;  // a folded key sent on must not be handled twice
};

}  // namespace tyvarel

// Real X input and screenshots for the real-window tests: each call runs
// xdotool or ImageMagick's import as a separate process while the caller's
// event loop keeps running, so the window under test goes on handling events.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

namespace tyvarel::e2e {

class XDriver {
public:
    // Screenshots go to `artefactDir` (created when missing).
    explicit XDriver(QString artefactDir);

    // Runs `program` with `args`, spinning the event loop until it ends.
    // Returns its standard output; `ok` tells whether it ran and exited 0.
    QString run(const QString& program, const QStringList& args, bool* ok = nullptr) const;
    bool xdotool(const QStringList& args) const;

    // Gives the keyboard focus to the top-level window of `widget` and waits
    // until the X server reports it focused.
    bool focus(QWidget* widget) const;
    // Moves the pointer to the centre of `widget` (or `offset` within it) and
    // clicks the left button.
    bool click(QWidget* widget) const;
    bool click(QWidget* widget, QPoint offset) const;
    bool clickAtScreen(QPoint global) const;
    bool moveTo(QPoint global) const;
    // Types `text` as real key strokes into the focused window.
    bool type(const QString& text) const;
    // Presses one key by its X keysym name ("F1", "alt+F4", "Return").
    bool key(const QString& keysym) const;
    // Grabs the whole screen into <artefactDir>/<name>.png; returns its path
    // or an empty string.
    QString screenshot(const QString& name) const;

private:
    QString artefactDir_;
};

}  // namespace tyvarel::e2e

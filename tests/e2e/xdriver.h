// Real X input and screenshots for the real-window tests: each call runs
// xdotool or ImageMagick's import as a separate process while the caller's
// event loop keeps running, so the window under test goes on handling events.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace tyvarel::e2e {

class XDriver {
public:
    // Screenshots go to `artefactDir` (created when missing).
    explicit XDriver(QString artefactDir);
    ~XDriver();

    // Runs `program` with `args`, spinning the event loop until it ends.
    // Returns its standard output; `ok` tells whether it ran and exited 0.
    QString run(const QString& program, const QStringList& args, bool* ok = nullptr) const;
    bool xdotool(const QStringList& args) const;
    // Runs a tool that only reads the X server (xprop, xwininfo) and returns
    // its output, without running the event loop meanwhile.
    static QString query(const QString& program, const QStringList& args);
    // One X property of a window, as xprop prints it ("" when unset).
    static QString property(quint64 window, const char* name);
    // The window's frame as the manager reports it (_NET_FRAME_EXTENTS);
    // null while it has not framed the window. Qt's own frameGeometry() may
    // lag behind it.
    static QRect frame(QWidget* window);
    // The size of the window's native window as the X server has it (xwininfo).
    static QSize nativeSize(const QWidget* window);
    // Its client area in screen coordinates, as the X server has it: Qt's
    // own geometry() may not have heard of the manager's last move.
    static QRect nativeGeometry(const QWidget* window);
    // The windows the manager manages, bottom first (_NET_CLIENT_LIST_STACKING).
    static QList<quint64> stacking();
    // Whether a window of this program has seen the pointer at `global`
    // (a move or an enter event there).
    bool pointerSeenAt(QPoint global) const;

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
    class PointerWatch;
    QString artefactDir_;
    std::unique_ptr<PointerWatch> pointer_;
};

}  // namespace tyvarel::e2e

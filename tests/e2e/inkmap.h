// Where the texts of a window put their ink, and where its frame lines lie,
// pixel by pixel as the window draws them. Each control is painted on its
// own twice, with its text and without: the pixels that change are its
// text's ink, the dark pixels that stay are its lines (a group's frame, a
// button's or the entry box's border, a radio item's circle).
#pragma once

#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace tyvarel::e2e {

class InkMap {
public:
    // Paints every visible control of `window` in both ways.
    explicit InkMap(QWidget* window);

    // Each place where one text's ink touches (is next to or over) another
    // text's ink, a line, or the outermost pixels of its own control (of a
    // label sized to its text: goes past them).
    QStringList touches() const { return touches_; }
    // The number of ink pixels found for `name`'s text.
    int inkOf(const QString& name) const;

private:
    struct Painted {
        QWidget* widget;
        QPoint origin;  // in device pixels of the window
        QImage withText, withoutText;
        bool edgesMeasured;  // its edges are checked by cutOff instead
        bool cut;
    };
    bool cutOff(const QLabel* label) const;
    Painted paint(QWidget* w) const;
    void addLines(const Painted& p);
    void addInk(const Painted& p, int id);
    bool dark(QRgb pixel) const;

    QWidget* window_;
    qreal ratio_;
    int width_, height_;
    int background_;  // grey of the window's background
    std::vector<bool> line_;
    std::vector<int> owner_;  // index into names_ of the text whose ink lies there; -1: none
    QStringList names_;
    std::vector<int> inkCount_;
    QStringList touches_;
};

}  // namespace tyvarel::e2e

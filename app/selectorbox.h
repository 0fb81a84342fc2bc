// A selector: a radio group of two columns of items under a title that sits
// in the frame line, drawn by the box itself: a flat frame one pixel wide in
// the palette's mid colour, broken where the title stands. The items lie on
// rows as tall as the face's line, the last just above the bottom of the
// frame, so that no item's characters touch the title or the frame. The box
// is one stop of the Tab chain, whichever item is checked.
#pragma once

#include <QGroupBox>
#include <QList>

class QRadioButton;

namespace tyvarel {

class SelectorBox : public QGroupBox {
    Q_OBJECT
public:
    explicit SelectorBox(QWidget* parent = nullptr);

    // The rectangle of the title, in the box's coordinates.
    QRect titleRect() const;
    // The row of the frame's top line.
    int frameTop() const;

    // Makes one radio item "<box>_<index>" per label, in two columns of
    // rows(): the left one first. The box's height holds four rows; each row
    // past them makes it one row pitch taller.
    void setItems(const QStringList& labels);
    // The items, made here or by the window definition, by index.
    QList<QRadioButton*> items() const;
    // Rows of the left column: half the items, rounded up, and at least four.
    int rows() const;
    // Puts the items on their rows: index 0 to rows() - 1 from top to bottom
    // in the left column, the others likewise in the right, each row as tall
    // as the font's line, kRowPitch apart, the last ending just above the
    // frame's bottom line. Their columns stay as they are.
    void arrangeItems();
    // Lets Tab stop at the checked item only, or at the first while none is
    // checked (arrow keys move among the items). Follows every toggle once called.
    void keepOneTabStop();

    static constexpr int kRows = 4;
    static constexpr int kRowPitch = 19;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeTabStop();
    bool followsToggles_ = false;
};

}  // namespace tyvarel
using tyvarel::SelectorBox;

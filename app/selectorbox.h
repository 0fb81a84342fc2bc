// A selector: a radio group of two columns of four items under a title that
// sits in the frame line, drawn by the box itself: a flat frame one pixel
// wide in the palette's mid colour, broken where the title stands. The items
// lie on rows as tall as the face's line, the last just above the bottom of
// the frame, so that no item's characters touch the title or the frame.
#pragma once

#include <QGroupBox>

namespace tyvarel {

class SelectorBox : public QGroupBox {
    Q_OBJECT
public:
    explicit SelectorBox(QWidget* parent = nullptr);

    // The rectangle of the title, in the box's coordinates.
    QRect titleRect() const;
    // The row of the frame's top line.
    int frameTop() const;
    // Puts the radio items named "<box>_<index>" on their rows: index 0 to 3
    // and 4 to 7 from top to bottom, each row as tall as the font's line,
    // kRowPitch apart, the last ending just above the frame's bottom line.
    // Their columns stay as they are.
    void arrangeItems();

    static constexpr int kRows = 4;
    static constexpr int kRowPitch = 19;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

}  // namespace tyvarel
using tyvarel::SelectorBox;

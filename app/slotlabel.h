// A slot label: one practice item in very large type. It sizes itself to its
// text with a line exactly one em high, as the window design expects, whatever
// the line spacing of the font that stands in for "宋体"; an item in smaller
// type keeps the slots' row and sits on its middle line.
#pragma once

#include <QLabel>

namespace tyvarel {

class SlotLabel : public QLabel {
    Q_OBJECT
public:
    explicit SlotLabel(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The height of the slots' row in pixels: at least the em of the font.
    void setRowPixels(int pixels) { rowPixels_ = pixels; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int rowPixels_ = 0;
};

}  // namespace tyvarel
using tyvarel::SlotLabel;

// A slot label: one practice item in very large type. It sizes itself to its
// text with a line exactly one em high, as the window design expects, whatever
// the line spacing of the font that stands in for "宋体".
#pragma once

#include <QLabel>

namespace tyvarel {

class SlotLabel : public QLabel {
    Q_OBJECT
public:
    explicit SlotLabel(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tyvarel
using tyvarel::SlotLabel;

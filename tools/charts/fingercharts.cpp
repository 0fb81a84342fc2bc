#include "fingercharts.h"

#include <QPainter>
#include <algorithm>
#include <map>

#include "chartstyle.h"

namespace tyvarel::charts {
namespace {

const QColor kInk(0x22, 0x2B, 0x36);

// Size of the layout in key units.
QSizeF LayoutSize(const std::vector<KeyCap>& keys) {
    QSizeF size;
    for (const KeyCap& key : keys) {
        size.setWidth(std::max(size.width(), key.x + key.width));
        size.setHeight(std::max(size.height(), key.y + key.height));
    }
    return size;
}

void DrawKeys(QPainter& p, const std::vector<KeyCap>& keys, QPointF origin, double unit,
              int legendPixels) {
    for (const KeyCap& key : keys) {
        const QRectF rect(origin.x() + key.x * unit, origin.y() + key.y * unit, key.width * unit,
                          key.height * unit);
        DrawKeyCap(p, rect, key, FingerColour(key.finger), legendPixels);
    }
}

void DrawNote(QPainter& p, const QRectF& rect, const QString& text) {
    p.setPen(kInk);
    p.setFont(SansFont(27));
    p.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

// Legend lines "colour  finger：keys" for the keypad, one finger a line.
void DrawFingerKeyList(QPainter& p, const std::vector<KeyCap>& keys, QPointF origin) {
    std::map<Finger, QStringList> labels;
    for (const KeyCap& key : keys) labels[key.finger] << key.label;
    double y = origin.y();
    for (const auto& [finger, list] : labels) {
        const QColor colour = FingerColour(finger);
        p.setPen(QPen(colour.darker(170), 2));
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(origin.x(), y + 6, 44, 44), 7, 7);
        p.setPen(kInk);
        p.setFont(SansFont(32, true));
        p.drawText(QPointF(origin.x() + 64, y + 42), FingerName(finger) + "：");
        p.setFont(SansFont(32));
        p.drawText(QPointF(origin.x() + 264, y + 42), list.join("  "));
        y += 78;
    }
}

}  // namespace

QImage RenderKeyboardChart(const std::vector<KeyCap>& keys) {
    const double unit = 112;
    const QSizeF size = LayoutSize(keys);
    const int width = 1800, keyboardWidth = int(size.width() * unit);
    const QPointF origin((width - keyboardWidth) / 2.0, style::kTitleHeight + 50);
    const int legendTop = int(origin.y() + size.height() * unit + 50);
    QImage image = NewPage(width, legendTop + 300);
    QPainter p(&image);
    DrawTitle(p, width, QStringLiteral("标准键盘键位图"),
              QStringLiteral("每个键的颜色表示击打它的手指 · 双手放在基准键位上"));
    DrawKeys(p, keys, origin, unit, 40);
    const int legendHeight =
        DrawLegend(p, QPointF(origin.x(), legendTop), keyboardWidth, FingerLegend(keys));
    DrawNote(p, QRectF(origin.x(), legendTop + legendHeight + 16, keyboardWidth, 120),
             QStringLiteral("基准键位：左手小指、无名指、中指、食指依次放在 A S D F 上，右手食指、"
                            "中指、无名指、小指依次放在 J K L ; 上，两拇指轻放在空格键上。"
                            "F 和 J 键上有凸起（图中粗横线），不看键盘也能摸到基准位置。"
                            "每击一键后手指回到基准键位。"));
    return image;
}

QImage RenderKeypadChart(const std::vector<KeyCap>& keys) {
    const double unit = 190;
    const QSizeF size = LayoutSize(keys);
    const int width = 1600;
    const QPointF origin(style::kMargin + 40, style::kTitleHeight + 60);
    const int height = int(origin.y() + size.height() * unit) + 90;
    QImage image = NewPage(width, height);
    QPainter p(&image);
    DrawTitle(p, width, QStringLiteral("数字键盘指法图"),
              QStringLiteral("右手操作小键盘 · 先按 Num Lock 打开数字锁定"));
    DrawKeys(p, keys, origin, unit, 56);
    const double panelX = origin.x() + size.width() * unit + 80;
    DrawFingerKeyList(p, keys, QPointF(panelX, origin.y() + 10));
    DrawNote(p, QRectF(panelX, origin.y() + 440, width - panelX - style::kMargin, 500),
             QStringLiteral("基准键位：右手食指放在 4，中指放在 5，无名指放在 6。5 键上有凸起"
                            "（图中粗横线），是小键盘的定位键。\n\n"
                            "食指管 7 4 1 一列，中指管 8 5 2 一列，无名指管 9 6 3 一列，"
                            "小指管右侧的 - + Enter，拇指按 0。击键后手指回到基准键位。"));
    return image;
}

}  // namespace tyvarel::charts

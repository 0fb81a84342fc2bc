#include "radicalchart.h"

#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <algorithm>

#include "chartstyle.h"
#include "common/toolerror.h"

namespace tyvarel::charts {
namespace {

const QColor kInk(0x22, 0x2B, 0x36);
constexpr double kCellWidth = 236, kCellHeight = 440;
constexpr int kRadicalPixels = 40;
constexpr double kRadicalSlot = 44;
const char* const kRows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr double kRowIndent[3] = {0, 0.3, 0.8};

struct RadicalPainter {
    const StrokeGlyphs& glyphs;
    QRawFont raw = QRawFont::fromFont(SansFont(kRadicalPixels));

    // Draws one radical in the square slot; false when there is no way to draw it.
    bool draw(QPainter& p, const Radical& radical, const QRectF& slot) const {
        if (radical.codepoint != 0 && raw.supportsCharacter(uint(radical.codepoint))) {
            p.setFont(SansFont(kRadicalPixels));
            p.setPen(kInk);
            const char32_t cp = radical.codepoint;
            p.drawText(slot, Qt::AlignCenter, QString::fromUcs4(&cp, 1));
            return true;
        }
        const auto outline = glyphs.outline(radical.name);
        if (!outline) return false;
        // Fit the shape's own extent to the slot, but never enlarge a thin shape beyond
        // 1.6 times the size it has inside its host character.
        const QRectF box = outline->boundingRect();
        const double native = slot.width() / 1024.0;
        const double scale =
            std::min({slot.width() * 0.86 / std::max(box.width(), 1.0),
                      slot.height() * 0.86 / std::max(box.height(), 1.0), native * 1.6});
        p.save();
        p.translate(slot.center());
        p.scale(scale, scale);
        p.translate(-box.center());
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawPath(*outline);
        p.restore();
        return true;
    }
};

void DrawCellFrame(QPainter& p, const QRectF& cell, int zone) {
    const QColor fill = ZoneColour(zone);
    p.setPen(QPen(fill.darker(160), 3));
    p.setBrush(fill.lighter(125));
    p.drawRoundedRect(cell, 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(cell.left() + 2, cell.top() + 2, cell.width() - 4, 54), 10, 10);
}

void DrawHeader(QPainter& p, const QRectF& cell, QChar key, const QString& keyName) {
    p.setPen(kInk);
    p.setFont(SansFont(40, true));
    p.drawText(QRectF(cell.left() + 14, cell.top(), 80, 58), Qt::AlignVCenter, QString(key));
    p.setFont(SansFont(30, true));
    p.drawText(QRectF(cell.left(), cell.top(), cell.width() - 14, 58),
               Qt::AlignVCenter | Qt::AlignRight, WubiPositionCode(key));
    p.setFont(SerifFont(96, true));
    p.drawText(QRectF(cell.left(), cell.top() + 58, cell.width(), 110), Qt::AlignCenter, keyName);
}

void DrawVerse(QPainter& p, const QRectF& cell, const QString& verse) {
    const QRectF band(cell.left() + 8, cell.bottom() - 112, cell.width() - 16, 104);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRoundedRect(band, 8, 8);
    p.setPen(kInk);
    p.setFont(SerifFont(24));
    p.drawText(band.adjusted(6, 2, -6, -2), Qt::AlignCenter | Qt::TextWordWrap, verse);
}

void DrawKey(QPainter& p, const QRectF& cell, QChar key, const KeyVerse& verse,
             const std::vector<Radical>& radicals, const RadicalPainter& painter,
             QStringList* omitted) {
    DrawCellFrame(p, cell, WubiZone(key));
    DrawHeader(p, cell, key, verse.keyName);
    const int perLine = int((cell.width() - 16) / kRadicalSlot);
    const double left = cell.left() + (cell.width() - perLine * kRadicalSlot) / 2;
    int drawn = 0;
    for (const Radical& radical : radicals) {
        if (radical.name == verse.keyName) continue;
        const QRectF slot(left + (drawn % perLine) * kRadicalSlot,
                          cell.top() + 172 + (drawn / perLine) * (kRadicalSlot + 2), kRadicalSlot,
                          kRadicalSlot);
        if (painter.draw(p, radical, slot)) {
            ++drawn;
        } else {
            omitted->append(QString(key) + ' ' + radical.name);
        }
    }
    DrawVerse(p, cell, verse.verse);
}

void DrawLearningKey(QPainter& p, const QRectF& cell) {
    DrawCellFrame(p, cell, 0);
    p.setPen(kInk);
    p.setFont(SansFont(40, true));
    p.drawText(QRectF(cell.left() + 14, cell.top(), 80, 58), Qt::AlignVCenter, "Z");
    p.setFont(SansFont(44, true));
    p.drawText(QRectF(cell.left(), cell.top() + 70, cell.width(), 100), Qt::AlignCenter,
               QStringLiteral("学习键"));
    p.setFont(SansFont(23));
    p.drawText(cell.adjusted(16, 176, -16, -12), Qt::AlignHCenter | Qt::TextWordWrap,
               QStringLiteral("不代表任何字根。记不清某个字根在哪个键上时，用 Z 代替它，"
                              "输入法会列出可选的字和它们的编码。"));
}

}  // namespace

QColor ZoneColour(int zone) {
    switch (zone) {
        case 1:
            return QColor(0xF4, 0xB0, 0xA8);
        case 2:
            return QColor(0xF3, 0xDB, 0x8C);
        case 3:
            return QColor(0xAE, 0xDC, 0x9E);
        case 4:
            return QColor(0x9E, 0xC8, 0xEE);
        case 5:
            return QColor(0xCF, 0xB4, 0xEA);
    }
    return QColor(0xD8, 0xD8, 0xD8);
}

QImage RenderRadicalChart(const std::map<QChar, KeyVerse>& verses,
                          const std::map<QChar, std::vector<Radical>>& radicals,
                          const StrokeGlyphs& glyphs) {
    const double top = style::kTitleHeight + 40, gap = 22;
    const int width = int(10 * kCellWidth + 9 * gap) + 2 * 71;
    const double left = (width - 10 * kCellWidth - 9 * gap) / 2;
    const int legendTop = int(top + 3 * (kCellHeight + gap) + 24);
    QImage image = NewPage(width, legendTop + 170);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawTitle(p, width, QStringLiteral("五笔字型 86 版字根表"),
              QStringLiteral("键名字在上 · 字根在中 · 字根口诀在下 · 右上角为区位号"));
    const RadicalPainter painter{glyphs};
    static const std::vector<Radical> kNone;
    QStringList omitted;
    for (int row = 0; row < 3; ++row) {
        const QByteArray keys(kRows[row]);
        for (int i = 0; i < keys.size(); ++i) {
            const QChar key(keys[i]);
            const QRectF cell(left + (kRowIndent[row] + i) * (kCellWidth + gap),
                              top + row * (kCellHeight + gap), kCellWidth, kCellHeight);
            const auto verse = verses.find(key);
            if (verse == verses.end()) {
                DrawLearningKey(p, cell);
                continue;
            }
            const auto found = radicals.find(key);
            DrawKey(p, cell, key, verse->second, found == radicals.end() ? kNone : found->second,
                    painter, &omitted);
        }
    }
    std::vector<std::pair<QColor, QString>> legend;
    static const char* const kStrokes[5] = {"横", "竖", "撇", "捺（点）", "折"};
    for (int zone = 1; zone <= 5; ++zone) {
        legend.emplace_back(ZoneColour(zone), QString("%1 %2–%3：字根首笔多为%4")
                                                  .arg(WubiZoneName(zone))
                                                  .arg(zone * 10 + 1)
                                                  .arg(zone * 10 + 5)
                                                  .arg(QString::fromUtf8(kStrokes[zone - 1])));
    }
    legend.emplace_back(ZoneColour(0), QStringLiteral("Z 学习键"));
    DrawLegend(p, QPointF(left, legendTop), width - 2 * style::kMargin, legend);
    if (!omitted.isEmpty())
        throw tyvarel::tools::ToolError(
            "radicals that neither the chart font nor the stroke table can draw: " +
            omitted.join(", "));
    return image;
}

}  // namespace tyvarel::charts

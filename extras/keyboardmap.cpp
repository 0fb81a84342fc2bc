#include "extras/keyboardmap.h"

#include <QPainter>

#include <algorithm>

#include "chardata/modes.h"
#include "extras/songfont.h"

namespace tyvarel {
namespace {

constexpr int kKey = 40;  // a key's side, in device-independent pixels
constexpr int kGap = 5;

}  // namespace

KeyboardMap::KeyboardMap(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("键盘"));
    setFont(SongFontPlainLatin(15));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QStringList KeyboardMap::RowsOf(int mode) {
    const QStringList letters = {QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKL"),
                                 QStringLiteral("ZXCVBNM")};
    if (mode == 2) return {QStringLiteral("1234567890")};
    if (mode == 0 || mode == kModePy) return letters;
    if (mode == 1) return {letters[0].toLower(), letters[1].toLower(), letters[2].toLower()};
    // The Wubi modes' 25 keys: Z holds no radical, its place stays empty.
    if (IsCodeMode(mode)) return {letters[0], letters[1], QStringLiteral(" XCVBNM")};
    return {};
}

void KeyboardMap::setKeys(const QStringList& rows, std::vector<KeyStat> stats) {
    rows_ = rows;
    stats_ = std::move(stats);
    setAccessibleDescription(Describe(stats_));
    updateGeometry();
    update();
}

QString KeyboardMap::Describe(const std::vector<KeyStat>& stats) {
    std::vector<KeyStat> missed;
    for (const KeyStat& k : stats)
        if (k.misses > 0) missed.push_back(k);
    if (missed.empty()) return QStringLiteral("还没有按错的键。");
    std::stable_sort(missed.begin(), missed.end(),
                     [](const KeyStat& a, const KeyStat& b) { return a.misses > b.misses; });
    QStringList parts;
    for (const KeyStat& k : missed) parts << QStringLiteral("%1 %2 次").arg(k.key).arg(k.misses);
    return QStringLiteral("按错最多的键：") + parts.join(QStringLiteral("，")) +
           QStringLiteral("。");
}

QSize KeyboardMap::sizeHint() const {
    int widest = 0;
    for (const QString& row : rows_) widest = std::max(widest, static_cast<int>(row.size()));
    const int rows = static_cast<int>(rows_.size());
    return {widest * (kKey + kGap) + rows * kKey / 2 + kGap, rows * (kKey + kGap) + kGap};
}

int KeyboardMap::missesOf(const QString& key) const {
    for (const KeyStat& k : stats_)
        if (k.key.compare(key, Qt::CaseInsensitive) == 0 && k.key.size() == key.size())
            return k.misses;
    return 0;
}

void KeyboardMap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    int most = 0;
    for (const KeyStat& k : stats_) most = std::max(most, k.misses);
    const QColor calm = palette().color(QPalette::Base);
    const QColor hot(0xd9, 0x3a, 0x2b);
    QFont small = SongFontPlainLatin(11);
    for (int r = 0; r < rows_.size(); ++r) {
        const QString& row = rows_[r];
        for (int c = 0; c < row.size(); ++c) {
            const QRectF key(kGap + r * kKey / 2.0 + c * (kKey + kGap), kGap + r * (kKey + kGap),
                             kKey, kKey);
            if (row[c] == QLatin1Char(' ')) continue;
            const int misses = missesOf(row.mid(c, 1));
            // White to red by the share of the most missed key.
            const double t = most > 0 ? static_cast<double>(misses) / most : 0;
            const QColor fill = QColor::fromRgbF(calm.redF() + (hot.redF() - calm.redF()) * t,
                                                 calm.greenF() + (hot.greenF() - calm.greenF()) * t,
                                                 calm.blueF() + (hot.blueF() - calm.blueF()) * t);
            p.setPen(QPen(palette().color(QPalette::Mid), 1));
            p.setBrush(fill);
            p.drawRoundedRect(key, 5, 5);
            p.setPen(t > 0.55 ? Qt::white : palette().color(QPalette::Text));
            p.setFont(font());
            p.drawText(key.adjusted(5, 2, -3, -3), Qt::AlignLeft | Qt::AlignTop, row.mid(c, 1));
            if (misses > 0) {
                p.setFont(small);
                p.drawText(key.adjusted(3, 3, -4, -3), Qt::AlignRight | Qt::AlignBottom,
                           QString::number(misses));
            }
        }
    }
}

}  // namespace tyvarel

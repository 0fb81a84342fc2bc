#include "keylayout.h"

#include <QStringList>
#include <cmath>
#include <map>
#include <set>

#include "common/table.h"

namespace tyvarel::charts {
namespace {

std::optional<HomeMark> MarkFromCode(const QString& code) {
    if (code == "-") return HomeMark::None;
    if (code == "home") return HomeMark::Home;
    if (code == "bump") return HomeMark::Bump;
    return std::nullopt;
}

QString SecondLegend(const QString& field) { return field == "-" ? QString() : field; }

}  // namespace

std::optional<Finger> FingerFromCode(const QString& code) {
    static const std::map<QString, Finger> kCodes = {
        {"LP", Finger::LeftLittle}, {"LR", Finger::LeftRing},    {"LM", Finger::LeftMiddle},
        {"LI", Finger::LeftIndex},  {"RI", Finger::RightIndex},  {"RM", Finger::RightMiddle},
        {"RR", Finger::RightRing},  {"RP", Finger::RightLittle}, {"TH", Finger::Thumb},
        {"NO", Finger::None}};
    const auto it = kCodes.find(code);
    if (it == kCodes.end()) return std::nullopt;
    return it->second;
}

QString FingerName(Finger finger) {
    switch (finger) {
        case Finger::LeftLittle:
            return QStringLiteral("左手小指");
        case Finger::LeftRing:
            return QStringLiteral("左手无名指");
        case Finger::LeftMiddle:
            return QStringLiteral("左手中指");
        case Finger::LeftIndex:
            return QStringLiteral("左手食指");
        case Finger::RightIndex:
            return QStringLiteral("右手食指");
        case Finger::RightMiddle:
            return QStringLiteral("右手中指");
        case Finger::RightRing:
            return QStringLiteral("右手无名指");
        case Finger::RightLittle:
            return QStringLiteral("右手小指");
        case Finger::Thumb:
            return QStringLiteral("拇指");
        case Finger::None:
            break;
    }
    return QString();
}

std::vector<KeyCap> LoadKeyboard(const QString& path) {
    std::vector<KeyCap> keys;
    std::map<int, double> rowWidth;
    std::map<int, int> rowLine;  // the last line of each row
    for (const auto& f :
         tyvarel::tools::ReadTable(path, {"row", "label", "shift", "width", "finger", "mark"})) {
        bool rowOk = false, widthOk = false;
        const int row = f[0].toInt(&rowOk);
        const double width = f[3].toDouble(&widthOk);
        const auto finger = FingerFromCode(f[4]);
        const auto mark = MarkFromCode(f[5]);
        if (!rowOk || row < 0 || !widthOk || width <= 0) f.fail("bad row or width");
        if (!finger) f.fail("unknown finger " + f[4]);
        if (!mark) f.fail("unknown mark " + f[5]);
        keys.push_back(
            KeyCap{f[1], SecondLegend(f[2]), rowWidth[row], double(row), width, 1, *finger, *mark});
        rowWidth[row] += width;
        rowLine[row] = f.line;
    }
    for (const auto& [row, width] : rowWidth) {
        if (std::abs(width - rowWidth.begin()->second) > 1e-9) {
            tyvarel::tools::FailAt(path, rowLine[row],
                                   QString("row %1 is %2 units wide, row %3 is %4")
                                       .arg(row)
                                       .arg(width)
                                       .arg(rowWidth.begin()->first)
                                       .arg(rowWidth.begin()->second));
        }
    }
    return keys;
}

std::vector<KeyCap> LoadKeypad(const QString& path) {
    std::vector<KeyCap> keys;
    std::set<std::pair<int, int>> covered;
    for (const auto& f : tyvarel::tools::ReadTable(
             path, {"label", "second", "col", "row", "width", "height", "finger", "mark"})) {
        bool ok[4] = {};
        const int col = f[2].toInt(&ok[0]), row = f[3].toInt(&ok[1]);
        const int width = f[4].toInt(&ok[2]), height = f[5].toInt(&ok[3]);
        const auto finger = FingerFromCode(f[6]);
        const auto mark = MarkFromCode(f[7]);
        const bool numbersOk =
            ok[0] && ok[1] && ok[2] && ok[3] && col >= 0 && row >= 0 && width > 0 && height > 0;
        if (!numbersOk) f.fail("bad cell or size");
        if (!finger) f.fail("unknown finger " + f[6]);
        if (!mark) f.fail("unknown mark " + f[7]);
        for (int c = col; c < col + width; ++c) {
            for (int r = row; r < row + height; ++r) {
                if (!covered.insert({c, r}).second) f.fail("key " + f[0] + " overlaps another key");
            }
        }
        keys.push_back(KeyCap{f[0], SecondLegend(f[1]), double(col), double(row), double(width),
                              double(height), *finger, *mark});
    }
    return keys;
}

const KeyCap* FindKey(const std::vector<KeyCap>& keys, const QString& label) {
    for (const KeyCap& key : keys) {
        if (key.label == label) return &key;
    }
    return nullptr;
}

}  // namespace tyvarel::charts

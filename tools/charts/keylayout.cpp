#include "keylayout.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <cmath>
#include <map>
#include <set>

namespace charts {
namespace {

// Splits the table's data lines into fields; nullopt when the file cannot be read.
std::optional<std::vector<QStringList>> ReadTable(const QString& path, const QString& header,
                                                  QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = path + ": cannot open";
        return std::nullopt;
    }
    std::vector<QStringList> rows;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList fields = line.split('\t');
        if (fields.first() == header) continue;
        rows.push_back(fields);
    }
    return rows;
}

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

std::optional<std::vector<KeyCap>> LoadKeyboard(const QString& path, QString* error) {
    const auto rows = ReadTable(path, "row", error);
    if (!rows) return std::nullopt;
    std::vector<KeyCap> keys;
    std::map<int, double> rowWidth;
    int lineNo = 0;
    for (const QStringList& f : *rows) {
        ++lineNo;
        bool rowOk = false, widthOk = false;
        const int row = f.value(0).toInt(&rowOk);
        const double width = f.value(3).toDouble(&widthOk);
        const auto finger = FingerFromCode(f.value(4));
        const auto mark = MarkFromCode(f.value(5));
        if (f.size() != 6 || !rowOk || row < 0 || !widthOk || width <= 0 || !finger || !mark) {
            *error = QString("%1: bad key line %2").arg(path).arg(lineNo);
            return std::nullopt;
        }
        KeyCap key{f[1], SecondLegend(f[2]), rowWidth[row], double(row), width, 1, *finger, *mark};
        rowWidth[row] += width;
        keys.push_back(key);
    }
    for (const auto& [row, width] : rowWidth) {
        if (std::abs(width - rowWidth.begin()->second) > 1e-9) {
            *error = QString("%1: row %2 is %3 units wide, row %4 is %5")
                         .arg(path)
                         .arg(row)
                         .arg(width)
                         .arg(rowWidth.begin()->first)
                         .arg(rowWidth.begin()->second);
            return std::nullopt;
        }
    }
    return keys;
}

std::optional<std::vector<KeyCap>> LoadKeypad(const QString& path, QString* error) {
    const auto rows = ReadTable(path, "label", error);
    if (!rows) return std::nullopt;
    std::vector<KeyCap> keys;
    std::set<std::pair<int, int>> covered;
    int lineNo = 0;
    for (const QStringList& f : *rows) {
        ++lineNo;
        bool ok[4] = {};
        const int col = f.value(2).toInt(&ok[0]), row = f.value(3).toInt(&ok[1]);
        const int width = f.value(4).toInt(&ok[2]), height = f.value(5).toInt(&ok[3]);
        const auto finger = FingerFromCode(f.value(6));
        const auto mark = MarkFromCode(f.value(7));
        const bool numbersOk =
            ok[0] && ok[1] && ok[2] && ok[3] && col >= 0 && row >= 0 && width > 0 && height > 0;
        if (f.size() != 8 || !numbersOk || !finger || !mark) {
            *error = QString("%1: bad key line %2").arg(path).arg(lineNo);
            return std::nullopt;
        }
        for (int c = col; c < col + width; ++c) {
            for (int r = row; r < row + height; ++r) {
                if (!covered.insert({c, r}).second) {
                    *error = QString("%1: key %2 overlaps another key").arg(path, f[0]);
                    return std::nullopt;
                }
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

}  // namespace charts

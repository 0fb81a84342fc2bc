#include "progress/weakness.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tyvarel {
namespace {

constexpr double kForgive = 0.5;  // what is left of the past after one answer
constexpr double kWeightPerWeakness = 3;

// A key's place on the keyboard, in key widths, rows staggered as on a
// standard keyboard; false when it has none.
bool KeyPlace(QChar key, double& x, double& y) {
    static const char* const kRows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const double kStagger[] = {0, 0.5, 0.75, 1.25};
    const char c = key.toUpper().toLatin1();
    for (int row = 0; row < 4; ++row) {
        const char* at = c ? std::strchr(kRows[row], c) : nullptr;
        if (at) {
            x = static_cast<double>(at - kRows[row]) + kStagger[row];
            y = row;
            return true;
        }
    }
    return false;
}

}  // namespace

double Badness(std::int32_t answerMs, int hints, int wrong, double meanMs) {
    double bad = std::min(std::max(wrong, 0), 3) + std::min(std::max(hints, 0), 3);
    if (answerMs >= 0 && meanMs > 0) bad += std::clamp((answerMs / meanMs - 1) * 0.5, 0.0, 1.0);
    return bad;
}

double NextWeakness(double weakness, double badness) { return weakness * kForgive + badness; }

double WeightOf(double weakness) {
    return std::min(1 + kWeightPerWeakness * std::max(weakness, 0.0), kMaxWeight);
}

double WeaknessOf(double weight) { return std::max(weight - 1, 0.0) / kWeightPerWeakness; }

QStringList MissedCodeKeys(const QString& wrong, const QString& expected) {
    QStringList keys;
    const QString w = wrong.toUpper();
    const QString e = expected.toUpper();
    for (int i = 0; i < e.size(); ++i) {
        if (i >= w.size() || w[i] != e[i]) keys << QString(e[i]);
    }
    return keys;
}

QString MeantKey(const QString& typed, const QString& shown) {
    if (shown.isEmpty()) return {};
    double tx = 0, ty = 0;
    int best = 0;
    if (!typed.isEmpty() && KeyPlace(typed[0], tx, ty)) {
        double bestDistance = INFINITY;
        for (int i = 0; i < shown.size(); ++i) {
            double x = 0, y = 0;
            if (!KeyPlace(shown[i], x, y)) continue;
            const double d = std::hypot(x - tx, y - ty);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
    }
    return QString(shown[best].toUpper());
}

}  // namespace tyvarel

#include "practice/runmath.h"

#include <cfenv>
#include <cmath>

#include "chardata/gbk.h"
#include "chardata/modes.h"

namespace tyvarel {

std::int32_t TimeLimitSeconds(int index) {
    static constexpr std::int32_t kSeconds[8] = {60, 300, 600, 1800, 3600, 7200, 10800, 18000};
    return index >= 0 && index < 8 ? kSeconds[index] : 0;
}

QByteArray ClockText(std::int32_t elapsed) {
    return QByteArray::number(elapsed / 3600) + ':' + QByteArray::number(elapsed % 3600 / 60) +
           ':' + QByteArray::number(elapsed % 60);
}

std::int64_t Speed(std::int32_t count, std::int32_t elapsed) {
    if (elapsed == 0) return 0;
    const long double perSecond =
        static_cast<long double>(count) / static_cast<long double>(elapsed);
    const long double perMinute = perSecond * 60.0L;
    // nearbyint rounds in the current mode, which is to nearest, ties to even.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double rounded = std::nearbyintl(perMinute);
    std::fesetround(saved);
    return static_cast<std::int64_t>(rounded);
}

QByteArray SummaryText(int mode, std::int64_t speed) {
    const Mode* m = FindMode(mode);
    if (m == nullptr) return {};
    return ToGbk(QString::fromUtf8(m->summaryPrefix) + QString::number(speed) +
                 QString::fromUtf8(m->speedUnit));
}

}  // namespace tyvarel

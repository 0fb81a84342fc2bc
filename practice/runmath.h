// Pure computations of a practice run: time limits, the clock text, the speed
// and the summary text.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace tyvarel {

// Seconds of test time `index` (0..7: 1, 5, 10, 30 minutes, 1, 2, 3, 5 hours); 0 otherwise.
std::int32_t TimeLimitSeconds(int index);

// "h:m:s" without leading zeros: 5 s -> "0:0:5", 65 s -> "0:1:5", 3600 s -> "1:0:0".
QByteArray ClockText(std::int32_t elapsed);

// Items per minute: count / elapsed * 60, the division first, in a 64-bit
// significand, rounded to nearest with ties to even. 0 when no second has
// passed (a run ended before its first tick).
std::int64_t Speed(std::int32_t count, std::int32_t elapsed);

// The summary text of `mode` (its prefix and unit in chardata/modes.h), GBK;
// empty for no mode. E.g. "大写字母练习：速度：45字/分".
QByteArray SummaryText(int mode, std::int64_t speed);

}  // namespace tyvarel

// The two fingering charts: the main keyboard and the numeric keypad, each key coloured by the
// finger that strikes it, home keys marked, with a legend and a title.
#pragma once

#include <QImage>
#include <vector>

#include "keylayout.h"

namespace tyvarel::charts {

// The main keyboard chart from the keys of keyboard.tsv; 1800 pixels wide.
QImage RenderKeyboardChart(const std::vector<KeyCap>& keys);

// The numeric keypad chart from the keys of keypad.tsv; 1600 pixels wide.
QImage RenderKeypadChart(const std::vector<KeyCap>& keys);

}  // namespace tyvarel::charts

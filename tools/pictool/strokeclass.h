// Wubi stroke classes of a stroke's centre line.
#pragma once

#include <QPointF>
#include <vector>

namespace tyvarel::pictool {

// The five Wubi stroke classes, numbered as the zones of the keyboard.
enum StrokeClass : int {
    kHeng = 1,  // horizontal, rising 提 included
    kShu = 2,   // vertical, 竖钩 included
    kPie = 3,   // left-falling
    kDian = 4,  // dot and right-falling
    kZhe = 5,   // every turn or hook but 竖钩
};

// Classifies a median polyline given in drawing coordinates (y down).
StrokeClass ClassifyStroke(const std::vector<QPointF>& median);

}  // namespace tyvarel::pictool

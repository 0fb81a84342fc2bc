// How the strokes of a group meet one another, read from their centre lines.
//
// Two groups with the same strokes of the same kinds can still be different
// radicals: 五 is 一 丨 𠃍 一 with the vertical hanging from the first
// horizontal, 一 over 口 is the same four strokes with the first one apart. The
// arrangement of a group (one meeting per pair of strokes) tells them apart.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

namespace tyvarel::pictool {

enum class Meet : char {
    Apart = 'a',        // clearly separate: a gap of kApart and kApartShare of the group
    Near = 'n',         // a gap too small to call
    EndToEnd = 'e',     // an end of each stroke at the same place (the corner of 口)
    EndToMiddle = 'm',  // an end of the first stroke on the middle of the second (丄)
    MiddleToEnd = 'w',  // an end of the second stroke on the middle of the first
    Cross = 'x',        // each passes through the middle of the other (十)
};

class StrokeMeet {
public:
    using Median = std::vector<QPointF>;

    // Centre lines closer than this (em units of 1024) touch; farther than
    // kApart, and than kApartShare of the larger side of the group they belong
    // to, they stand apart; in between they are Near. (Touching strokes'
    // centre lines end some 20 to 35 apart, the width of a stroke; 一 stands
    // some 120 above 口 in 畐, four tenths of the group 一口.)
    static constexpr double kTouch = 45;
    static constexpr double kApart = 90;
    static constexpr double kApartShare = 0.25;
    // A meeting this close to a stroke's end (em units, at most a quarter of
    // the stroke) is at its end.
    static constexpr double kEnd = 64;

    // How stroke a meets stroke b (medians in drawing coordinates), with the
    // gap between their centre lines in *gap when given. Apart here is the gap
    // alone; a group takes its share into account (Arrangement::ofGroup).
    static Meet between(const Median& a, const Median& b, double* gap = nullptr);
    // How far the end of a (its last point) lies from the centre line of b.
    static double endGap(const Median& a, const Median& b);

    // Whether a group showing `found` can be a radical whose template shows
    // `wanted`: strokes that meet in the template (touch or cross) do not
    // stand apart in the group. Gaps are not held the other way: squeezed
    // into a character, the parts of a radical close up (the 丿 of 白 touches
    // its box in 的), and how two strokes touch is a matter of the font.
    static bool agree(Meet wanted, Meet found);

    // One letter per meeting, as the enum's values, for reports.
    static QString text(const std::vector<Meet>& meets);
};

// The meetings of every pair of a glyph's strokes, computed once.
class Arrangement {
public:
    explicit Arrangement(const std::vector<StrokeMeet::Median>& medians);
    Arrangement() = default;

    // How stroke a meets stroke b, the gap judged alone.
    Meet at(int a, int b) const { return meets_[a * n_ + b]; }
    int size() const { return n_; }
    // The meetings of the strokes of group (indices into this arrangement) in
    // pair order (0,1) (0,2) … (1,2) …, a gap below kApartShare of the
    // group's larger side taken as Near.
    std::vector<Meet> ofGroup(const std::vector<int>& group) const;
    // Index of the first pair (in the order above) where a group, taken stroke
    // for stroke, does not agree with a template's meetings; -1 when all do.
    // Only pairs of two held strokes (held true at both positions) count.
    static int firstDisagreement(const std::vector<Meet>& wanted, const std::vector<Meet>& found,
                                 const std::vector<bool>& held);

    // The strokes of a template whose meetings are held: neither a dot (whose
    // gap to its neighbour is a matter of the font: the dots of 夕 and 方
    // touch in one character and not in the next; 米 木 禾 on the left end in
    // a dot instead of a falling stroke) nor shorter than kFirmLength of the
    // group's larger side.
    static std::vector<bool> firmStrokes(const std::vector<StrokeMeet::Median>& medians,
                                         const std::vector<int>& classes);
    static constexpr double kFirmLength = 0.3;
    // The strokes of group that are long enough to be held: kFirmLength of
    // the group's larger side, whatever their kind (a short vertical of a
    // squeezed 口 reads as a dot).
    std::vector<bool> longStrokes(const std::vector<int>& group) const;

private:
    int n_ = 0;
    std::vector<Meet> meets_;
    std::vector<double> gaps_;     // centre-line gap of each pair, as meets_
    std::vector<QRectF> boxes_;    // bounding box of each centre line
    std::vector<double> lengths_;  // length of each centre line
};

}  // namespace tyvarel::pictool

// Automatic split of a character's strokes into the radicals its Wubi code names.
#pragma once

#include <QString>
#include <vector>

#include "glyph.h"
#include "radicalcatalog.h"

namespace tyvarel::pictool {

// One way to split a character: every stroke in exactly one group.
struct Segmentation {
    std::vector<std::vector<int>> groups;  // stroke indices, in code order
    std::vector<int> radicals;             // template index (catalog.all()) per group
    double cost = 0;                       // lower is better
    QString hypothesis;                    // ">=4", "3+id", "2+id", "3", "2"
};

class Segmenter {
public:
    // catalog must outlive the segmenter.
    explicit Segmenter(const RadicalCatalog& catalog) : catalog_(catalog) {}

    // Ranks splits of glyph that agree with code (lower-case full Wubi code of
    // two to four letters): writing-order runs of strokes, the enclosures 囗
    // (first two strokes and the last) and 匚 (first and last), 丁 written around
    // 口 (first and fifth stroke, as in 可), each group
    // scored by shape against the templates of the key its code letter names.
    // A four-letter code is tried as four or more radicals and, when its last
    // letter can identify, as three radicals and that letter; a three-letter
    // code as two radicals and an identification letter. Returns at most topN
    // splits, best first; empty when no split fits.
    std::vector<Segmentation> segment(const Glyph& glyph, const QString& code, int topN = 5) const;

private:
    const RadicalCatalog& catalog_;
};

}  // namespace tyvarel::pictool

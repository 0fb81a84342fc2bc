// Key layouts of the two fingering charts, read from the key tables in data/charts/.
//
// keyboard.tsv: one key a line, "row label shift width finger mark", rows 0–4 from the number
// row down; a key's left edge is the sum of the widths before it in its row.
// keypad.tsv: one key a line, "label second col row width height finger mark" on a grid.
// Lines beginning with '#' and the header line (first field "row" / "label") are skipped.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace tyvarel::charts {

// Who strikes a key. The order is the legend's order, left little finger first.
enum class Finger {
    LeftLittle,
    LeftRing,
    LeftMiddle,
    LeftIndex,
    RightIndex,
    RightMiddle,
    RightRing,
    RightLittle,
    Thumb,
    None
};

// How the key is marked on the chart: a home-row key, or a home key with its raised bump.
enum class HomeMark { None, Home, Bump };

// One key cap in key units (a letter key is 1 × 1) from the layout's top-left corner.
struct KeyCap {
    QString label;   // main legend, as printed on the cap
    QString second;  // shifted character or second function; empty for none
    double x = 0, y = 0, width = 1, height = 1;
    Finger finger = Finger::None;
    HomeMark mark = HomeMark::None;
};

// The finger for a table code (LP LR LM LI RI RM RR RP TH NO); nullopt for anything else.
std::optional<Finger> FingerFromCode(const QString& code);

// Chinese name of a finger as shown in the legends ("左手小指" … "右手小指", "拇指");
// empty for Finger::None.
QString FingerName(Finger finger);

// Reads keyboard.tsv (header "row label shift width finger mark"). Throws ToolError naming the
// file and line of a bad number, an unknown finger or mark, or rows of unequal total width.
std::vector<KeyCap> LoadKeyboard(const QString& path);

// Reads keypad.tsv (header "label second col row width height finger mark"). Throws ToolError
// naming the file and line of a bad number, finger or mark, or of a key covering a cell that
// another key covers.
std::vector<KeyCap> LoadKeypad(const QString& path);

// The first key whose label is `label`, or nullptr.
const KeyCap* FindKey(const std::vector<KeyCap>& keys, const QString& label);

}  // namespace tyvarel::charts

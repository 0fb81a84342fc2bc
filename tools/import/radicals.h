// Checks the hand-written radical table and fills in its derived columns.
//
// data/radicals.tsv: header "key radical codepoint in_file note"; `key` upper
// case, rows grouped by key in the order of the keyboard areas; `radical` one
// Unicode character or a bracketed description such as [犭叉] where Unicode has
// none. `codepoint` (U+XXXX or empty) and `in_file` (yes when the radical is one
// two-byte GB18030 character that decodes back to itself, the only kind the
// radical data file can hold) are
// derived from `radical` and rewritten on every import; `note` is kept as written.
#pragma once

#include <QString>
#include <QStringList>

#include "common/rimetable.h"

namespace tyvarel::import {

// Reads `path`, checks every row against the Wubi table (a radical that the
// table codes as a character must have a code starting with its key) and
// returns the rows with the derived columns recomputed. Throws ToolError at
// the first row that fails.
QStringList RadicalRows(const QString& path, const tools::RimeTable& rime);

}  // namespace tyvarel::import

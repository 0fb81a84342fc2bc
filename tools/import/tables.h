// Builds the rows of the source tables from the imported packages.
//
// Every builder returns the table's lines without its header, in file order
// (formats in data/README.md), or throws ToolError naming the fault.
#pragma once

#include <QString>
#include <QStringList>

#include "common/rimetable.h"
#include "overrides.h"
#include "selection.h"
#include "unihan.h"

namespace tyvarel::import {

using tools::RimeChar;
using tools::RimeTable;

// Pool characters (kTGH level 1, with codes in the table), most frequent first:
// by the character's rime weight (its highest), ties by first line in the table.
QStringList RankedPool(const RimeTable& rime, const Unihan& unihan);

// The characters of kTGH positions 1..3500 in position order.
QStringList Level1Characters(const Unihan& unihan);

// A character's practice codes: short codes first, at most four.
QStringList PracticeCodes(const RimeTable& rime, const QString& ch, Overrides& overrides);

// wb.tsv rows "n char codes".
QStringList CommonRows(const Selection& sel, const RimeTable& rime, Overrides& overrides);
// wb1.tsv rows "key char", keys in the order of the keyboard areas.
QStringList Level1Rows(const RimeTable& rime);
// wb2.tsv rows "code char picno", by code.
QStringList Level2Rows(const Selection& sel, const RimeTable& rime);
// py.tsv rows "char pinyin".
QStringList PinyinRows(const Unihan& unihan, Overrides& overrides);

// The first reading of a kMandarin value, without tone marks, ü as v, lower case.
QString TonelessPinyin(const QString& kMandarin);

// The 25 keys in the order of the five keyboard areas (11..15, 21..25, ... 51..55).
extern const char kKeyOrder[26];

}  // namespace tyvarel::import

// The data files of the program, built from the source tables.
//
// Every text is GBK/GB18030: a character is exactly two bytes, codes and
// pinyin are ASCII. Each file's records have the layout of its mode in
// chardata/modes.h, the one description the program reads them by, and come
// from the source table that the same row describes, column by column:
// values narrower than their field are padded with spaces, and every byte no
// field covers is a space. A layout's undrawn records (the radical table's
// last one) repeat the file's first records.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "chardata/modes.h"
#include "common/sourcetables.h"
#include "common/table.h"
#include "gb18030encoder.h"

namespace tyvarel::data {

using tools::TableRow;
using Rows = std::vector<TableRow>;

// The plain contents of `mode`'s file from the rows of its source table:
// one record per row (rows that the table leaves out of the file aside),
// then the undrawn records. Throws ToolError naming the file and line when
// a value is not what its column holds or does not fit its field.
std::string BuildTable(const Mode& mode, const Rows& rows, Gb18030Encoder& enc);

// Pads `plain` with spaces to whole 8-byte blocks. Throws ToolError when the
// padding would complete one more record of `recordSize` bytes, which the
// program would count (and, in the radical file, draw) as a record.
std::string PadToBlocks(std::string plain, std::size_t recordSize);

// Pads with PadToBlocks and enciphers with the data key, block by block.
std::string Encipher(std::string plain, std::size_t recordSize);

// Every data file by name, in the order the program loads them, with its
// content as written to disk: the mode's source table from `dir` built by
// BuildTable, enciphered when the mode's file is. Reads every table before
// it returns; throws ToolError at the first fault.
std::vector<std::pair<std::string, std::string>> BuildDataFiles(const QString& dir);

}  // namespace tyvarel::data

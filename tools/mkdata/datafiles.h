// The data files of the program, built from the source tables.
//
// Every text is GBK/GB18030: a character is exactly two bytes, codes and
// pinyin are ASCII. Each file's records have the layout of its mode in
// chardata/modes.h, the one description the program reads them by: fields
// narrower than their width are padded with spaces, and every byte no field
// covers is a space. A layout's undrawn records (the radical table's last
// one) repeat the file's first records.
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

// The values of one record, as its source row gives them.
struct RecordValues {
    std::string hanzi;               // two GB18030 bytes
    std::vector<std::string> codes;  // at most the layout's codeCount
    std::string picture;             // decimal; only for a layout with a picture field
};

// One record of `layout`: spaces, each value left-aligned in its field. Fails
// on `row` when a value does not fit.
std::string WriteRecord(const TableRow& row, const RecordLayout& layout,
                        const RecordValues& values);

// Plain contents of the files from the rows of wb1.tsv, wb2.tsv, wb.tsv,
// radicals.tsv (only rows with in_file "yes") and py.tsv. Throw ToolError
// naming the file and line when a value does not fit its field.
std::string BuildWb1(const Rows& rows, Gb18030Encoder& enc);
std::string BuildWb2(const Rows& rows, Gb18030Encoder& enc);
std::string BuildWb(const Rows& rows, Gb18030Encoder& enc);
std::string BuildWbzg(const Rows& rows, Gb18030Encoder& enc);
std::string BuildPy(const Rows& rows, Gb18030Encoder& enc);

// Pads `plain` with spaces to whole 8-byte blocks. Throws ToolError when the
// padding would complete one more record of `recordSize` bytes, which the
// program would count (and, in the radical file, draw) as a record.
std::string PadToBlocks(std::string plain, std::size_t recordSize);

// Pads with PadToBlocks and enciphers with the data key, block by block.
std::string Encipher(std::string plain, std::size_t recordSize);

// Every data file by name, in the order the program loads them, with its
// content as written to disk: the mode's source table from `dir` built by its
// Build function above, enciphered when the mode's file is. Reads every table
// before it returns; throws ToolError at the first fault.
std::vector<std::pair<std::string, std::string>> BuildDataFiles(const QString& dir);

}  // namespace tyvarel::data

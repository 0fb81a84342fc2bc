// The byte layouts of the five data files, built from the source tables.
//
// Every text is GBK/GB18030: a character is exactly two bytes, codes and
// pinyin are ASCII. Fields narrower than their width are padded with spaces,
// and every byte the program does not read is a space. Records, in bytes:
//   wb1.dat  (plain, 5):        char(2) key(1) spaces(2)
//   wb2.dat  (plain, 14):       char(2) code(2) spaces(4) picno(4, left-aligned) spaces(2)
//   wb.dat   (enciphered, 28):  code(4) code(4) code(4) code(4) spaces(8) char(2) spaces(2)
//   wbzg.dat (enciphered, 5):   radical(2) key(1) spaces(2); one extra record at the end
//   py.dat   (enciphered, 16):  pinyin(8) spaces(4) char(2) spaces(2)
// The program counts the radicals as (whole records - 1) and never draws the
// last whole record, so wbzg.dat ends with a repeat of its first radical.
#pragma once

#include <string>
#include <vector>

#include "common/sourcetables.h"
#include "common/table.h"
#include "gb18030encoder.h"

namespace tyvarel::data {

using tools::TableRow;
using Rows = std::vector<TableRow>;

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

}  // namespace tyvarel::data

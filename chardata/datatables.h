// The source tables of the practice data in data/ (UTF-8, formats in
// data/README.md), each described once: its file and its columns. A mode's
// row in chardata/modes.h names its table; the tools that read a table by
// its columns (the picture tool, the charts, the import tool) include only
// this header, so that a new mode's row rebuilds none of them. A table that
// no tool reads by name may as well be written into its mode's row.
#pragma once

namespace tyvarel {

// What a column of a source table holds and where the data tool writes it.
// Every value must fit the width of its field.
enum class Column {
    kNote,          // for the reader of the table only; never written
    kItem,          // the item: two-byte GB18030 characters filling the item's field
    kKeys,          // the code: upper-case Wubi keys A..Y
    kCode,          // the code: lower-case Wubi keys a..y
    kCodes,         // 1 to codeCount codes of a..y, separated by single spaces
    kPinyin,        // the code: a pinyin syllable of a..z (v for ü)
    kPicture,       // the picture number, decimal
    kRecordNumber,  // the row's number, counting from 1; checked, never written
    kInFile,        // "yes" writes the row, "no" leaves it out
};

struct SourceColumn {
    const char* name;  // the header's cell
    Column kind;
};

// A source table in data/; its header is the columns' names in order.
struct SourceTable {
    const char* file;         // nullptr: the mode has none
    SourceColumn columns[5];  // the first `columnCount`
    int columnCount;
    int shortestCode;  // letters of the shortest code a row may hold
};

// {file, columns, column count, shortest code}
// clang-format off
inline constexpr SourceTable kPyTable = {
    "py.tsv", {{"char", Column::kItem}, {"pinyin", Column::kPinyin}}, 2, 1};
inline constexpr SourceTable kRadicalsTable = {
    "radicals.tsv", {{"key", Column::kKeys}, {"radical", Column::kItem},
                     {"codepoint", Column::kNote}, {"in_file", Column::kInFile},
                     {"note", Column::kNote}}, 5, 1};
inline constexpr SourceTable kWb1Table = {
    "wb1.tsv", {{"key", Column::kKeys}, {"char", Column::kItem}}, 2, 1};
inline constexpr SourceTable kWb2Table = {
    "wb2.tsv", {{"code", Column::kCode}, {"char", Column::kItem},
                {"picno", Column::kPicture}}, 3, 2};
inline constexpr SourceTable kWbTable = {
    "wb.tsv", {{"n", Column::kRecordNumber}, {"char", Column::kItem},
               {"codes", Column::kCodes}}, 3, 1};
// clang-format on

}  // namespace tyvarel

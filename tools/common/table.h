// The tools' one reader of the tab-separated source tables (data/*.tsv and the
// tables beside them).
//
// Layout of every table: UTF-8 text, one record a line, cells separated by
// tabs. It may open with comment lines starting with '#' (what the table is,
// the meaning and units of its columns). The first other line is the header,
// the column names joined by tabs; it must be exactly the header the reader
// asks for. Every later line is a row with exactly as many cells as the
// header. An empty line, a comment among the rows, a carriage return or a byte
// that is not UTF-8 is a fault, reported with the file and line.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "common/toolerror.h"

namespace tyvarel::tools {

// One row of a table: its cells, one per header column, and where it stands.
struct TableRow {
    QString path;
    int line = 0;       // 1-based line of the file
    QStringList cells;  // as many as the header has columns

    const QString& operator[](qsizetype column) const { return cells.at(column); }
    // Throws ToolError "path:line: message".
    [[noreturn]] void fail(const QString& message) const;
};

// The rows of the table at `path` after its header, which must be `header`.
// Throws ToolError when the file cannot be read or breaks the layout above.
std::vector<TableRow> ReadTable(const QString& path, const QStringList& header);

}  // namespace tyvarel::tools

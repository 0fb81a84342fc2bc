// Reads one source table of data/: UTF-8, tab-separated, one header line, one
// row per record, every row with as many columns as the header.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace tyvarel::data {

// A fault in a table or a record that cannot be written; the message names it.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TsvRow = std::vector<std::string>;

// The rows of the table at `path` after its header, which must equal `header`
// (column names joined by tabs). Throws DataError on a missing file, another
// header or a row of the wrong width.
std::vector<TsvRow> ReadTsv(const std::string& path, const std::string& header);

}  // namespace tyvarel::data

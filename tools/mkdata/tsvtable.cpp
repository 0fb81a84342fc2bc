#include "tsvtable.h"

#include <fstream>

namespace tyvarel::data {
namespace {

TsvRow SplitTabs(const std::string& line) {
    TsvRow cols;
    std::string::size_type start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        cols.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return cols;
        start = tab + 1;
    }
}

}  // namespace

std::vector<TsvRow> ReadTsv(const std::string& path, const std::string& header) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError("cannot open " + path);
    std::string line;
    if (!std::getline(in, line) || line != header)
        throw DataError(path + ": header is not \"" + header + "\"");
    const std::size_t width = SplitTabs(header).size();
    std::vector<TsvRow> rows;
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        TsvRow cols = SplitTabs(line);
        if (cols.size() != width)
            throw DataError(path + ":" + std::to_string(lineNo) + ": expected " +
                            std::to_string(width) + " columns");
        rows.push_back(std::move(cols));
    }
    return rows;
}

}  // namespace tyvarel::data

#include "datafiles.h"

#include "chardata/blockcipher.h"
#include "tyvarel_config.h"

namespace tyvarel::data {
namespace {

// Letters a..y: the 25 keys of Wubi (z is the wildcard, never a practice answer).
bool IsKeyLetters(const std::string& s, std::size_t minLen, std::size_t maxLen, char base) {
    if (s.size() < minLen || s.size() > maxLen) return false;
    for (char c : s)
        if (c < base || c > base + 24) return false;
    return true;
}

std::string Cell(const TableRow& row, int column) { return row[column].toStdString(); }

std::string Char2(const TableRow& row, int column, Gb18030Encoder& enc) {
    auto bytes = enc.encodeTwoByte(Cell(row, column));
    if (!bytes) row.fail(row[column] + " is not one two-byte GB18030 character");
    return *bytes;
}

std::string Padded(const TableRow& row, const std::string& text, int width) {
    const auto size = static_cast<std::size_t>(width);
    if (text.size() > size) row.fail(QString::fromStdString(text) + " does not fit its field");
    return text + std::string(size - text.size(), ' ');
}

std::vector<std::string> SplitSpaces(const std::string& s) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (start < s.size()) {
        auto end = s.find(' ', start);
        if (end == std::string::npos) end = s.size();
        if (end > start) parts.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The records of one file: `records` in order, then the layout's undrawn
// records, repeats of the first ones.
std::string Table(std::string records, const RecordLayout& layout) {
    const auto undrawn = static_cast<std::size_t>(layout.undrawn * layout.size);
    if (records.size() < undrawn)
        throw tools::ToolError("a table has fewer records than it leaves undrawn");
    return records + records.substr(0, undrawn);
}

const RecordLayout& LayoutOf(int mode) { return kModes[mode].layout; }

}  // namespace

std::string WriteRecord(const TableRow& row, const RecordLayout& layout,
                        const RecordValues& values) {
    std::string record(static_cast<std::size_t>(layout.size), ' ');
    const auto put = [&](const Field& field, const std::string& text) {
        record.replace(static_cast<std::size_t>(field.start),
                       static_cast<std::size_t>(field.length), Padded(row, text, field.length));
    };
    put(layout.hanzi, values.hanzi);
    if (values.codes.size() > static_cast<std::size_t>(layout.codeCount))
        row.fail("too many codes");
    for (std::size_t c = 0; c < values.codes.size(); ++c)
        put({layout.code.start + int(c) * layout.code.length, layout.code.length}, values.codes[c]);
    if (!values.picture.empty()) put(layout.picture, values.picture);
    return record;
}

std::string BuildWb1(const Rows& rows, Gb18030Encoder& enc) {
    std::string out;
    for (const TableRow& row : rows) {  // key char
        const std::string key = Cell(row, 0);
        if (!IsKeyLetters(key, 1, 1, 'A')) row.fail("bad key");
        out += WriteRecord(row, LayoutOf(kModeWb1), {Char2(row, 1, enc), {key}, {}});
    }
    return Table(out, LayoutOf(kModeWb1));
}

std::string BuildWb2(const Rows& rows, Gb18030Encoder& enc) {
    std::string out;
    for (const TableRow& row : rows) {  // code char picno
        const std::string code = Cell(row, 0), picno = Cell(row, 2);
        if (!IsKeyLetters(code, 2, 2, 'a')) row.fail("bad code");
        if (picno.empty() || picno.find_first_not_of("0123456789") != std::string::npos)
            row.fail("bad picture number");
        out += WriteRecord(row, LayoutOf(kModeWb2), {Char2(row, 1, enc), {code}, picno});
    }
    return Table(out, LayoutOf(kModeWb2));
}

std::string BuildWb(const Rows& rows, Gb18030Encoder& enc) {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {  // n char codes
        const TableRow& row = rows[i];
        if (Cell(row, 0) != std::to_string(i + 1))
            row.fail(QStringLiteral("n must be the record number %1").arg(i + 1));
        const std::vector<std::string> codes = SplitSpaces(Cell(row, 2));
        if (codes.empty() || codes.size() > 4) row.fail("needs 1 to 4 codes");
        for (const std::string& code : codes)
            if (!IsKeyLetters(code, 1, 4, 'a'))
                row.fail("bad code " + QString::fromStdString(code));
        out += WriteRecord(row, LayoutOf(kModeWb), {Char2(row, 1, enc), codes, {}});
    }
    return Table(out, LayoutOf(kModeWb));
}

std::string BuildWbzg(const Rows& rows, Gb18030Encoder& enc) {
    std::string out;
    for (const TableRow& row : rows) {  // key radical codepoint in_file note
        if (row[3] == "no") continue;
        if (row[3] != "yes") row.fail("in_file must be yes or no");
        const std::string key = Cell(row, 0);
        if (!IsKeyLetters(key, 1, 1, 'A')) row.fail("bad key");
        out += WriteRecord(row, LayoutOf(kModeWbzg), {Char2(row, 1, enc), {key}, {}});
    }
    if (out.empty()) throw tools::ToolError("radicals: no radical goes into the file");
    return Table(out, LayoutOf(kModeWbzg));  // the last whole record is never drawn
}

std::string BuildPy(const Rows& rows, Gb18030Encoder& enc) {
    std::string out;
    for (const TableRow& row : rows) {  // char pinyin
        const std::string pinyin = Cell(row, 1);
        if (pinyin.empty() ||
            pinyin.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
            row.fail("bad pinyin " + row[1]);
        out += WriteRecord(row, LayoutOf(kModePy), {Char2(row, 0, enc), {pinyin}, {}});
    }
    return Table(out, LayoutOf(kModePy));
}

std::string PadToBlocks(std::string plain, std::size_t recordSize) {
    const std::size_t records = plain.size() / recordSize;
    plain.append((8 - plain.size() % 8) % 8, ' ');
    if (plain.size() / recordSize != records)
        throw tools::ToolError(
            QStringLiteral("padding to whole blocks would add a record of %1 bytes; "
                           "change the number of records")
                .arg(recordSize));
    return plain;
}

std::string Encipher(std::string plain, std::size_t recordSize) {
    std::string bytes = PadToBlocks(std::move(plain), recordSize);
    EncipherBytes(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), config::kDataKey);
    return bytes;
}

std::vector<std::pair<std::string, std::string>> BuildDataFiles(const QString& dir) {
    using Builder = std::string (*)(const Rows&, Gb18030Encoder&);
    struct Source {  // the source table of a mode's data file
        int mode;
        const char* table;
        const QStringList& header;
        Builder build;
    };
    const Source sources[] = {
        {kModeWb1, "wb1.tsv", tools::kWb1Header, BuildWb1},
        {kModeWb2, "wb2.tsv", tools::kWb2Header, BuildWb2},
        {kModeWb, "wb.tsv", tools::kWbHeader, BuildWb},
        {kModeWbzg, "radicals.tsv", tools::kRadicalsHeader, BuildWbzg},
        {kModePy, "py.tsv", tools::kPyHeader, BuildPy},
    };
    Gb18030Encoder enc;
    std::vector<std::pair<std::string, std::string>> files;
    for (const int mode : kLoadOrder) {
        const Mode& m = kModes[mode];
        const Source* source = nullptr;
        for (const Source& s : sources)
            if (s.mode == mode) source = &s;
        if (source == nullptr)
            throw tools::ToolError(QStringLiteral("no source table for %1").arg(m.dataFile));
        std::string plain =
            source->build(tools::ReadTable(dir + '/' + source->table, source->header), enc);
        const auto size = static_cast<std::size_t>(m.layout.size);
        files.emplace_back(m.dataFile, m.enciphered ? Encipher(std::move(plain), size) : plain);
    }
    return files;
}

}  // namespace tyvarel::data

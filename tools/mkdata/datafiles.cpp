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

std::string Field(const TableRow& row, const std::string& text, std::size_t width) {
    if (text.size() > width) row.fail(QString::fromStdString(text) + " does not fit its field");
    return text + std::string(width - text.size(), ' ');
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

}  // namespace

std::string BuildWb1(const Rows& rows, Gb18030Encoder& enc) {
    std::string out;
    for (const TableRow& row : rows) {  // key char
        const std::string key = Cell(row, 0);
        if (!IsKeyLetters(key, 1, 1, 'A')) row.fail("bad key");
        out += Char2(row, 1, enc) + key + "  ";
    }
    return out;
}

std::string BuildWb2(const Rows& rows, Gb18030Encoder& enc) {
    std::string out;
    for (const TableRow& row : rows) {  // code char picno
        const std::string code = Cell(row, 0), picno = Cell(row, 2);
        if (!IsKeyLetters(code, 2, 2, 'a')) row.fail("bad code");
        if (picno.empty() || picno.find_first_not_of("0123456789") != std::string::npos)
            row.fail("bad picture number");
        out += Char2(row, 1, enc) + code + "    " + Field(row, picno, 4) + "  ";
    }
    return out;
}

std::string BuildWb(const Rows& rows, Gb18030Encoder& enc) {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {  // n char codes
        const TableRow& row = rows[i];
        if (Cell(row, 0) != std::to_string(i + 1))
            row.fail(QStringLiteral("n must be the record number %1").arg(i + 1));
        const std::vector<std::string> codes = SplitSpaces(Cell(row, 2));
        if (codes.empty() || codes.size() > 4) row.fail("needs 1 to 4 codes");
        std::string record;
        for (std::size_t c = 0; c < 4; ++c) {
            const std::string code = c < codes.size() ? codes[c] : "";
            if (c < codes.size() && !IsKeyLetters(code, 1, 4, 'a'))
                row.fail("bad code " + QString::fromStdString(code));
            record += Field(row, code, 4);
        }
        out += record + std::string(8, ' ') + Char2(row, 1, enc) + "  ";
    }
    return out;
}

std::string BuildWbzg(const Rows& rows, Gb18030Encoder& enc) {
    std::string out;
    std::string first;
    for (const TableRow& row : rows) {  // key radical codepoint in_file note
        if (row[3] == "no") continue;
        if (row[3] != "yes") row.fail("in_file must be yes or no");
        const std::string key = Cell(row, 0);
        if (!IsKeyLetters(key, 1, 1, 'A')) row.fail("bad key");
        const std::string record = Char2(row, 1, enc) + key + "  ";
        if (first.empty()) first = record;
        out += record;
    }
    if (first.empty()) throw tools::ToolError("radicals: no radical goes into the file");
    return out + first;  // the last whole record is never drawn
}

std::string BuildPy(const Rows& rows, Gb18030Encoder& enc) {
    std::string out;
    for (const TableRow& row : rows) {  // char pinyin
        const std::string pinyin = Cell(row, 1);
        if (pinyin.empty() ||
            pinyin.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
            row.fail("bad pinyin " + row[1]);
        out += Field(row, pinyin, 8) + "    " + Char2(row, 0, enc) + "  ";
    }
    return out;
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

}  // namespace tyvarel::data

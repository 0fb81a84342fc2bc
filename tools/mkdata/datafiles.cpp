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

std::string Char2(const std::string& utf8, Gb18030Encoder& enc, const std::string& where) {
    auto bytes = enc.encodeTwoByte(utf8);
    if (!bytes) throw DataError(where + ": " + utf8 + " is not one two-byte GB18030 character");
    return *bytes;
}

std::string Field(const std::string& text, std::size_t width, const std::string& where) {
    if (text.size() > width) throw DataError(where + ": " + text + " does not fit its field");
    return text + std::string(width - text.size(), ' ');
}

std::string Where(const char* table, std::size_t row) {
    return std::string(table) + " row " + std::to_string(row + 1);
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

std::string BuildWb1(const std::vector<TsvRow>& rows, Gb18030Encoder& enc) {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {  // key char
        const std::string where = Where("wb1", i);
        if (!IsKeyLetters(rows[i][0], 1, 1, 'A')) throw DataError(where + ": bad key");
        out += Char2(rows[i][1], enc, where) + rows[i][0] + "  ";
    }
    return out;
}

std::string BuildWb2(const std::vector<TsvRow>& rows, Gb18030Encoder& enc) {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {  // code char picno
        const std::string where = Where("wb2", i);
        const std::string& picno = rows[i][2];
        if (!IsKeyLetters(rows[i][0], 2, 2, 'a')) throw DataError(where + ": bad code");
        if (picno.empty() || picno.find_first_not_of("0123456789") != std::string::npos)
            throw DataError(where + ": bad picture number");
        out += Char2(rows[i][1], enc, where) + rows[i][0] + "    " + Field(picno, 4, where) + "  ";
    }
    return out;
}

std::string BuildWb(const std::vector<TsvRow>& rows, Gb18030Encoder& enc) {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {  // n char codes
        const std::string where = Where("wb", i);
        if (rows[i][0] != std::to_string(i + 1))
            throw DataError(where + ": n must be the record number " + std::to_string(i + 1));
        const std::vector<std::string> codes = SplitSpaces(rows[i][2]);
        if (codes.empty() || codes.size() > 4) throw DataError(where + ": needs 1 to 4 codes");
        std::string record;
        for (std::size_t c = 0; c < 4; ++c) {
            const std::string code = c < codes.size() ? codes[c] : "";
            if (c < codes.size() && !IsKeyLetters(code, 1, 4, 'a'))
                throw DataError(where + ": bad code " + code);
            record += Field(code, 4, where);
        }
        out += record + std::string(8, ' ') + Char2(rows[i][1], enc, where) + "  ";
    }
    return out;
}

std::string BuildWbzg(const std::vector<TsvRow>& rows, Gb18030Encoder& enc) {
    std::string out;
    std::string first;
    for (std::size_t i = 0; i < rows.size(); ++i) {  // key radical codepoint in_file note
        const std::string where = Where("radicals", i);
        if (rows[i][3] == "no") continue;
        if (rows[i][3] != "yes") throw DataError(where + ": in_file must be yes or no");
        if (!IsKeyLetters(rows[i][0], 1, 1, 'A')) throw DataError(where + ": bad key");
        const std::string record = Char2(rows[i][1], enc, where) + rows[i][0] + "  ";
        if (first.empty()) first = record;
        out += record;
    }
    if (first.empty()) throw DataError("radicals: no radical goes into the file");
    return out + first;  // the last whole record is never drawn
}

std::string BuildPy(const std::vector<TsvRow>& rows, Gb18030Encoder& enc) {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {  // char pinyin
        const std::string where = Where("py", i);
        const std::string& pinyin = rows[i][1];
        if (pinyin.empty() ||
            pinyin.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
            throw DataError(where + ": bad pinyin " + pinyin);
        out += Field(pinyin, 8, where) + "    " + Char2(rows[i][0], enc, where) + "  ";
    }
    return out;
}

std::string PadToBlocks(std::string plain, std::size_t recordSize) {
    const std::size_t records = plain.size() / recordSize;
    plain.append((8 - plain.size() % 8) % 8, ' ');
    if (plain.size() / recordSize != records)
        throw DataError("padding to whole blocks would add a record of " +
                        std::to_string(recordSize) + " bytes; change the number of records");
    return plain;
}

std::string Encipher(std::string plain, std::size_t recordSize) {
    std::string bytes = PadToBlocks(std::move(plain), recordSize);
    EncipherBytes(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), config::kDataKey);
    return bytes;
}

}  // namespace tyvarel::data

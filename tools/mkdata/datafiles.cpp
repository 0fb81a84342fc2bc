#include "datafiles.h"

#include <optional>

#include "chardata/blockcipher.h"
#include "tyvarel_config.h"

namespace tyvarel::data {
namespace {

// Letters of one case from `base`: a..y or A..Y are the 25 keys of Wubi (z is
// the wildcard, never a practice answer), a..z the letters of pinyin.
bool IsLetters(const std::string& s, char base, int count) {
    for (char c : s)
        if (c < base || c >= base + count) return false;
    return !s.empty();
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

// A record of `mode` being filled from one row of its source table.
class Record {
public:
    Record(const Mode& mode, const TableRow& row)
        : layout_(mode.layout),
          source_(mode.source),
          row_(row),
          bytes_(static_cast<std::size_t>(mode.layout.size), ' ') {}

    void put(const Field& field, const std::string& text) {
        const auto width = static_cast<std::size_t>(field.length);
        if (text.size() > width)
            row_.fail(QString::fromStdString(text) + " does not fit its field");
        bytes_.replace(static_cast<std::size_t>(field.start), text.size(), text);
    }

    // The characters of the item, each one two-byte GB18030 character, as
    // many as the field holds.
    void putItem(const QString& text, Gb18030Encoder& enc) {
        std::string bytes;
        for (const uint code : text.toUcs4()) {
            const char32_t c = code;
            const auto one = enc.encodeTwoByte(QString::fromUcs4(&c, 1).toStdString());
            if (!one) row_.fail(text + " is not made of two-byte GB18030 characters");
            bytes += *one;
        }
        if (bytes.size() != static_cast<std::size_t>(layout_.hanzi.length))
            row_.fail(text +
                      QStringLiteral(" is not %1 character(s)").arg(layout_.hanzi.length / 2));
        put(layout_.hanzi, bytes);
    }

    void putCode(int index, const std::string& code, char base, int letters) {
        if (!IsLetters(code, base, letters) || int(code.size()) < source_.shortestCode)
            row_.fail("bad code " + QString::fromStdString(code));
        put({layout_.code.start + index * layout_.code.length, layout_.code.length}, code);
    }

    void putCodes(const std::string& cell) {
        const std::vector<std::string> codes = SplitSpaces(cell);
        if (codes.empty() || codes.size() > static_cast<std::size_t>(layout_.codeCount))
            row_.fail(QStringLiteral("needs 1 to %1 codes").arg(layout_.codeCount));
        for (std::size_t c = 0; c < codes.size(); ++c) putCode(int(c), codes[c], 'a', 25);
    }

    void putPicture(const std::string& number) {
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
            row_.fail("bad picture number");
        put(layout_.picture, number);
    }

    const std::string& bytes() const { return bytes_; }

private:
    const RecordLayout& layout_;
    const SourceTable& source_;
    const TableRow& row_;
    std::string bytes_;
};

// The record of row `n` (counting from 1), or nothing when the row stays out
// of the file.
std::optional<std::string> RecordOf(const Mode& mode, const TableRow& row, std::size_t n,
                                    Gb18030Encoder& enc) {
    // A row left out of the file need not fit it.
    for (int c = 0; c < mode.source.columnCount; ++c) {
        if (mode.source.columns[c].kind != Column::kInFile) continue;
        if (row[c] == "no") return std::nullopt;
        if (row[c] != "yes")
            row.fail(QString::fromUtf8(mode.source.columns[c].name) + " must be yes or no");
    }
    Record record(mode, row);
    for (int c = 0; c < mode.source.columnCount; ++c) {
        const QString& cell = row[c];
        const std::string text = cell.toStdString();
        switch (mode.source.columns[c].kind) {
            case Column::kNote:
            case Column::kInFile:
                break;
            case Column::kRecordNumber:
                if (text != std::to_string(n))
                    row.fail(QStringLiteral("%1 must be the record number %2")
                                 .arg(QString::fromUtf8(mode.source.columns[c].name))
                                 .arg(n));
                break;
            case Column::kItem:
                record.putItem(cell, enc);
                break;
            case Column::kKeys:
                record.putCode(0, text, 'A', 25);
                break;
            case Column::kCode:
                record.putCode(0, text, 'a', 25);
                break;
            case Column::kCodes:
                record.putCodes(text);
                break;
            case Column::kPinyin:
                record.putCode(0, text, 'a', 26);
                break;
            case Column::kPicture:
                record.putPicture(text);
                break;
        }
    }
    return record.bytes();
}

}  // namespace

std::string BuildTable(const Mode& mode, const Rows& rows, Gb18030Encoder& enc) {
    std::string records;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (auto record = RecordOf(mode, rows[i], i + 1, enc)) records += *record;
    }
    if (records.empty())
        throw tools::ToolError(QStringLiteral("%1: no row goes into the file")
                                   .arg(QString::fromUtf8(mode.source.file)));
    // The undrawn records repeat the first ones.
    const auto undrawn = static_cast<std::size_t>(mode.layout.undrawn * mode.layout.size);
    if (records.size() < undrawn)
        throw tools::ToolError(QStringLiteral("%1 has fewer records than it leaves undrawn")
                                   .arg(QString::fromUtf8(mode.source.file)));
    return records + records.substr(0, undrawn);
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
    Gb18030Encoder enc;
    std::vector<std::pair<std::string, std::string>> files;
    for (const int index : kLoadOrder) {
        const Mode& mode = kModes[index];
        const QString table = dir + '/' + QString::fromUtf8(mode.source.file);
        std::string plain =
            BuildTable(mode, tools::ReadTable(table, tools::HeaderOf(mode.source)), enc);
        const auto size = static_cast<std::size_t>(mode.layout.size);
        files.emplace_back(mode.dataFile,
                           mode.enciphered ? Encipher(std::move(plain), size) : plain);
    }
    return files;
}

}  // namespace tyvarel::data

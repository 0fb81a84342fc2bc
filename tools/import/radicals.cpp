#include "radicals.h"

#include <QStringDecoder>

#include "common/sourcetables.h"
#include "common/table.h"
#include "gb18030encoder.h"
#include "tables.h"

namespace tyvarel::import {
namespace {

// One two-byte GB18030 character that a GB18030 decoder gives back unchanged.
// glibc also writes 𠂇 龶 龷 𠂉 龵 in two bytes (FE51 FE66 FE67 FE52 FE61), but
// Qt's decoder reads those bytes as private-use characters, so they stay out.
bool RoundTrips(const QString& radical, data::Gb18030Encoder& encoder) {
    const auto bytes = encoder.encodeTwoByte(radical.toStdString());
    if (!bytes) return false;
    QStringDecoder decoder("GB18030");
    return decoder.decode(QByteArray::fromStdString(*bytes)) == radical && !decoder.hasError();
}

// Checks one row's key and radical and builds its rewritten line.
QString RadicalRow(const tools::TableRow& row, int* lastKey, const tools::RimeTable& rime,
                   data::Gb18030Encoder& encoder) {
    const int keyIndex =
        row[0].size() == 1 ? int(QByteArray(kKeyOrder).indexOf(row[0].toLatin1().at(0))) : -1;
    if (keyIndex < 0 || keyIndex < *lastKey)
        row.fail(QStringLiteral("key %1 missing, unknown or out of order").arg(row[0]));
    *lastKey = keyIndex;
    const QString& radical = row[1];
    QString codepoint;
    bool inFile = false;
    if (tools::IsOneCharacter(radical)) {
        codepoint =
            QStringLiteral("U+%1").arg(radical.toUcs4().at(0), 4, 16, QLatin1Char('0')).toUpper();
        inFile = RoundTrips(radical, encoder);
        if (const tools::RimeChar* entry = rime.find(radical)) {
            const QString key = row[0].toLower();
            if (std::none_of(entry->codes.begin(), entry->codes.end(),
                             [&](const QString& c) { return c.startsWith(key); }))
                row.fail(QStringLiteral("%1 is coded %2, not on key %3")
                             .arg(radical, entry->codes.join('/'), row[0]));
        }
    } else if (!(radical.startsWith(QLatin1Char('[')) && radical.endsWith(QLatin1Char(']')))) {
        row.fail(
            QStringLiteral("radical %1 is neither one character nor [description]").arg(radical));
    }
    return QStringList{row[0], radical, codepoint, inFile ? "yes" : "no", row[4]}.join('\t');
}

}  // namespace

QStringList RadicalRows(const QString& path, const tools::RimeTable& rime) {
    data::Gb18030Encoder encoder;
    QStringList rows;
    int lastKey = 0;
    for (const tools::TableRow& row : tools::ReadTable(path, tools::kRadicalsHeader))
        rows.append(RadicalRow(row, &lastKey, rime, encoder));
    return rows;
}

}  // namespace tyvarel::import

#include "radicals.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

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
std::optional<QString> RadicalRow(const QStringList& cols, int* lastKey, const RimeTable& rime,
                                  data::Gb18030Encoder& encoder, QString* error) {
    const int keyIndex =
        cols[0].size() == 1 ? int(QByteArray(kKeyOrder).indexOf(cols[0].toLatin1().at(0))) : -1;
    if (keyIndex < 0 || keyIndex < *lastKey) {
        *error = QStringLiteral("key %1 missing, unknown or out of order").arg(cols[0]);
        return std::nullopt;
    }
    *lastKey = keyIndex;
    const QString& radical = cols[1];
    QString codepoint;
    bool inFile = false;
    if (IsOneCharacter(radical)) {
        codepoint =
            QStringLiteral("U+%1").arg(radical.toUcs4().at(0), 4, 16, QLatin1Char('0')).toUpper();
        inFile = RoundTrips(radical, encoder);
        if (const RimeChar* entry = rime.find(radical)) {
            const QString key = cols[0].toLower();
            if (std::none_of(entry->codes.begin(), entry->codes.end(),
                             [&](const QString& c) { return c.startsWith(key); })) {
                *error = QStringLiteral("%1 is coded %2, not on key %3")
                             .arg(radical, entry->codes.join('/'), cols[0]);
                return std::nullopt;
            }
        }
    } else if (!(radical.startsWith(QLatin1Char('[')) && radical.endsWith(QLatin1Char(']')))) {
        *error =
            QStringLiteral("radical %1 is neither one character nor [description]").arg(radical);
        return std::nullopt;
    }
    return QStringList{cols[0], radical, codepoint, inFile ? "yes" : "no", cols[4]}.join('\t');
}

}  // namespace

std::optional<QStringList> RadicalRows(const QString& path, const RimeTable& rime, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open ") + path;
        return std::nullopt;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    if (in.readLine() != QLatin1String("key\tradical\tcodepoint\tin_file\tnote")) {
        *error = path + QStringLiteral(": unexpected header");
        return std::nullopt;
    }
    data::Gb18030Encoder encoder;
    QStringList rows;
    int lastKey = 0;
    while (!in.atEnd()) {
        const QStringList cols = in.readLine().split(QLatin1Char('\t'));
        if (cols.size() != 5) {
            *error = QStringLiteral("%1:%2: needs five columns").arg(path).arg(rows.size() + 2);
            return std::nullopt;
        }
        auto row = RadicalRow(cols, &lastKey, rime, encoder, error);
        if (!row) return std::nullopt;
        rows.append(*row);
    }
    return rows;
}

}  // namespace tyvarel::import

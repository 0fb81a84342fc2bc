#include "chardata/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <memory>

#include "chardata/gbktable.h"

namespace tyvarel {
namespace {

// Qt's converter (ICU) for what the two-byte table does not cover: four-byte
// sequences, stray bytes, characters outside GBK. Its result is the rule the
// table follows, so text either way comes out the same.
QString DecodeByConverter(const QByteArray& gbk) {
    // A fresh stateless decoder each time: a lone lead byte must not carry over.
    QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return QString::fromLatin1(gbk);
    return decoder.decode(gbk);
}

QByteArray EncodeByConverter(const QString& text) {
    QStringEncoder encoder("GB18030", QStringConverter::Flag::Stateless);
    if (!encoder.isValid()) return text.toLatin1();
    return encoder.encode(text);
}

// The two-byte sequence of every character the table holds (0: none),
// indexed by its UTF-16 unit; made from the table on first use.
const quint16* TwoByteOf() {
    static const std::unique_ptr<quint16[]> codes = [] {
        auto made = std::make_unique<quint16[]>(0x10000);
        for (int lead = 0; lead < kGbkLeads; ++lead) {
            for (int trail = 0; trail < kGbkTrails; ++trail) {
                const char16_t unit = kGbkTwoByte[lead][trail];
                if (unit != 0) made[unit] = quint16((lead + 0x81) << 8 | (trail + 0x40));
            }
        }
        return made;
    }();
    return codes.get();
}

}  // namespace

QString FromGbk(const QByteArray& gbk) {
    // ASCII and two-byte characters, the whole of the program's text, from the
    // table; anything else from the converter.
    QString text(gbk.size(), Qt::Uninitialized);
    QChar* out = text.data();
    const auto* in = reinterpret_cast<const unsigned char*>(gbk.constData());
    const qsizetype size = gbk.size();
    for (qsizetype at = 0; at < size;) {
        const unsigned char lead = in[at];
        if (lead < 0x80) {
            *out++ = QChar(lead);
            ++at;
            continue;
        }
        if (lead < 0x81 || lead > 0xFE || at + 1 >= size || in[at + 1] < 0x40 || in[at + 1] > 0xFE)
            return DecodeByConverter(gbk);
        const char16_t unit = kGbkTwoByte[lead - 0x81][in[at + 1] - 0x40];
        if (unit == 0) return DecodeByConverter(gbk);
        *out++ = QChar(unit);
        at += 2;
    }
    text.truncate(out - text.constData());
    return text;
}

QByteArray ToGbk(const QString& text) {
    QByteArray gbk;
    gbk.reserve(text.size() * 2);
    const quint16* twoByte = nullptr;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            gbk.append(char(unit));
            continue;
        }
        if (twoByte == nullptr) twoByte = TwoByteOf();
        const quint16 code = twoByte[unit];
        if (code == 0) return EncodeByConverter(text);
        gbk.append(char(code >> 8));
        gbk.append(char(code & 0xFF));
    }
    return gbk;
}

}  // namespace tyvarel

#include "gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tyvarel {

QString FromGbk(const QByteArray& gbk) {
    // A fresh stateless decoder each time: a lone lead byte must not carry over.
    QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return QString::fromLatin1(gbk);
    return decoder.decode(gbk);
}

QByteArray ToGbk(const QString& text) {
    QStringEncoder encoder("GB18030", QStringConverter::Flag::Stateless);
    if (!encoder.isValid()) return text.toLatin1();
    return encoder.encode(text);
}

}  // namespace tyvarel

#include "chardata/fields.h"

#include <algorithm>

namespace tyvarel {

QByteArray CutField(const char* text, long long textLength, long long start, int length) {
    if (text == nullptr || start < 0 || length <= 0 || start >= textLength) return {};
    const long long n = std::min<long long>(length, textLength - start);
    return QByteArray(text + start, static_cast<int>(n));
}

QByteArray TrimControl(const QByteArray& field) {
    int begin = 0, end = field.size();
    while (begin < end && static_cast<unsigned char>(field[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(field[end - 1]) <= 32) --end;
    return field.mid(begin, end - begin);
}

QByteArray UpperAscii(QByteArray field) {
    for (char& c : field) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return field;
}

QByteArray LowerAscii(QByteArray field) {
    for (char& c : field) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return field;
}

std::optional<int> ParseDecimal(const QByteArray& field) {
    const QByteArray t = TrimControl(field);
    bool ok = false;
    const int value = t.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace tyvarel

// Cutting practice-item fields out of a data buffer.
//
// A buffer is read as text that ends at its first NUL byte. Positions are
// 0-based byte offsets here. Trimming drops bytes <= 32 at both ends;
// upper-casing changes the ASCII letters a-z only, never a GBK byte.
#pragma once

#include <QByteArray>

#include <optional>

namespace tyvarel {

// The bytes [start, start + length) of `text`, whose first NUL byte lies at
// `textLength`, cut short at that end; empty when `start` lies at or past it.
QByteArray CutField(const char* text, long long textLength, long long start, int length);

QByteArray TrimControl(const QByteArray& field);
QByteArray UpperAscii(QByteArray field);
QByteArray LowerAscii(QByteArray field);

// A trimmed decimal integer (optional sign); nothing when the field is not one.
std::optional<int> ParseDecimal(const QByteArray& field);

}  // namespace tyvarel

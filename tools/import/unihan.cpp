#include "unihan.h"

#include <bzlib.h>

#include <cstdio>
#include <memory>

#include "common/toolerror.h"

namespace tyvarel::import {
namespace {

// Reads a whole bzip2 file (possibly several concatenated streams) into memory.
QByteArray ReadBz2(const QString& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.toLocal8Bit().constData(), "rb"),
                                               &std::fclose);
    if (!file) tools::FailAt(path, 0, QStringLiteral("cannot open"));
    QByteArray out;
    int bzerr = BZ_OK;
    BZFILE* bz = BZ2_bzReadOpen(&bzerr, file.get(), 0, 0, nullptr, 0);
    char buf[1 << 16];
    while (bzerr == BZ_OK) {
        const int n = BZ2_bzRead(&bzerr, bz, buf, sizeof buf);
        if (n > 0) out.append(buf, n);
    }
    BZ2_bzReadClose(nullptr, bz);
    if (bzerr != BZ_STREAM_END) tools::FailAt(path, 0, QStringLiteral("bzip2 error %1").arg(bzerr));
    return out;
}

}  // namespace

void Unihan::load(const QString& path, const QStringList& fields) {
    const QByteArray raw = ReadBz2(path);
    int lineNo = 0;
    for (const QByteArray& line : raw.split('\n')) {
        ++lineNo;
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QList<QByteArray> cols = line.split('\t');
        if (cols.size() != 3 || !cols[0].startsWith("U+")) continue;
        const QString name = QString::fromLatin1(cols[1]);
        if (!fields.contains(name)) continue;
        bool ok = false;
        const char32_t cp = cols[0].mid(2).toUInt(&ok, 16);
        if (!ok) tools::FailAt(path, lineNo, QStringLiteral("bad code point"));
        fields_[name].insert(QString::fromUcs4(&cp, 1), QString::fromUtf8(cols[2]));
    }
}

QString Unihan::value(const QString& field, const QString& ch) const {
    return fields_.value(field).value(ch);
}

}  // namespace tyvarel::import

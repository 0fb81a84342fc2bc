#include "common/table.h"

#include <QFile>
#include <QStringDecoder>

namespace tyvarel::tools {
namespace {

QString TextOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) FailAt(path, 0, QStringLiteral("cannot open"));
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        // The line of the first byte that does not decode.
        const qsizetype bad = text.indexOf(QChar::ReplacementCharacter);
        FailAt(path, int(text.left(bad < 0 ? text.size() : bad).count('\n')) + 1,
               QStringLiteral("not UTF-8"));
    }
    return text;
}

}  // namespace

void TableRow::fail(const QString& message) const { FailAt(path, line, message); }

std::vector<TableRow> ReadTable(const QString& path, const QStringList& header) {
    QStringList lines = TextOf(path).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the final newline
    std::vector<TableRow> rows;
    bool inRows = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int lineNo = int(i) + 1;
        if (line.endsWith(QLatin1Char('\r')))
            FailAt(path, lineNo, QStringLiteral("carriage return"));
        if (!inRows) {
            if (line.startsWith(QLatin1Char('#'))) continue;
            if (line.split(QLatin1Char('\t')) != header)
                FailAt(path, lineNo, QStringLiteral("header is not \"%1\"").arg(header.join(' ')));
            inRows = true;
            continue;
        }
        if (line.isEmpty()) FailAt(path, lineNo, QStringLiteral("empty line"));
        if (line.startsWith(QLatin1Char('#')))
            FailAt(path, lineNo, QStringLiteral("comment among the rows"));
        QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() != header.size())
            FailAt(
                path, lineNo,
                QStringLiteral("%1 cells, the header has %2").arg(cells.size()).arg(header.size()));
        rows.push_back(TableRow{path, lineNo, std::move(cells)});
    }
    if (!inRows) FailAt(path, 0, QStringLiteral("no header \"%1\"").arg(header.join(' ')));
    return rows;
}

}  // namespace tyvarel::tools

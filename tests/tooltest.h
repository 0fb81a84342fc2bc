// Helpers of the tools' tests: a table written into a temporary folder, and
// the message of the fault a reader throws.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "common/toolerror.h"

// Writes `text` as a new file of `dir`; returns its path (empty when it cannot).
inline QString WriteTableFile(const QTemporaryDir& dir, const QByteArray& text) {
    static int files = 0;
    QFile file(dir.filePath(QStringLiteral("table%1.tsv").arg(++files)));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return QString();
    return file.fileName();
}

// The message of the ToolError that `read` throws; empty when it throws none.
inline QString FaultOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const tyvarel::tools::ToolError& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// How a fault names its place: "path:line: ", or "path: " for the file as a whole.
inline QString Where(const QString& path, int line) {
    return line > 0 ? QStringLiteral("%1:%2: ").arg(path).arg(line) : path + QStringLiteral(": ");
}

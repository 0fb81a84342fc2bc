#include "common/toolerror.h"

#include <cstdio>

namespace tyvarel::tools {

ToolError::ToolError(const QString& message) : std::runtime_error(message.toStdString()) {}

void FailAt(const QString& path, int line, const QString& message) {
    if (line > 0) throw ToolError(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(message));
    throw ToolError(path + QStringLiteral(": ") + message);
}

int RunTool(const char* name, const std::function<void()>& work) {
    try {
        work();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
}

int UsageError(const char* line) {
    std::fprintf(stderr, "usage: %s\n", line);
    return 2;
}

}  // namespace tyvarel::tools

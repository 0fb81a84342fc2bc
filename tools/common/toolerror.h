// The one kind of error of the build tools, and how a tool ends on it.
//
// Every reader and writer of the tools throws ToolError; only a tool's main
// turns it into a message and an exit status (RunTool).
#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

namespace tyvarel::tools {

// A fault in a tool's input or output. what() is the whole message in UTF-8,
// with the file and line of the fault where there is one:
// "data/wb.tsv:12: bad code xyz".
class ToolError : public std::runtime_error {
public:
    explicit ToolError(const QString& message);
};

// Throws ToolError "path:line: message"; line 0 names the file alone ("path: message").
[[noreturn]] void FailAt(const QString& path, int line, const QString& message);

// Runs a tool's work. A ToolError (or any other exception) ends it with
// "name: message" on stderr and status 1; otherwise the status is 0.
int RunTool(const char* name, const std::function<void()>& work);

// Prints "usage: <line>" on stderr; returns the status of a wrong call, 2.
int UsageError(const char* line);

}  // namespace tyvarel::tools

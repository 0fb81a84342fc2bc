// A shared library opened at run time instead of linked: it and what it needs
// stay out of the program's start and out of its global symbol scope.
#pragma once

#include <QLibrary>

#include <string>

namespace tyvarel {

class DynamicLibrary {
public:
    // Opens `name` (a run-time name such as "libasound.so.2") in a scope of
    // its own. The library is never unloaded: audio libraries keep threads.
    explicit DynamicLibrary(const char* name);

    // Looks `symbol` up into `function`; the first failure is kept in error().
    template <typename Function>
    void resolve(const char* symbol, Function& function) {
        function = reinterpret_cast<Function>(lookUp(symbol));
    }

    // True when the library opened and every name resolved so far was found.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    QFunctionPointer lookUp(const char* symbol);

    std::string name_;
    QLibrary library_;
    std::string error_;
};

// The file name of libmpg123 on this system, as DynamicLibrary opens it
// ("libmpg123.so.0" on Linux, "libmpg123-0.dll" on Windows): desktop_*.cpp.
extern const char kMpg123Library[];

// A table of a library's entry points, filled once per process (whichever
// thread comes first) by `fill(library, table)`. Null when the library or one
// of the names is missing; `error` then holds why.
template <typename Table, typename Fill>
const Table* OpenOnce(const char* name, Fill fill, std::string* error) {
    struct Opened {
        Table table{};
        std::string error;
    };
    static const Opened opened = [&] {
        Opened o;
        DynamicLibrary library(name);
        fill(library, o.table);
        o.error = library.error();
        return o;
    }();
    if (opened.error.empty()) return &opened.table;
    if (error != nullptr) *error = opened.error;
    return nullptr;
}

}  // namespace tyvarel

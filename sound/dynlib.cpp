#include "sound/dynlib.h"

namespace tyvarel {

DynamicLibrary::DynamicLibrary(const char* name) : name_(name) {
    // The exact file name, not one of QLibrary's guesses around it; symbols
    // bound at once and kept local, and the library kept when this is gone.
    library_.setFileName(QString::fromUtf8(name));
    library_.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    if (!library_.load()) error_ = library_.errorString().toStdString();
}

QFunctionPointer DynamicLibrary::lookUp(const char* symbol) {
    if (!library_.isLoaded()) return nullptr;
    QFunctionPointer found = library_.resolve(symbol);
    if (found == nullptr && error_.empty()) error_ = name_ + ": no " + symbol;
    return found;
}

}  // namespace tyvarel

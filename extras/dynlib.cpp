#include "extras/dynlib.h"

#include <dlfcn.h>

namespace tyvarel {

DynamicLibrary::DynamicLibrary(const char* name) : name_(name) {
    handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* message = dlerror();
        error_ = message != nullptr ? message : name_;
    }
}

void* DynamicLibrary::lookUp(const char* symbol) {
    if (handle_ == nullptr) return nullptr;
    void* found = dlsym(handle_, symbol);
    if (found == nullptr && error_.empty()) error_ = name_ + ": no " + symbol;
    return found;
}

}  // namespace tyvarel

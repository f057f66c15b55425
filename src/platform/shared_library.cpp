#include "platform/shared_library.h"

#include <dlfcn.h>

namespace platform {

SharedLibrary::SharedLibrary(const char* soname) {
    // Bound at once and kept local: a missing symbol shows here, not mid-call, and the
    // library's names never stand in for anyone else's.
    m_Handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (m_Handle == nullptr) {
        const char* why = dlerror();
        m_Error = why != nullptr ? why : std::string(soname) + ": cannot be opened";
    }
}

void* SharedLibrary::Find(const char* name) {
    if (m_Handle == nullptr) return nullptr;
    dlerror();
    void* symbol = dlsym(m_Handle, name);
    if (symbol == nullptr) {
        const char* why = dlerror();
        m_Error = why != nullptr ? why : std::string(name) + ": no such symbol";
    }
    return symbol;
}

}  // namespace platform

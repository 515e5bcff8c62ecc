#include "platform/shared_library.h"

#include <dlfcn.h>

namespace zelk {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::filesystem::path& file,
                                                   std::string& error) {
    // A name without a slash would be looked up along the search path; a full path never is.
    std::filesystem::path full = std::filesystem::absolute(file);
    void* handle = dlopen(full.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "The library " + full.string() + " cannot be loaded" +
                (why ? std::string(": ") + why : std::string());
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() {
    if (handle_) dlclose(handle_);
}

void* SharedLibrary::Symbol(const char* name) const {
    return dlsym(handle_, name);
}

} // namespace zelk

#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace zelk {

// A shared library loaded from a full path, never through the library search path.
class SharedLibrary {
  public:
    // Loads the file; null with `error` set when it cannot be loaded.
    static std::unique_ptr<SharedLibrary> Open(const std::filesystem::path& file,
                                               std::string& error);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of an exported symbol, or null.
    void* Symbol(const char* name) const;

  private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* handle_ = nullptr;
};

} // namespace zelk

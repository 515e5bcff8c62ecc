#include "platform/temp_directory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace zelk {

namespace fs = std::filesystem;

TempDirectory::TempDirectory(std::string_view prefix) {
    const char* env = std::getenv("TMPDIR");
    fs::path base = (env != nullptr && *env != '\0') ? fs::path(env) : fs::path("/tmp");
    // A relative $TMPDIR is taken from the current directory now: the paths handed out must
    // be full paths, which the temporary-file list records and the clean-up deletes.
    std::error_code ec;
    if (fs::path full = fs::absolute(base, ec); !ec) base = full;
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp creates the directory with mode 0700 and fills in the X's.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ =
            "cannot create a temporary directory in " + base.string() + ": " + std::strerror(errno);
        return;
    }
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    Remove();
}

TempDirectory::TempDirectory(TempDirectory&& other) noexcept
    : path_(std::exchange(other.path_, {})), error_(std::move(other.error_)) {}

TempDirectory& TempDirectory::operator=(TempDirectory&& other) noexcept {
    if (this != &other) {
        Remove();
        path_ = std::exchange(other.path_, {});
        error_ = std::move(other.error_);
    }
    return *this;
}

void TempDirectory::Remove() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec); // removes symbolic links inside, never what they point to
    path_.clear();
}

} // namespace zelk

#include "platform/temp_directory.h"

#include "platform/file_identity.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zelk {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLockSuffix = ".lock";

// The lock file of a private temporary directory: beside it, "<directory>.lock". The lock is
// not on the directory itself, which may hold (or be) the folder of a temporary-file list
// that games lock while they change it.
fs::path LockFileOf(const fs::path& dir) {
    return fs::path(dir.string() + std::string(kLockSuffix));
}

// Opens a lock file (never through a symbolic link); -1 when it cannot.
int OpenLock(const fs::path& file) {
    return ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

bool Mine(const fs::path& path, bool directory) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && st.st_uid == ::getuid() &&
           (directory ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode));
}

bool UnchangedForADay(const fs::path& dir) {
    struct stat st {};
    return ::lstat(dir.c_str(), &st) == 0 &&
           std::time(nullptr) - st.st_mtime > std::time_t{24} * 60 * 60;
}

} // namespace

fs::path TempBase() {
    const char* env = std::getenv("TMPDIR");
    fs::path base = (env != nullptr && *env != '\0') ? fs::path(env) : fs::path("/tmp");
    // A relative $TMPDIR is taken from the current directory now: the paths handed out must
    // be full paths, which the temporary-file list records and the clean-up deletes.
    std::error_code ec;
    if (fs::path full = fs::absolute(base, ec); !ec) base = full;
    return base;
}

TempDirectory::TempDirectory(std::string_view prefix) {
    const fs::path base = TempBase();
    // The lock file comes first and is locked before the directory exists, so that no
    // clean-up ever finds the directory without its held lock. mkstemps fills in the X's with
    // a name of its own (O_EXCL); the directory takes the same name without ".lock".
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string lockName =
            (base / (std::string(prefix) + "-XXXXXX" + std::string(kLockSuffix))).string();
        int fd = ::mkstemps(lockName.data(), static_cast<int>(kLockSuffix.size()));
        if (fd < 0) {
            error_ = "cannot create a temporary directory in " + base.string() + ": " +
                     std::strerror(errno);
            return;
        }
        const fs::path dir = lockName.substr(0, lockName.size() - kLockSuffix.size());
        // A run cleaning up at this moment may have taken the new lock file for a stale one.
        if (::flock(fd, LOCK_EX) == 0 && StillAt(fd, lockName)) {
            if (::mkdir(dir.c_str(), 0700) == 0) {
                path_ = dir;
                lock_ = fd;
                return;
            }
            if (errno != EEXIST) {
                error_ = "cannot create a temporary directory in " + base.string() + ": " +
                         std::strerror(errno);
                ::unlink(lockName.c_str());
                ::close(fd);
                return;
            }
            ::unlink(lockName.c_str()); // a directory of that name is there: another name
        }
        ::close(fd);
    }
    error_ =
        "cannot create a temporary directory in " + base.string() + ": each name tried was taken";
}

TempDirectory::~TempDirectory() {
    Remove();
}

TempDirectory::TempDirectory(TempDirectory&& other) noexcept
    : path_(std::exchange(other.path_, {})), error_(std::move(other.error_)),
      lock_(std::exchange(other.lock_, -1)) {}

TempDirectory& TempDirectory::operator=(TempDirectory&& other) noexcept {
    if (this != &other) {
        Remove();
        path_ = std::exchange(other.path_, {});
        error_ = std::move(other.error_);
        lock_ = std::exchange(other.lock_, -1);
    }
    return *this;
}

void TempDirectory::Remove() {
    if (!path_.empty()) {
        std::error_code ec;
        fs::remove_all(path_, ec); // removes symbolic links inside, never what they point to
        if (lock_ >= 0) ::unlink(LockFileOf(path_).c_str());
        path_.clear();
    }
    if (lock_ >= 0) ::close(lock_); // closing releases the lock
    lock_ = -1;
}

bool IsTempDirectoryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + 7 || !name.starts_with(prefix) || name[prefix.size()] != '-')
        return false;
    for (char c : name.substr(prefix.size() + 1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

bool TempDirectoryInUse(const fs::path& dir) {
    int fd = OpenLock(LockFileOf(dir));
    // No lock file: an earlier version's, which may still run while it changes.
    std::error_code ec;
    if (fd < 0) return fs::is_directory(fs::symlink_status(dir, ec)) && !UnchangedForADay(dir);
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

int RemoveStaleTempDirectories(std::string_view prefix) {
    int removed = 0;
    std::error_code ec;
    std::vector<fs::path> found;
    for (fs::directory_iterator it(TempBase(), ec), end; !ec && it != end; it.increment(ec))
        found.push_back(it->path());
    for (const fs::path& entry : found) {
        std::string name = entry.filename().string();
        const bool lockFile = name.ends_with(kLockSuffix);
        if (lockFile) name.resize(name.size() - kLockSuffix.size());
        if (!IsTempDirectoryName(name, prefix)) continue;
        const fs::path dir = entry.parent_path() / name;
        const fs::path lock = LockFileOf(dir);
        if (lockFile) {
            // A lock file whose directory is gone or was never made (a run killed in
            // between): it goes unless a running program holds it.
            if (fs::exists(fs::symlink_status(dir, ec)) || !Mine(lock, false)) continue;
            int fd = OpenLock(lock);
            if (fd < 0) continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillAt(fd, lock) &&
                !fs::exists(fs::symlink_status(dir, ec)))
                ::unlink(lock.c_str());
            ::close(fd);
            continue;
        }
        if (!Mine(dir, true)) continue;
        int fd = OpenLock(lock);
        if (fd >= 0) {
            // Held while the directory is removed, so that no run can take it meanwhile.
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillAt(fd, lock)) {
                ::close(fd);
                continue;
            }
        }
        // Without a lock file it was made by a version of the game that kept none, which may
        // still be running: it goes only once it has not changed for a day.
        if (fd < 0 && !UnchangedForADay(dir)) continue;
        std::error_code gone;
        fs::remove_all(dir, gone);
        if (!gone) ++removed;
        if (fd >= 0) {
            ::unlink(lock.c_str());
            ::close(fd);
        }
    }
    return removed;
}

} // namespace zelk

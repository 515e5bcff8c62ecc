#include "platform/file_replace.h"

#include "platform/file_identity.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk {

namespace {

// True when `name` is "<base>." and six letters or digits: a temporary file of a write. A
// base "*<end>" stands for every name ending in <end>.
bool IsReplacementName(std::string_view name, std::string_view base) {
    if (name.size() < 7 || name[name.size() - 7] != '.') return false;
    for (char c : name.substr(name.size() - 6))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    std::string_view written = name.substr(0, name.size() - 7);
    if (base.starts_with('*')) return written.ends_with(base.substr(1));
    return written == base;
}

} // namespace

std::optional<std::string> ReplaceFileContents(const std::filesystem::path& target,
                                               std::string_view bytes) {
    std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
    std::string pattern = (dir / (target.filename().string() + ".XXXXXX")).string();
    // mkstemp opens a name of its own with O_EXCL: nothing already there is opened or followed.
    // The new file is locked while it is written, so that a run starting meanwhile knows it
    // from one that a killed run left (RemoveStaleReplacements); when such a run took it
    // before the lock, another is made.
    const std::string name = pattern;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        pattern = name;
        fd = mkstemp(pattern.data());
        if (fd < 0) return "cannot write " + target.string() + ": " + std::strerror(errno);
        if (::flock(fd, LOCK_EX) != 0 || !StillAt(fd, pattern)) {
            close(fd);
            fd = -1;
        }
    }
    if (fd < 0) return "cannot write " + target.string() + ": its new file was taken away";
    auto fail = [&](const char* doing) {
        std::string why = std::strerror(errno);
        if (fd >= 0) close(fd);
        unlink(pattern.c_str());
        return "cannot " + std::string(doing) + " " + target.string() + ": " + why;
    };
    // mkstemp makes the file private; give it the permissions a new file normally gets.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write");
        }
        done += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0) return fail("write");
    // Renamed while still locked; the lock goes with the close. The bytes are on disk
    // already (fsync), so the close cannot lose them.
    if (rename(pattern.c_str(), target.c_str()) != 0) return fail("replace");
    close(fd);
    fd = -1;
    // Make the new name durable too; the file itself is already on disk.
    if (int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY); dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return std::nullopt;
}

int RemoveStaleReplacements(const std::filesystem::path& target) {
    const std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
    const std::string base = target.filename().string();
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string path = it->path().string();
        if (!IsReplacementName(it->path().filename().string(), base)) continue;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
            continue;
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillAt(fd, path) && ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

} // namespace zelk

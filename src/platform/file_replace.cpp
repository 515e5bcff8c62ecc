#include "platform/file_replace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk {

std::optional<std::string> ReplaceFileContents(const std::filesystem::path& target,
                                               std::string_view bytes) {
    std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
    std::string pattern = (dir / (target.filename().string() + ".XXXXXX")).string();
    // mkstemp opens a name of its own with O_EXCL: nothing already there is opened or followed.
    int fd = mkstemp(pattern.data());
    if (fd < 0) return "cannot write " + target.string() + ": " + std::strerror(errno);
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
    int closed = close(fd);
    fd = -1;
    if (closed != 0) return fail("write");
    if (rename(pattern.c_str(), target.c_str()) != 0) return fail("replace");
    // Make the new name durable too; the file itself is already on disk.
    if (int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY); dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return std::nullopt;
}

} // namespace zelk

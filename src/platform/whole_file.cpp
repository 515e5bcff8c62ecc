/*
 * Reads regular files whole into memory under a size limit, and tests whether a file could be read
 * that way. Both paths go through OpenRegular, which hands back an open descriptor that its caller
 * must close. The size reported at opening only refuses large files early and sizes the first
 * buffer; the bytes actually read decide the result.
 */
#include "platform/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk {

namespace {

// What a file that is not a regular one is, for the message.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

// Opens a regular file for reading without blocking; -1 with `error` set otherwise.
int OpenRegular(const std::filesystem::path& path, struct stat& st, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    // The check is made on the open descriptor, not the path, so it holds for the very file that
    // is read afterwards.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = std::string("it is ") + KindOf(st.st_mode) + ", not a file";
        ::close(fd);
        return -1;
    }
    return fd;
}

// Uses the largest unit that divides evenly: 65536 gives "64 KB", but 1536 gives "1536 bytes".
std::string SizeText(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t limit,
                                         std::string& error) {
    struct stat st {};
    int fd = OpenRegular(path, st, error);
    if (fd < 0) return std::nullopt;
    // Closes the descriptor too, so each use must return at once.
    auto tooLarge = [&] {
        error = "it is larger than any file of its kind (at most " + SizeText(limit) + ")";
        ::close(fd);
        return std::nullopt;
    };
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit) return tooLarge();
    std::string text;
    text.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // The file may grow while it is read: read on to its end, but never past the limit.
    for (;;) {
        // A full buffer is grown before reading, even at the expected end: a 100-byte file gets
        // 4096 bytes of room, and the next read returns 0. Growth stops at limit + 1, the one
        // extra byte that proves the file too large.
        if (done == text.size()) {
            if (text.size() > limit) return tooLarge();
            text.resize(std::min(limit + 1, std::max<size_t>(text.size() * 2, 4096)));
        }
        ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        // The buffer always has room here, so 0 can only mean the end of the file.
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    if (done > limit) return tooLarge();
    ::close(fd);
    // Cuts off the unread room, also when the file shrank after its size was taken.
    text.resize(done);
    return text;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::string error;
    return ReadWholeFile(path, kAnyFileLimit, error);
}

bool RegularFileReadable(const std::filesystem::path& path) {
    struct stat st {};
    std::string error;
    int fd = OpenRegular(path, st, error);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

} // namespace zelk

/*
 * Reads regular files at given offsets and writes whole files, with each failure told as text that
 * begins with the path or comes from ReplaceFileContents. ReadOnlyFile does its opening and
 * checking once, in the constructor, and ReadFileBytes builds on it with the size taken there.
 * WriteFileReplacing hands its bytes to ReplaceFileContents, while WriteNewFile removes the old
 * name and creates the file itself through WriteAll.
 */
#include "pack/file_io.h"

#include "platform/file_replace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk {

namespace fs = std::filesystem;

namespace {

std::string Describe(const fs::path& path, int err) {
    return path.string() + ": " + std::strerror(err);
}

// One write may take fewer bytes than it was given, so the loop goes on from where the last one
// stopped. On false, errno still holds the reason for the caller.
bool WriteAll(int fd, const unsigned char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const fs::path& path) {
    // Non-blocking, so that a named pipe given as a pack is refused below instead of waiting
    // for a writer; regular files ignore the flag.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error_ = Describe(path, errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error_ = Describe(path, errno);
        ::close(fd);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        error_ = path.string() + ": not a regular file";
        ::close(fd);
        return;
    }
    // Set only after both checks, so IsOpen() is false for a refused file and the destructor does
    // not close a descriptor a second time.
    fd_ = fd;
    size_ = st.st_size;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool ReadOnlyFile::ReadAt(int64_t offset, void* dest, size_t n) const {
    // The room left is compared with n, rather than offset + n with the size, so a huge n cannot
    // overflow. With size 100 and offset 90, 10 bytes pass and 11 are refused.
    if (fd_ < 0 || offset < 0 || offset > size_ || static_cast<uint64_t>(size_ - offset) < n)
        return false;
    auto* p = static_cast<unsigned char*>(dest);
    while (n > 0) {
        ssize_t r = ::pread(fd_, p, n, offset);
        if (r < 0 && errno == EINTR) continue;
        // A result of 0 means the file has become shorter since it was opened; without this the
        // loop would never end.
        if (r <= 0) return false;
        p += r;
        n -= static_cast<size_t>(r);
        offset += r;
    }
    return true;
}

std::optional<std::vector<unsigned char>> ReadFileBytes(const fs::path& path, std::string& error) {
    ReadOnlyFile file(path);
    if (!file.IsOpen()) {
        error = file.Error();
        return std::nullopt;
    }
    // An empty file gives an empty vector, not nullopt, since reading 0 bytes succeeds.
    std::vector<unsigned char> bytes(static_cast<size_t>(file.Size()));
    if (!file.ReadAt(0, bytes.data(), bytes.size())) {
        error = path.string() + ": read error";
        return std::nullopt;
    }
    return bytes;
}

bool WriteFileReplacing(const fs::path& path, const void* data, size_t n, std::string& error) {
    auto failure = ReplaceFileContents(path, std::string_view(static_cast<const char*>(data), n));
    if (failure) error = *failure;
    return !failure;
}

bool WriteNewFile(const fs::path& path, const void* data, size_t n, std::string& error) {
    ::unlink(path.c_str());
    // O_EXCL: a name that is taken again (even by a symbolic link) is not opened.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = Describe(path, errno);
        return false;
    }
    bool ok = WriteAll(fd, static_cast<const unsigned char*>(data), n);
    // Kept now because close and unlink below can change errno.
    int err = errno;
    // Closing can report a write error that came late, which also counts as failure; an earlier
    // write error keeps its own reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(path.c_str());
        error = Describe(path, err);
    }
    return ok;
}

} // namespace zelk

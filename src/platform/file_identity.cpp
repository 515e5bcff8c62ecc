/*
 * Matches an open file to a path by device and inode number.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

namespace zelk {

bool StillAt(int fd, const std::filesystem::path& path) {
    struct stat held {
    }, there{};
    // A removed path fails lstat, which gives false.
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &there) == 0 &&
           held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

} // namespace zelk

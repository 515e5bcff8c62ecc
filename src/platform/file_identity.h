#pragma once
#include <filesystem>

namespace zelk {

// True when the open file `fd` is still the file at `path`, not a link to it: the lock files
// of the file writes and of the temporary directories check it after taking their lock, since
// a clean-up may have removed or replaced the file in between.
bool StillAt(int fd, const std::filesystem::path& path);

} // namespace zelk

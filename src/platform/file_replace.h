#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// Replaces the whole content of `target` with `bytes`. The bytes go to a new file beside it,
// which is flushed to disk and renamed over the old one only once it is complete, so a failure
// at any point (a full disk, no permission) leaves the old file as it was and no partial file
// behind. A symbolic link at `target` is replaced, not followed. Returns what went wrong, naming
// the file, or nothing on success.
std::optional<std::string> ReplaceFileContents(const std::filesystem::path& target,
                                               std::string_view bytes);

} // namespace zelk

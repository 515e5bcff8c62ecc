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

// Removes the new files "<target>.XXXXXX" that a ReplaceFileContents killed part way left
// beside `target` (a file name "*.png" stands for every PNG of that folder). A write still
// under way holds its new file locked and is never touched. Returns how many were removed.
int RemoveStaleReplacements(const std::filesystem::path& target);

} // namespace zelk

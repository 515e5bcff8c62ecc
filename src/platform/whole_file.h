#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace zelk {

// The most each kind of text file the game reads may hold: far above any real file of its
// kind, low enough that a huge or endless file is refused before it is read.
inline constexpr size_t kSaveFileLimit = 1 << 20;      // a save is a few KB
inline constexpr size_t kSettingsFileLimit = 64 << 10; // "zelk.ini", "cinematics.ini": a few lines
inline constexpr size_t kInstalledTextLimit = 1 << 20; // a screen's text: a few lines
inline constexpr size_t kInputScriptLimit = 64 << 20;  // a script of recorded input
inline constexpr size_t kAnyFileLimit = size_t{1} << 30; // everything else read whole

// Reads a whole file of at most `limit` bytes. The file is opened without blocking and
// refused unless it is a regular file, so a named pipe, a device or a directory in its place
// neither hangs the game nor feeds it without end; a larger file is refused before anything
// is read. On failure returns nullopt and `error` says what is wrong, for a message that
// names the file before it ("... cannot be read: <error>"): why it cannot be opened or read,
// or that it is no regular file or is larger than `limit`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t limit,
                                         std::string& error);

// The same with kAnyFileLimit, without the reason.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// True when `path` is a regular file that can be opened for reading; it is opened without
// blocking, so a named pipe in its place gives false at once.
bool RegularFileReadable(const std::filesystem::path& path);

} // namespace zelk

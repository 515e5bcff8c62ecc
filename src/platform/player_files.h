#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// Where the game keeps the files that playing writes: the settings ("zelk.ini" and
// "cinematics.ini"), the saved games, the screenshots and the temporary-file list.
struct PlayerFiles {
    std::filesystem::path Settings; // holds "zelk.ini" and "cinematics.ini"
    std::filesystem::path Data;     // holds "Saves", "Screenshots" and the temporary-file list
    bool InInstallation = true;     // both are the installation directory itself

    bool operator==(const PlayerFiles&) const = default;
};

// Reads one environment variable; null when it is unset.
using EnvironmentLookup = std::function<const char*(const char*)>;

// Chooses by the desktop's conventions. A writable installation directory (a build tree, a
// portable copy) keeps everything, as the game has always done. Otherwise the settings go to
// $XDG_CONFIG_HOME/zelk and the rest to $XDG_DATA_HOME/zelk, which default to ~/.config and
// ~/.local/share; a value that is not an absolute path is ignored, as the convention asks.
// nullopt when neither the variable nor a home directory names a place.
std::optional<PlayerFiles> ChoosePlayerFiles(const std::filesystem::path& installation,
                                             bool installationWritable,
                                             const EnvironmentLookup& environment);

// True when this process may create files in `dir`.
bool DirectoryWritable(const std::filesystem::path& dir);

// The home directory: $HOME, or the user database's entry when that is unset or empty.
std::optional<std::filesystem::path> HomeDirectory(const EnvironmentLookup& environment);

// Creates the directories of `files` and copies each of `firstStart` (game paths such as
// "\zelk.ini") from the installation into Settings when it is not there yet, so a player's
// settings start as the installation's and stay theirs afterwards. Returns a message naming
// the directory or file and what is wrong.
std::optional<std::string> PreparePlayerFiles(const PlayerFiles& files,
                                              const std::filesystem::path& installation,
                                              const std::vector<std::string_view>& firstStart);

} // namespace zelk

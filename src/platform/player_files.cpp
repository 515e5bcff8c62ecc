/*
 * Settles where a player's files live and makes that place ready. ChoosePlayerFiles only decides,
 * reading variables through the caller's lookup and falling back on HomeDirectory.
 * PreparePlayerFiles acts on the decision: it creates the folders and gives the player first
 * copies of the settings files.
 */
#include "platform/player_files.h"

#include "platform/paths.h"

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace zelk {

namespace fs = std::filesystem;

namespace {

// An XDG base directory: the variable when it holds an absolute path, else `fallback` below
// the home directory.
std::optional<fs::path> BaseDirectory(const EnvironmentLookup& environment, const char* variable,
                                      const char* fallback) {
    if (const char* value = environment(variable); value && value[0] == '/') return fs::path(value);
    if (auto home = HomeDirectory(environment)) return *home / fallback;
    return std::nullopt;
}

} // namespace

std::optional<fs::path> HomeDirectory(const EnvironmentLookup& environment) {
    if (const char* home = environment("HOME"); home && *home) return fs::path(home);
    // The strings that entry points to lie in this buffer, so pw_dir has to be copied into a path
    // before the function returns.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a result of 0 with found null, hence both tests.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return fs::path(found->pw_dir);
    return std::nullopt;
}

std::optional<PlayerFiles> ChoosePlayerFiles(const fs::path& installation,
                                             bool installationWritable,
                                             const EnvironmentLookup& environment) {
    if (installationWritable) return PlayerFiles{installation, installation, true};
    auto config = BaseDirectory(environment, "XDG_CONFIG_HOME", ".config");
    auto data = BaseDirectory(environment, "XDG_DATA_HOME", ".local/share");
    // Both places are needed: XDG_CONFIG_HOME alone, with no home directory to derive the data
    // folder from, still gives nullopt.
    if (!config || !data) return std::nullopt;
    return PlayerFiles{*config / "zelk", *data / "zelk", false};
}

bool DirectoryWritable(const fs::path& dir) {
    // Creating a file in a directory takes search permission as well as write permission.
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

std::optional<std::string> PreparePlayerFiles(const PlayerFiles& files,
                                              const fs::path& installation,
                                              const std::vector<std::string_view>& firstStart) {
    for (const fs::path& dir : {files.Settings, files.Data}) {
        std::error_code ec;
        // Folders that already exist are no error, so later starts pass through here unchanged.
        fs::create_directories(dir, ec);
        if (ec)
            return "The folder for your game files, " + dir.string() +
                   ", cannot be created: " + ec.message() + ".";
    }
    // Settings is the installation itself here, so source and target would be the same file.
    if (files.InInstallation) return std::nullopt;
    for (std::string_view name : firstStart) {
        fs::path mine = ResolvePath(files.Settings, name);
        fs::path installed = ResolvePath(installation, name);
        std::error_code ec;
        // A file the player already has is never overwritten, and one the installation lacks is
        // skipped without a message.
        if (fs::exists(mine, ec) || !fs::exists(installed, ec)) continue;
        fs::copy_file(installed, mine, ec);
        // The copy is the player's to change, whatever the installed file's mode.
        if (!ec)
            fs::permissions(mine, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add, ec);
        if (ec)
            return installed.string() + " cannot be copied to " + mine.string() + ": " +
                   ec.message() + ".";
    }
    // No message means success.
    return std::nullopt;
}

} // namespace zelk

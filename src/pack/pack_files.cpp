/*
 * Turns game paths into files of the installation directory and fetches pack entries by two
 * routes: ReadEntry decompresses into memory through one cached reader per pack, while Extract has
 * Packer produce a file.
 */
#include "pack/pack_files.h"

#include "core/fatal_error.h"
#include "platform/paths.h"
#include "platform/whole_file.h"

#include <utility>

namespace zelk {

PackFiles::PackFiles(std::filesystem::path appPath) {
    SetAppPath(std::move(appPath));
}

// The cached readers belong to the old directory, so they are dropped. The player's directories
// are reset too, so separate ones must be set after this call, not before.
void PackFiles::SetAppPath(std::filesystem::path appPath) {
    appPath_ = std::move(appPath);
    open_.clear();
    SetPlayerFiles({appPath_, appPath_, true});
}

void PackFiles::SetPlayerFiles(PlayerFiles files) {
    player_ = std::move(files);
    Packer.SetAppDirectory(player_.Data);
}

std::filesystem::path PackFiles::Extract(std::string_view pack, std::string_view entry) {
    // Pack names are written in several letter cases; they name the same files.
    return RequireFromPack(Packer, ResolvePath(appPath_, pack), entry);
}

std::optional<std::string> PackFiles::ReadInstalledFile(std::string_view gamePath) {
    std::string error; // the caller names the file; a pipe or an endless file is refused
    return ReadWholeFile(ResolvePath(appPath_, gamePath), kInstalledTextLimit, error);
}

std::string PackFiles::InstalledFileName(std::string_view gamePath) const {
    return ResolvePath(appPath_, gamePath).string();
}

std::string PackFiles::ReadEntry(std::string_view pack, std::string_view entry) {
    const std::filesystem::path file = ResolvePath(appPath_, pack);
    // For a pack not seen before the lookup inserts an empty slot, which the next line fills
    // through the reference.
    std::unique_ptr<PackReader>& reader = open_[file];
    if (!reader) reader = std::make_unique<PackReader>(file);
    std::string bytes, problem;
    if (!reader->Read(entry, bytes, problem))
        throw FatalError("The game cannot load \"" + std::string(entry) + "\" from the pack " +
                         file.string() + ": " + problem + ".");
    return bytes;
}

} // namespace zelk

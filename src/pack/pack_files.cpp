#include "pack/pack_files.h"

#include "core/fatal_error.h"
#include "platform/paths.h"
#include "platform/whole_file.h"

#include <utility>

namespace zelk {

PackFiles::PackFiles(std::filesystem::path appPath) {
    SetAppPath(std::move(appPath));
}

void PackFiles::SetAppPath(std::filesystem::path appPath) {
    appPath_ = std::move(appPath);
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
    std::filesystem::path file = Extract(pack, entry);
    auto text = ReadWholeFile(file);
    if (!text)
        throw FatalError("Cannot read " + std::string(entry) + " extracted from " +
                         ResolvePath(appPath_, pack).string() + " at " + file.string());
    return *text;
}

} // namespace zelk

#pragma once
#include "core/data_source.h"
#include "pack/pack_reader.h"
#include "pack/power_packer.h"
#include "platform/player_files.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zelk {

// The game's data as the packs of the installation directory hold it: the data source of the
// rules, the pictures, the sounds and the tunes, read straight into memory; and the extractor
// of an entry for a caller that needs a file. Each pack is opened once and stays open, its
// directory read once, for as long as this lives (the installation's packs do not change while
// the game runs). Owns the pack reader that extracts, and with it the private temporary
// directory, which goes when this does. Also serves the loose files of the installation
// directory.
class PackFiles final : public DataSource, public InstalledFiles {
  public:
    explicit PackFiles(std::filesystem::path appPath = {});

    // The installation directory every game path is relative to. The player's files go there
    // too until SetPlayerFiles says otherwise.
    void SetAppPath(std::filesystem::path appPath);
    const std::filesystem::path& AppPath() const { return appPath_; }

    // Where the player's own files go: the settings in Settings; the saves, the screenshots
    // and the pack reader's temporary-file list in Data.
    void SetPlayerFiles(PlayerFiles files);
    const PlayerFiles& Player() const { return player_; }

    // The bytes of an entry, decompressed in memory: no file is written and nothing is listed.
    // Pack names are matched without regard to letter case; a missing or damaged entry
    // raises FatalError naming the pack and the entry.
    std::string ReadEntry(std::string_view pack, std::string_view entry) override;
    // Extracts an entry into the temporary directory, lists it in the temporary-file list and
    // returns the extracted file's path, for a caller that can only read a file.
    // Pack names are matched without regard to letter case; a missing or damaged entry
    // raises FatalError naming the pack and the entry.
    std::filesystem::path Extract(std::string_view pack, std::string_view entry);
    std::optional<std::string> ReadInstalledFile(std::string_view gamePath) override;
    std::string InstalledFileName(std::string_view gamePath) const override;
    // Deletes every file extracted so far.
    void KillTempFiles() { Packer.KillTempFiles(); }

    PowerPacker Packer;

  private:
    std::filesystem::path appPath_;
    PlayerFiles player_;
    std::map<std::filesystem::path, std::unique_ptr<PackReader>> open_; // by resolved path
};

} // namespace zelk

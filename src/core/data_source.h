#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// Where the rules get the game's data files from: the bytes of one entry of one pack, named
// as the game names them ("\leveldata.PCK", "FIRESTORM.txt"). The shell serves it from the
// packs of the installation directory; a test can serve it from memory.
class DataSource {
  public:
    virtual ~DataSource() = default;
    // The whole entry. One the game cannot go on without: when it is missing or damaged this
    // raises FatalError with a message naming the pack, the entry and what is wrong.
    virtual std::string ReadEntry(std::string_view pack, std::string_view entry) = 0;
};

// The loose files of the installation directory, read by their game path
// ("\Descriptions\0.txt"), letters in any case: the screens' texts outside the packs.
class InstalledFiles {
  public:
    virtual ~InstalledFiles() = default;
    // The whole file, or nothing when it cannot be read.
    virtual std::optional<std::string> ReadInstalledFile(std::string_view gamePath) = 0;
    // The file a game path names, for the messages that tell about it.
    virtual std::string InstalledFileName(std::string_view gamePath) const = 0;
};

} // namespace zelk

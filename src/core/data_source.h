#pragma once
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

} // namespace zelk

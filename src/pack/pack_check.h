#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace zelk {

// The result of checking a whole pack file.
struct PackCheck {
    int Entries = 0;                   // entries in its directory
    std::vector<std::string> Problems; // what is wrong, one text each; empty for a good pack
};

// Checks everything a reader relies on: the header, the directory's position and size, and
// for every entry its name, that its stored bytes lie in the data area, that they decompress,
// and to the size the directory gives. Also names entries that a lookup never reaches and
// entries that share stored bytes.
PackCheck CheckPack(const std::filesystem::path& pack);

} // namespace zelk

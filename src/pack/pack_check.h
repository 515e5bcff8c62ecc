#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace zelk {

// The result of checking a whole pack file.
struct PackCheck {
    int Entries = 0; // entries in its directory
    // Damage: positions, sizes or stored bytes that are wrong. Empty for a sound pack.
    std::vector<std::string> Problems;
    // What readers cope with but is still wrong: entries a lookup never reaches or never
    // extracts (a name taken by an earlier entry, a name that is not a plain file name), a
    // placeholder record that is not zero, bytes after the directory.
    std::vector<std::string> Warnings;
    bool Good() const { return Problems.empty() && Warnings.empty(); }
};

// Checks everything a reader relies on: the header, the directory's position and size, and
// for every entry its name, that its stored bytes lie in the data area, that they decompress,
// and to the size the directory gives. Also names entries that a lookup never reaches and
// entries that share stored bytes.
PackCheck CheckPack(const std::filesystem::path& pack);

} // namespace zelk

#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The directory of the running program file.
std::filesystem::path ProgramDirectory();

// Where the game finds what it reads. A build tree and an installation into a prefix keep
// everything in the program's own directory. A system installation (the Debian package) keeps
// the program in .../games, its data in .../share/games/zelk and its private library in
// .../lib/games/zelk, each found from the program's directory, so an unpacked copy of the package
// runs from wherever it lies.
struct Installation {
    std::filesystem::path Data;    // the packs, films, descriptions and default settings
    std::filesystem::path Library; // holds libvistrel.so
    bool System = false;           // a system installation: Data is never written to

    bool operator==(const Installation&) const = default;
};

// The installation of a program in `programDirectory`: the system layout when
// ../share/games/zelk exists beside it, otherwise the directory itself.
Installation FindInstallation(const std::filesystem::path& programDirectory);

// The components of a game path such as "\Descriptions\12.txt" or "/cinematics.ini":
// "/" and "\" both separate, empty and "." components are dropped.
std::vector<std::string> PathComponents(std::string_view name);

// `base` followed by the game path `name`, each component matched without regard to letter
// case against what is on disk. A component that exists in another spelling is used as it
// is spelled on disk, so that a file written under one spelling and read under another is
// the same file; components that do not exist yet keep the caller's spelling.
std::filesystem::path ResolvePath(const std::filesystem::path& base, std::string_view name);

// True when two names are equal without regard to ASCII letter case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace zelk

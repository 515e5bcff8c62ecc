#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The directory of the running program file: the game's installation directory.
std::filesystem::path ProgramDirectory();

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

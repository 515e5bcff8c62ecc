#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

namespace zelk {

// Extracts an entry of a pack of the installation directory (a game path such as
// "\music.pck") and gives the path of the extracted copy; a missing entry ends the program.
using ExtractEntry =
    std::function<std::filesystem::path(std::string_view pack, std::string_view entry)>;

} // namespace zelk

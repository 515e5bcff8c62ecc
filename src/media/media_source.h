#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace zelk {

// Reads an entry of a pack of the installation directory (a game path such as "\music.pck")
// into memory and gives its bytes; a missing entry ends the program.
using ReadPackEntry = std::function<std::string(std::string_view pack, std::string_view entry)>;

} // namespace zelk

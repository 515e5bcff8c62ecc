#pragma once
#include <string>
#include <string_view>

namespace zelk {

// The text with the ASCII capitals A to Z made small; other bytes stay as they are. Game file
// names are matched without regard to letter case through it.
std::string LowerCase(std::string_view text);

} // namespace zelk

#pragma once
#include "world/form1.h"

#include <optional>
#include <string>

namespace zelk {

// What must hold of a world after every frame: at most 30 elements a side and 100 stones,
// counts that agree with the tables, every live element on the map, and the values that
// other code indexes by (types, slots, frames, inventory window, view) within their ranges.
// Returns the first that does not, described; nothing when all hold.
std::optional<std::string> BrokenInvariant(const Form1& f);

} // namespace zelk

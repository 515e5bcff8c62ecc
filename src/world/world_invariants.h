#pragma once
#include "world/form1.h"
#include "world/map_size.h"

#include <optional>
#include <string>

namespace zelk {

// What must hold of a world after every frame: at most 30 elements a side and 100 stones,
// counts that agree with the tables, every live element on the map, and the values that
// other code indexes by (types, slots, frames, inventory window, view) within their ranges.
// Returns the first that does not, described; nothing when all hold.
std::optional<std::string> BrokenInvariant(const Form1& f);

// A value of one record that breaks what must hold: the record field at fault (its name in
// the record, which is also its name in a save file's layout) and what is wrong with it.
struct RecordFault {
    const char* Field;
    std::string Problem;
};

// What must hold of one element record whatever its slot (`sizes` measure its footprint), and
// of one manastone record; the world check and the save reader share them.
std::optional<RecordFault> ElementRecordFault(const ElementRecord& e, const SpriteSizes& sizes);
std::optional<RecordFault> StoneRecordFault(const ManastoneRecord& s);

// The bounds of the battle's view on the map: the most its left and top edge can be.
inline constexpr Long kViewLeftMax = kMapSize - kViewWidth;
inline constexpr Long kViewTopMax = kMapSize - kViewHeight;

} // namespace zelk

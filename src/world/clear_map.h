#pragma once
#include "core/data_source.h"
#include "world/form1.h"

namespace zelk {

// The world reset that precedes every level load and every game load: empties the element
// and manastone tables (positions far off the map), the counts, the inventories, the battle
// counters and the opponent's plans. With `LoadNextLevel` it then loads the level at the
// current campaign position from `data` and requests its tune from the music player.
void ClearMap(Form1& f, DataSource& data, bool LoadNextLevel);

// Empties one slot as the reset does: off the map, no type, strength or target. The
// player's element also loses its selection.
void ClearElement(ElementRecord& e, bool own);
void ClearManastone(ManastoneRecord& s);

// Only the reset, without loading a level.
void ClearWorld(Form1& f);

} // namespace zelk

#pragma once
#include "world/form1.h"

namespace zelk {

// The player's inventory slot of a type: the highest slot 0..10 that lists it, plus 1 while
// the element screen is shown; 0 when no slot lists it.
int oFindInvIndx(const Form1& f, Integer type);
// Adds one element of `type` to the player's inventory: to the last slot that lists the type,
// or else to the next unused slot (nothing when all slots are used).
void AddToInventory(WorldState& world, Integer type);
// Takes every element of the three stocks as it is (Fire, then Water, then Earth), as the
// element-selection screen does when only its Take buttons are pressed, and empties them.
void TakeStocksAsTheyAre(WorldState& world);

} // namespace zelk

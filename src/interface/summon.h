#pragma once
#include "world/form1.h"

namespace zelk {

// The player summons an element of oSummonType at the pointer, paid by the distance from
// the player's citadel.
void intPlaceNewElement(Form1& f);

} // namespace zelk

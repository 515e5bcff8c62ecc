#pragma once
#include "world/form1.h"

namespace zelk {

// The map point under the pointer; false when it lies off the map (a command there does
// nothing).
bool PointerMapPoint(const Form1& f, Long& x, Long& y);

// The player's right-click order with the selection: move, or attack the element, manastone
// or citadel under the pointer, paid by the distance from the player's citadel.
void intMoveAttackElement(Form1& f);

// The ordered elements: oSelected alone, or the group's entries in order; members that are
// dead or empty are left out.
int OrderedElements(const Form1& f, std::array<int, kGroupSize>& slots);

} // namespace zelk

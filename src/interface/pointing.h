#pragma once
#include "world/form1.h"

namespace zelk {

// What lies under the pointer: the player's and the computer's elements (slots 1..count),
// the player's citadel, the manastones of all 100 slots (the player's, then the computer's)
// and the computer's citadel, each by its footprint with the edges included. The last match
// of each kind wins. Sets oElementUnderCursor, eElementUnderCursor, StoneUnderCursor and the
// Over... flags, which the mouse commands act on; while the view is dragged on the minimap
// they keep their last values.
void CheckMouseOver(Form1& f);

// The map point under the pointer: the pointer plus the view's corner.
void PointerMapPoint(const Form1& f, Long& x, Long& y);

} // namespace zelk

#pragma once
#include "world/form1.h"

namespace zelk {

// Control groups 1..9 and Ctrl+click, beyond the original battle. The selection they make is
// the one the SHIFT box makes: oGroup with its elements marked selected.

// Ctrl and the number: the current selection (a group or a single element) becomes group n.
void StoreControlGroup(Form1& f, int n);
// The number alone: group n becomes the selection, without the members that have fallen
// since. False when none of them stands (the selection is then left as it was).
bool SelectControlGroup(Form1& f, int n);
// Centres the view on the standing members of group n, kept inside the map as the minimap
// keeps it.
void CentreOnControlGroup(Form1& f, int n);
// Ctrl+click on the player's element in `slot`: added to the selection, or taken out of it
// when it is selected already.
void ToggleInSelection(Form1& f, int slot);
// The groups hold slots of the world they were made in: a new or loaded level clears them.
void ClearControlGroups(Form1& f);

} // namespace zelk

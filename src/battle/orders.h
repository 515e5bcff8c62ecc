#pragma once
#include "world/form1.h"

namespace zelk {

// True when a map point lies on the map: an order for a point off it does nothing.
bool OnMap(Long x, Long y);

// What lies under an order's map point, as the hover test found it.
struct UnderPoint {
    Integer OwnElement = 0;     // the player's element there (the last slot), 0 for none
    bool OwnBuilding = false;   // the player's citadel or one of its manastones
    Integer EnemyElement = 0;   // the computer's element there, 0 for none
    bool EnemyBuilding = false; // the computer's citadel or one of its manastones
    bool EnemyCitadel = false;  // the computer's citadel
    Integer Stone = 0;          // the manastone there (the computer's when both), 0 for none
};

// The player's move-or-attack order for the selection (oSelected, or the group): a map
// point and what lies under it. Ranged attacks aim at eTargetElement or eTargetStone.
struct MoveAttackOrder {
    Long X = 0, Y = 0;
    bool OnPanel = false; // the point lies under the shown interface panel: no order
    UnderPoint Under;
    bool KeepAim = false; // eTargetElement stays set afterwards (the minimap is dragged)
};

// Applies the order: a move to the point, or an attack on the enemy element, manastone or
// citadel under it, paid by the distance from the player's citadel.
void intMoveAttackElement(Form1& f, const MoveAttackOrder& order);

// The ordered elements: oSelected alone, or the group's entries in order; members that are
// dead or empty are left out.
int OrderedElements(const Form1& f, std::array<int, kGroupSize>& slots);

} // namespace zelk

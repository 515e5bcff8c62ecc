#pragma once
#include "battle/orders.h"
#include "world/form1.h"

namespace zelk {

// The battle's mouse commands of one frame: a counted left press (`press`: minimap, panel,
// manastone, summon, selection), the SHIFT drag box and the right button's cancels and orders.
void BattleClicks(Form1& f, bool press);

// The parts, in the order BattleClicks runs them.
void BattleLeftPress(Form1& f);
void ShiftDragBox(Form1& f);
void BattleRightButton(Form1& f);

// The right button's order at the pointer. Its map point is the pointer of this frame's poll;
// what lies under it comes from the hover flags, which CheckMouseOver set from the pointer of
// the previous poll (in this frame's battle pass; while the minimap is dragged, they keep
// older values).
MoveAttackOrder RightButtonOrder(const Form1& f);

} // namespace zelk

#pragma once
#include "render/graphics.h"
#include "world/form1.h"

namespace zelk {

// The battle's mouse commands of one frame: a counted left press (`press`: minimap, panel,
// manastone, summon, selection), the SHIFT drag box and the right button's cancels and orders.
void BattleClicks(Form1& f, Graphics& gfx, bool press);

// The parts, in the order BattleClicks runs them.
void BattleLeftPress(Form1& f, Graphics& gfx);
void ShiftDragBox(Form1& f, Graphics& gfx);
void BattleRightButton(Form1& f);

} // namespace zelk

#pragma once
#include "world/form1.h"
#include "world/world_painter.h"

namespace zelk {

// The world's drawing passes, which also run its animations: once in every frame in which
// the map is shown, in this order, so that manastones and citadels cover elements.

// Shows the player's elements 1..count, then the computer's, and advances their rise, sink
// and attack animations. An attack animation reaching its eighth frame lands a blow
// (`MeleeBlow`), which the melee passes of the same frame apply.
void DrawElements(Form1& f, WorldPainter& painter);
// Shows the manastones of all 100 slots and advances the construction animations.
void DrawBuildings(Form1& f, WorldPainter& painter);
// Shows both citadels, and the glow under the player's when that option is on.
void CitadelDraw(Form1& f, WorldPainter& painter);

} // namespace zelk

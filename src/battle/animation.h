#pragma once
#include "world/form1.h"
#include "world/world_painter.h"

namespace zelk {

// The world's drawing passes and the animations they show, once in every frame in which the
// map is shown. The world step runs each drawing pass and then its advance step, in this
// order, so that manastones and citadels cover elements. A drawing pass only reads the world;
// a run without a display runs the same advance steps.

// Shows the player's elements 1..count, then the computer's, as they stand before this
// frame's advance; an element whose rise ends in this frame shows its last move frame with
// the standing picture on top.
void DrawElements(const Form1& f, WorldPainter& painter);
// Advances the rise, sink and attack animations of the elements that DrawElements shows. An
// attack animation reaching its eighth frame lands a blow (`MeleeBlow`), which the melee
// passes of the same frame apply.
void AdvanceElements(Form1& f);

// Shows the manastones of all 100 slots.
void DrawBuildings(const Form1& f, WorldPainter& painter);
// Advances the construction animations of the stones that DrawBuildings shows.
void AdvanceBuildings(Form1& f);

// Shows both citadels, and the glow under the player's when that option is on. Citadels have
// no animation.
void CitadelDraw(const Form1& f, WorldPainter& painter);

} // namespace zelk

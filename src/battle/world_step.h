#pragma once
#include "world/form1.h"
#include "world/step_sounds.h"
#include "world/world_painter.h"

namespace zelk {

// One world step of a frame in which the map is shown: the elements, buildings and citadels
// are drawn and their animations advanced (which lands melee blows) and, once the battle has
// been joined, the six combat passes run in their order, then the projectiles fly and are
// drawn and the explosions are drawn and advanced. Every drawing pass only reads the world,
// so a run with a painter that shows nothing gives the same world. Returns the sounds the
// step requests for the sound pass of the same frame.
StepSounds UpdateMap(Form1& f, WorldPainter& painter);

} // namespace zelk

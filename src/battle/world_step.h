#pragma once
#include "world/form1.h"
#include "world/world_painter.h"

namespace zelk {

// One world step of a frame in which the map is shown: the elements, buildings and citadels
// are drawn (which runs their animations and lands melee blows) and, once the battle has been
// joined, the six combat passes run in their order, then the projectiles and the explosions.
void UpdateMap(Form1& f, WorldPainter& painter);

} // namespace zelk

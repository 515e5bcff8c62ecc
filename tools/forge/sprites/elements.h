#pragma once
#include "forge.h"

namespace forge::sprites {

// A placement ghost of `shape` (w x h): frame 1 fits (green), frame 2 blocked (red).
Canvas PlacementStrip(const Canvas& shape, int w, int h);

// All pictures of one element type (1..11): standing, rise and attack strips of both sides and
// the placement strip.
void ForgeElementType(Forge& forge, int type);
// "invelements.bmp": the inventory icons of the eleven types, plain and highlighted.
void ForgeInventoryIcons(Forge& forge);
// The buildings: manastones, their construction and placement strips, the citadels.
void ForgeManastones(Forge& forge);
void ForgeCitadels(Forge& forge);
// Explosions and the projectile.
void ForgeExplosions(Forge& forge);
// Battle overlays and cursors of the interface pack.
void ForgeOverlays(Forge& forge);
void ForgeCursors(Forge& forge);

} // namespace forge::sprites

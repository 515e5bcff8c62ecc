#pragma once
#include "world/form1.h"
#include "world/world_painter.h"

namespace zelk {

// The flight of shots and the explosions of hits, run after the combat passes in every frame
// once the battle is joined.

// Projectile speed in map pixels per frame, and the offset of the aim and launch points from
// a position.
constexpr double kProjectileSpeed = 10;
constexpr Long kProjectileAim = 50;

// For slots 1..30, moves each projectile one step towards its target's aim point (the heading
// taken from the shooter every frame) and shows it. A projectile that lands in its target's
// box arrives: RangedHit and ProjectileSpent are set and it returns to its shooter. So does one
// that can no longer land there: beyond every point of the box and still flying away from
// its shooter, or off the map and flying further off; it arrives as if it had landed.
void DrawProjectiles(Form1& f, WorldPainter& painter);

// For slots 1..30, the player's element then the computer's: shows each running explosion
// (with the explosion sound for the player's) and advances it; its sixth frame re-arms the
// attacker, which gives up a target that is out of range by then.
void DrawExplosions(Form1& f, WorldPainter& painter);

} // namespace zelk

#pragma once
#include "world/form1.h"
#include "world/step_sounds.h"
#include "world/world_painter.h"

#include <array>

namespace zelk {

// The flight of shots and the explosions of hits, run after the combat passes in every frame
// once the battle is joined. The world step flies the projectiles and then shows them where
// they flew to; it shows the explosions as they stand and then advances them. The drawing
// passes only read.

// Projectile speed in map pixels per frame, and the offset of the aim and launch points from
// a position.
constexpr double kProjectileSpeed = 10;
constexpr Long kProjectileAim = 50;

// Where the projectiles that flew in one frame were after their step, in the order they flew.
// In play an attacker has one target at a time; a world from a file that sets several flies
// its projectile at each in turn until it arrives, and every step is shown.
struct Flights {
    struct Shot {
        Integer X = 0, Y = 0;
    };
    std::array<Shot, std::size_t{3} * 2 * kMaxElements> Shots{};
    int Count = 0;
};

// For slots 1..30, moves each projectile one step towards its target's aim point (the heading
// taken from the shooter every frame). A projectile that lands in its target's box arrives:
// RangedHit and ProjectileSpent are set and it returns to its shooter. So does one that can no
// longer land there: beyond every point of the box and still flying away from its shooter, or
// off the map and flying further off; it arrives as if it had landed.
Flights AdvanceProjectiles(Form1& f);
// Shows the projectiles of this frame's flights where they flew to (an arrived one at its
// shooter).
void DrawProjectiles(const Flights& flights, WorldPainter& painter);

// For slots 1..30, the player's element then the computer's: shows each running explosion as
// it stands before this frame's advance.
void DrawExplosions(const Form1& f, WorldPainter& painter);
// Advances the explosions that DrawExplosions shows, in the same order, and requests the
// explosion sound while one of the player's runs; its sixth frame re-arms the attacker,
// which gives up a target that is out of range by then.
StepSounds AdvanceExplosions(Form1& f);

} // namespace zelk

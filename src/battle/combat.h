#pragma once
#include "world/form1.h"

namespace zelk {

// The combat passes, run once per battle frame after the elements, buildings and citadels
// have been drawn and their animations advanced, and only once the battle is joined, in this
// order: CalcAttacks, CalcRangedAttacks, CalcBAttacks, CalcCAttacks,
// CalcBuildingRangedAttacks, CalcCitadelRAttacks. Each visits slots 1..30, the
// player's element of a slot before the computer's.

// Blows between elements (consumes MeleeBlow).
void CalcAttacks(Form1& f);
// Blows against manastones.
void CalcBAttacks(Form1& f);
// Blows against citadels.
void CalcCAttacks(Form1& f);
// Shots at elements (consumes RangedHit).
void CalcRangedAttacks(Form1& f);
// Shots at manastones.
void CalcBuildingRangedAttacks(Form1& f);
// Shots at citadels.
void CalcCitadelRAttacks(Form1& f);
// All six in their order.
void RunCombatPasses(Form1& f);

// The evasion roll: a uniform integer 1..99.
Integer RollEvasion(Random& rng);
// An explosion of a kind starts at a point.
void StartExplosion(ElementRecord& e, ExplosionKind kind, Long x, Long y);
constexpr Long kExplosionStartTimer = 115;

} // namespace zelk

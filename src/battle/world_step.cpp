/*
 * Runs one world step in a fixed order: elements and buildings are drawn before they advance,
 * projectiles after.
 */
#include "battle/world_step.h"

#include "battle/animation.h"
#include "battle/combat.h"
#include "battle/projectiles.h"

namespace zelk {

StepSounds UpdateMap(Form1& f, WorldPainter& painter) {
    DrawElements(f, painter);
    AdvanceElements(f);
    DrawBuildings(f, painter);
    AdvanceBuildings(f);
    CitadelDraw(f, painter);
    if (!f.BattleJoined) return {};
    CalcAttacks(f);
    CalcRangedAttacks(f);
    CalcBAttacks(f);
    CalcCAttacks(f);
    CalcBuildingRangedAttacks(f);
    CalcCitadelRAttacks(f);
    // The painter gets the flights this call returns, so it has to run first.
    const Flights flights = AdvanceProjectiles(f);
    DrawProjectiles(flights, painter);
    DrawExplosions(f, painter);
    return AdvanceExplosions(f);
}

} // namespace zelk

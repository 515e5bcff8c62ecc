#include "battle/world_step.h"

#include "battle/animation.h"
#include "battle/combat.h"
#include "battle/projectiles.h"

namespace zelk {

void UpdateMap(Form1& f, WorldPainter& painter) {
    DrawElements(f, painter);
    DrawBuildings(f, painter);
    CitadelDraw(f, painter);
    if (!f.BattleJoined) return;
    CalcAttacks(f);
    CalcRangedAttacks(f);
    CalcBAttacks(f);
    CalcCAttacks(f);
    CalcBuildingRangedAttacks(f);
    CalcCitadelRAttacks(f);
    DrawProjectiles(f, painter);
    DrawExplosions(f, painter);
}

} // namespace zelk

/*
 * Settles the ranged shots that have landed, in three passes: against elements, against manastones
 * and against citadels. A pass walks the slots from 1 up and lets the player's element act before
 * the computer's in the same slot. RangedHit marks a landed shot, and the first two passes clear
 * it as they use it, so that one shot counts once.
 */
#include "battle/combat.h"
#include "battle/combat_steps.h"
#include "battle/destruction.h"
#include "battle/geometry.h"
#include "battle/movement.h"

namespace zelk {

namespace {

void ElementShot(Form1& f, int Side, int i) {
    ElementRecord& a = f.Elements(Side)[i];
    if (a.RangedTarget == 0) return;
    if (!ValidSlot(a.RangedTarget, kMaxElements)) {
        a.RangedTarget = 0;
        return;
    }
    const int targetNum = a.RangedTarget;
    ElementRecord& t = f.Elements(OtherSide(Side))[targetNum];
    // A target that has died is dropped here, whereas one that is alive but not Standing stays the
    // target and the shot waits.
    if (t.Dead || a.Dead) a.RangedTarget = 0;
    if (a.Dead || a.RangedTarget == 0 || !Standing(t)) return;
    if (!a.Fighting && a.ElType > 0) StartFighting(a);
    if (!a.RangedHit) return;
    a.RangedHit = false;
    // Rolled only when a shot lands: an extra or missing roll would shift the random sequence and
    // change the rest of a seeded run.
    f.EvadeRoll = RollEvasion(f.Rng);
    // The player's shots are placed by the target's size, the computer's by the shooter's.
    const Size s = ElementSizeOf(f, Side == kPlayerSide ? t.ElType : a.ElType);
    if (t.Evasion >= f.EvadeRoll) {
        StartExplosion(a, ExplosionKind::Evaded, t.X - s.W / 2 + 97, t.Y - s.H / 2 + 92);
        return;
    }
    StartExplosion(a, ExplosionKind::ShotHit, t.X + s.W / 2 - 97, t.Y + s.H / 2 - 92);
    if (HitElement(t, a.Life, /*lifeBelowZeroTakesIt=*/false)) ElementFalls(f, Side, targetNum);
}

void StoneShot(Form1& f, int Side, int i) {
    ElementRecord& a = f.Elements(Side)[i];
    if (a.RangedStone != 0 && a.Dead) a.RangedStone = 0;
    if (a.Dead || a.RangedStone == 0) return;
    if (!ValidSlot(a.RangedStone, kMaxManastones)) {
        a.RangedStone = 0;
        return;
    }
    if (!a.Fighting) StartFighting(a);
    if (!a.RangedHit) return;
    a.RangedHit = false;
    const int stoneNum = a.RangedStone;
    ManastoneRecord& s = f.Manastones[stoneNum];
    StartExplosion(a, ExplosionKind::ShotHit, s.X, s.Y);
    // The life is tested before this hit is taken off: from 5, a shot of 8 leaves -3 and the next
    // one brings the stone down.
    if (s.Life < 1) {
        ManastoneFalls(f, Side, stoneNum);
        a.RangedStone = 0;
    } else {
        s.Life = ClampInteger(Long{s.Life} - a.Life);
    }
}

} // namespace

void CalcRangedAttacks(Form1& f) {
    for (int i = 1; i <= kMaxElements; ++i) {
        ElementShot(f, kPlayerSide, i);
        ElementShot(f, kComputerSide, i);
    }
}

void CalcBuildingRangedAttacks(Form1& f) {
    for (int i = 1; i <= kMaxElements; ++i) {
        StoneShot(f, kPlayerSide, i);
        StoneShot(f, kComputerSide, i);
    }
}

void CalcCitadelRAttacks(Form1& f) {
    for (int i = 1; i <= kMaxElements; ++i)
        for (int side : {kPlayerSide, kComputerSide}) {
            ElementRecord& a = f.Elements(side)[i];
            CitadelStrike(f, side, a, a.RangedCitadel, a.RangedHit, ExplosionKind::ShotHit, 50, 50);
        }
}

} // namespace zelk

/*
 * Applies close-combat blows to elements, manastones and citadels, and holds the steps that ranged
 * combat shares. An aimed attacker first starts its attack animation; the animation later sets
 * MeleeBlow, and the pass that finds a matching aim consumes the flag and strikes with the
 * attacker's current Life as strength. The flag is shared by the three melee passes, so their
 * order in RunCombatPasses decides which aim gets the blow.
 */
#include "battle/combat.h"
#include "battle/combat_steps.h"
#include "battle/destruction.h"
#include "battle/geometry.h"
#include "battle/movement.h"

namespace zelk {

namespace {

void ElementBlow(Form1& f, int Side, int i) {
    ElementRecord& a = f.Elements(Side)[i];
    if (a.MeleeTarget == 0) return;
    if (!ValidSlot(a.MeleeTarget, kMaxElements)) {
        a.MeleeTarget = 0;
        return;
    }
    const int targetNum = a.MeleeTarget;
    ElementRecord& t = f.Elements(OtherSide(Side))[targetNum];
    if (t.Dead || a.Dead) a.MeleeTarget = 0;
    // A target that is not Standing keeps the attacker's aim but is not struck, and a waiting
    // MeleeBlow is not consumed.
    if (a.Dead || a.MeleeTarget == 0 || !Standing(t)) return;
    if (!a.Fighting && a.ElType > 0) StartFighting(a);
    if (!a.MeleeBlow) return;
    a.MeleeBlow = false;
    f.EvadeRoll = RollEvasion(f.Rng);
    const Size wa = ElementSizeOf(f, a.ElType);
    const Long y = t.Y - wa.H / 2 + 92;
    // Evasion 30 dodges the rolls 1 to 30; 0 never dodges and 99 always does.
    if (t.Evasion >= f.EvadeRoll) {
        StartExplosion(a, ExplosionKind::Evaded, t.X - wa.W / 2 + 97, y);
        return;
    }
    StartExplosion(a, ExplosionKind::BlowHit, t.X - wa.W / 2 + (Side == kPlayerSide ? 97 : 92), y);
    // Damage lands at once, so the player's element, which moves first in a slot, can kill the
    // computer's element of the same slot before that one strikes back.
    if (HitElement(t, a.Life, /*lifeBelowZeroTakesIt=*/true)) ElementFalls(f, Side, targetNum);
}

void StoneBlow(Form1& f, int Side, int i) {
    ElementRecord& a = f.Elements(Side)[i];
    if (a.MeleeStone != 0 && a.Dead) a.MeleeStone = 0;
    if (a.Dead || a.MeleeStone == 0) return;
    if (!ValidSlot(a.MeleeStone, kMaxManastones)) {
        a.MeleeStone = 0;
        return;
    }
    if (!a.Fighting) StartFighting(a);
    if (!a.MeleeBlow) return;
    a.MeleeBlow = false;
    const int stoneNum = a.MeleeStone;
    ManastoneRecord& s = f.Manastones[stoneNum];
    StartExplosion(a, ExplosionKind::BlowHit, s.X + 94, s.Y + 92);
    // The stone falls to the blow that finds its Life already below 1. With Life 20, a blow of 50
    // leaves -30 and the next one fells it.
    if (s.Life < 1) {
        ManastoneFalls(f, Side, stoneNum);
        // ManastoneFalls releases attackers up to the side's count only, while the passes visit
        // all 30 slots; this covers an attacker beyond the count.
        a.MeleeStone = 0;
    } else {
        s.Life = ClampInteger(Long{s.Life} - a.Life);
    }
}

} // namespace

bool HitElement(ElementRecord& t, Integer strength, bool lifeBelowZeroTakesIt) {
    // With Defence 10 and Life 40, a first hit of 50 only brings Defence to 0; the second takes
    // Life to -10 and the element falls.
    if (t.Defence < 1 || (lifeBelowZeroTakesIt && t.Life < 0)) {
        t.Life = ClampInteger(Long{t.Life} - strength);
        return t.Life < 1;
    }
    // A negative strength would raise Defence, so it is ignored here.
    if (strength >= 0) {
        t.Defence = ClampInteger(Long{t.Defence} - strength);
        if (t.Defence < 1) t.Defence = 0;
    }
    return false;
}

void StartFighting(ElementRecord& a) {
    a.Fighting = true;
    a.AttackFrame = 1;
}

Integer RollEvasion(Random& rng) {
    // The cast cuts off the fraction: a draw of 0.5 gives 50.5 and so a roll of 50.
    return static_cast<Integer>(rng.Next() * 99 + 1);
}

void StartExplosion(ElementRecord& e, ExplosionKind kind, Long x, Long y) {
    e.ExplKind = kind;
    e.ExplX = ClampInteger(x);
    e.ExplY = ClampInteger(y);
    e.ExplFrame = 0;
    e.ExplTimer = kExplosionStartTimer;
}

// `aimed` and `struck` must be fields of `a` itself, since writing through them is what ends the
// aim and consumes the hit.
void CitadelStrike(Form1& f, int Side, ElementRecord& a, bool& aimed, bool& struck,
                   ExplosionKind kind, Long dx, Long dy) {
    if (aimed && a.Dead) aimed = false;
    if (a.Dead || !aimed) return;
    if (!a.Fighting) StartFighting(a);
    if (!struck) return;
    struck = false;
    const int defender = OtherSide(Side);
    Integer& life = defender == kPlayerSide ? f.oCitadelLife : f.eCitadelLife;
    StartExplosion(a, kind, CitadelX(f, defender) + dx, CitadelY(f, defender) + dy);
    if (life <= 0) {
        CitadelFalls(f, Side);
        aimed = false;
    } else {
        // Life may go to 0 or below here without a fall; the next strike brings the citadel down.
        life = ClampInteger(Long{life} - a.Life);
    }
}

void CalcAttacks(Form1& f) {
    for (int i = 1; i <= kMaxElements; ++i) {
        ElementBlow(f, kPlayerSide, i);
        ElementBlow(f, kComputerSide, i);
    }
}

void CalcBAttacks(Form1& f) {
    for (int i = 1; i <= kMaxElements; ++i) {
        StoneBlow(f, kPlayerSide, i);
        StoneBlow(f, kComputerSide, i);
    }
}

void CalcCAttacks(Form1& f) {
    for (int i = 1; i <= kMaxElements; ++i)
        for (int side : {kPlayerSide, kComputerSide}) {
            ElementRecord& a = f.Elements(side)[i];
            CitadelStrike(f, side, a, a.MeleeCitadel, a.MeleeBlow, ExplosionKind::BlowHit, 117,
                          112);
        }
}

void RunCombatPasses(Form1& f) {
    CalcAttacks(f);
    CalcRangedAttacks(f);
    CalcBAttacks(f);
    CalcCAttacks(f);
    CalcBuildingRangedAttacks(f);
    CalcCitadelRAttacks(f);
}

} // namespace zelk

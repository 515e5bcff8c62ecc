/*
 * Runs the computer's defence and lets idle elements on both sides strike back. The set-up adds at
 * most one element per pass, first around the citadel and then around the computer's stones, and
 * keeps its progress in the Form1 flags and the stone index between calls. The two building
 * reactions wrap their building in one record and share a single routine that assigns guards,
 * calls in help and deploys. The strike-back passes read the targets of one side's elements and
 * give targets to idle elements of the other. A target of 0 means none, so element slots are
 * counted from 1.
 */
#include "opponent/defence.h"

#include "battle/destruction.h"
#include "battle/geometry.h"
#include "battle/movement.h"
#include "opponent/army.h"
#include "opponent/opponent_rules.h"
#include "world/map_size.h"
#include "world/text_values.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zelk {

namespace {

constexpr int kMaxSetUpPasses = 25;

// The guard zone of a building with defence factor F: half-size nearest(F * 500) / 2.
Rect GuardZone(const Form1& f, MapPoint centre, Single F) {
    // The rounding comes before the integer halving: a factor of 1.5 gives 750 and a half-size of
    // 375, while 0.25 gives 125 and then 62.
    int half = static_cast<int>(Nearest(F * 500.0)) / 2;
    return ZoneAround(centre, half, WaterSize(f));
}

// The strength wanted in a guard zone during the set-up.
long WantedStrength(const Form1& f, Single F) {
    // A factor of 1.5 with a defence strength of 400 asks for 600 Life in the zone.
    return static_cast<long>(Nearest(static_cast<double>(F) * f.eDefenceStrength));
}

// The building a reaction answers: its position, size, guard zone and defence factor.
struct Building {
    // Position is the top-left corner, whereas Zone is built around the centre, so the two must
    // not be mixed when offsets are computed.
    MapPoint Position;
    Size Extent;
    Rect Zone;
    Single Factor;
};

Building CitadelBuilding(const Form1& f) {
    return {{f.eCitadelX, f.eCitadelY},
            CitadelSizeOf(f, kComputerSide),
            GuardZone(f, CitadelMapCentre(f, kComputerSide), f.eCitadelDefenceFactor),
            f.eCitadelDefenceFactor};
}

Building StoneBuilding(const Form1& f, int stone) {
    const ManastoneRecord& m = f.Manastones[stone];
    return {{m.X, m.Y},
            ManastoneSizeOf(f),
            GuardZone(f, StoneMapCentre(f, stone), m.DefenceFactor),
            m.DefenceFactor};
}

// The point "beyond" a building, towards its guard zone's lower right; kept on the map so
// that a footprint of `size` fits, and tested like every other placement.
std::optional<MapPoint> PointBeyond(Form1& f, const Building& b, Size size, int ElementNum,
                                    int Side) {
    // Both draws are taken before any test, so every call uses up exactly two random numbers.
    double r1 = f.Rng.Next();
    double r2 = f.Rng.Next();
    // The offset starts at the building's far edge. With a position of 1000, a width of 200 and a
    // zone ending at 1500, a draw of 0.5 gives 1000 + 200 + 150 = 1350.
    int x = b.Position.x + b.Extent.W +
            static_cast<int>(Nearest(r1 * (b.Zone.Right - b.Position.x - b.Extent.W)));
    int y = b.Position.y + b.Extent.H +
            static_cast<int>(Nearest(r2 * (b.Zone.Bottom - b.Position.y - b.Extent.H)));
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    x = std::clamp(x, 0, std::max(0, kMapSize - size.W));
    y = std::clamp(y, 0, std::max(0, kMapSize - size.H));
    if (IsBlocked(f, x, y, size.W, size.H, ElementNum, Side) == 1) return std::nullopt;
    return MapPoint{x, y};
}

// A point in the zone, or beyond the building when the drawn one is blocked.
std::optional<MapPoint> ReactionPoint(Form1& f, const Building& b, Size size, int ElementNum,
                                      int Side) {
    // Only one point of the zone is tried before falling back, unlike the set-up, which redraws
    // many times. An empty result means that both places were blocked.
    MapPoint p = RandomPointIn(f, b.Zone);
    if (IsBlocked(f, p.x, p.y, size.W, size.H, ElementNum, Side) == 0) return p;
    return PointBeyond(f, b, size, ElementNum, Side);
}

// Works in three steps that depend on each other's results: guards in the zone get targets, then
// one element without a target may be called in, then a new one is deployed if nobody is left
// without a target. The strengths SA and SD are summed before anything moves.
void React(Form1& f, const Building& b, bool citadel, OpponentTrace* trace) {
    std::vector<int> attackers;
    long SA = 0;
    for (int p = 1; p <= f.oElementCount; ++p) {
        const ElementRecord& e = f.oElements[p];
        bool attacking = citadel ? (e.MeleeCitadel || e.RangedCitadel)
                                 : (e.MeleeStone != 0 || e.RangedStone != 0);
        if (!attacking) continue;
        // Slot numbers are stored, not positions in this list, because they are later written as
        // melee targets.
        attackers.push_back(p);
        SA += e.Life;
    }
    std::vector<int> defenders;
    long SD = 0;
    for (int i = 1; i <= f.eElementCount; ++i) {
        const ElementRecord& e = f.eElements[i];
        if (e.Dead || !InZone(b.Zone, e.X, e.Y)) continue;
        // Guards that are already fighting are listed too: they get no new target below, but their
        // Life counts towards SD.
        defenders.push_back(i);
        SD += e.Life;
    }

    int n = static_cast<int>(attackers.size());
    for (int slot : defenders) {
        ElementRecord& e = f.eElements[slot];
        if (e.MeleeTarget != 0 || e.RangedTarget != 0 || n == 0) continue;
        // A single attacker is taken without a random draw. With three attackers, a draw of 0.7
        // gives floor(2.1) = 2, the third entry.
        int T =
            n == 1 ? attackers[0] : attackers[static_cast<size_t>(std::floor(f.Rng.Next() * n))];
        const ElementRecord& target = f.oElements[T];
        // The price is tested before the guard's state is touched, so one that cannot be paid for
        // stays idle and may still be picked by the call-in step.
        if (!AffordableForComputer(f, {target.X + kPricePointOffset, target.Y})) continue;
        f.BattleJoined = true;
        // Old attacks must be cleared before the new target is set, or the clearing would wipe it
        // out.
        ClearAttacks(f, slot, kComputerSide);
        e.MeleeTarget = static_cast<Integer>(T);
        eElementPos(f, slot, T);
        // The move is priced at the position the element holds after eElementPos, so this has to
        // follow that call. Type 0 moves free of charge.
        if (e.ElType != 0) PayMoveMana(f.eCitadelX, f.eCitadelY, e.X, e.Y, f.eMana);
        TraceEvent(trace, "defend slot " + std::to_string(slot) + " against " + std::to_string(T));
    }

    // Help is called only when the weighted attack exceeds the guards: with a factor of 1.5 and SA
    // of 300, guards totalling 400 Life call for help (450 > 400), and guards totalling 450 do
    // not.
    if (static_cast<Single>(b.Factor * SA) > SD) {
        for (int i = 1; i <= f.eElementCount; ++i) {
            const ElementRecord& e = f.eElements[i];
            if (e.Dead || e.MeleeTarget != 0 || e.RangedTarget != 0) continue;
            std::optional<MapPoint> p =
                ReactionPoint(f, b, ElementSizeOf(f, e.ElType), i, kComputerSide);
            if (!p) break; // no room beside the building: nobody is called in
            // Another slot gets its own newly drawn point, so a later element may succeed where
            // this one was too expensive.
            if (!AffordableForComputer(f, *p)) continue;
            MoveElementTo(f, kComputerSide, i, *p);
            TraceEvent(trace, "call in slot " + std::to_string(i) + "@" + std::to_string(p->x) +
                                  "," + std::to_string(p->y));
            break;
        }
    }

    // Stays true when the computer has no elements at all, which leads to a deployment. An element
    // just called in had its attacks cleared, so it counts as idle and prevents a deployment in
    // the same reaction.
    bool allBusy = true;
    for (int i = 1; i <= f.eElementCount; ++i)
        if (f.eElements[i].MeleeTarget == 0 && f.eElements[i].RangedTarget == 0) allBusy = false;
    if (allBusy) {
        // The new element has no slot yet, so 0, 0 leaves no mover out of the blocking test.
        std::optional<MapPoint> p = ReactionPoint(f, b, WaterSize(f), 0, 0);
        if (p && AffordableForComputer(f, *p))
            DeployNewElement(f, p->x, p->y, GoodElement(f, 1, 2, 1), trace);
    }
}

bool IsRanged(const ElementRecord& e) {
    return e.AttackKind == AttackStyle::Ranged;
}

bool Idle(const ElementRecord& e) {
    return e.MeleeTarget == 0 && e.RangedTarget == 0;
}

bool InRangeOf(const ElementRecord& shooter, const ElementRecord& target) {
    // Measures between top-left corners and rounds first, so with a range of 300 a distance of
    // 300.4 still counts as within range.
    return Nearest(Distance(shooter.X, shooter.Y, target.X, target.Y)) <= shooter.Range;
}

// A ranged computer element strikes back at player element `p`, first getting in range.
void ComputerShootsBack(Form1& f, int e, int p) {
    ElementRecord& shooter = f.eElements[e];
    const ElementRecord& target = f.oElements[p];
    if (!InRangeOf(shooter, target)) AiGetInRange(f, e, target.X, target.Y, kComputerSide);
    // The range is tested again because the approach may not have brought the shooter close
    // enough; in that case no target is set and no shot is paid for.
    if (!InRangeOf(shooter, target)) return;
    ClearAttacks(f, e, kComputerSide);
    shooter.RangedTarget = static_cast<Integer>(p);
    // The projectile starts 50 units right of and below the shooter's corner, so it is set after
    // any move made to get in range.
    shooter.ProjX = static_cast<Integer>(shooter.X + 50);
    shooter.ProjY = static_cast<Integer>(shooter.Y + 50);
    f.eMana -= 100;
}

// Expects the caller to have checked the range; the player's element is never moved to get a shot.
void PlayerShootsBack(Form1& f, int p, int e) {
    ElementRecord& shooter = f.oElements[p];
    ClearAttacks(f, p, kPlayerSide);
    shooter.RangedTarget = static_cast<Integer>(e);
    shooter.ProjX = static_cast<Integer>(shooter.X + 50);
    shooter.ProjY = static_cast<Integer>(shooter.Y + 50);
    f.oMana -= 100;
}

} // namespace

void AiSetUpDefence(Form1& f, OpponentTrace* trace) {
    // Counted before the limit is tested: calls 1 to 25 do the work, and the 26th resets the
    // counter and declares the defence ready whatever strength was reached.
    f.eSetUpPasses = static_cast<Integer>(f.eSetUpPasses + 1);
    if (f.eSetUpPasses > kMaxSetUpPasses) {
        f.eSetUpPasses = 0;
        f.eDefenceReady = true;
        TraceEvent(trace, "set-up over");
        return;
    }

    // Without a zone, W and S both stay 0, so the strength test below passes and the stone index
    // can still move on.
    std::optional<Rect> zone;
    long W = 0;
    if (!f.eCitadelGuarded) {
        zone = GuardZone(f, CitadelMapCentre(f, kComputerSide), f.eCitadelDefenceFactor);
        W = WantedStrength(f, f.eCitadelDefenceFactor);
    } else if (!f.eStonesGuarded && f.eGuardStone <= f.ManastoneCount &&
               f.Manastones[f.eGuardStone].Owner == kComputerSide) {
        const ManastoneRecord& m = f.Manastones[f.eGuardStone];
        zone = GuardZone(f, StoneMapCentre(f, f.eGuardStone), m.DefenceFactor);
        W = WantedStrength(f, m.DefenceFactor);
    }

    std::optional<MapPoint> p;
    long S = 0;
    if (zone) {
        p = FreeRandomPoint(f, *zone, WaterSize(f), 0, 0);
        // Leaves the stone index where it is, so the next pass tries the same place again, though
        // this pass has been counted.
        if (!p) return;
        // Measured before the deployment, so a new element counts only from a later pass.
        S = StrengthInZone(f, kComputerSide, *zone);
        if (AffordableForComputer(f, *p)) {
            // The choice turns on half the wanted strength: with W of 600, S of 250 takes the
            // first call and S of 300 the second. Dividing by 2.0 keeps the fraction for odd
            // values.
            Integer type = W / 2.0 > S ? GoodElement(f, 1, 2, 1) : GoodElement(f, 2, 1, 2);
            DeployNewElement(f, p->x, p->y, type, trace);
        }
    }

    if (S >= W) {
        if (f.ManastoneCount == 0) f.eDefenceReady = true;
        if (!f.eStonesGuarded && f.eGuardStone >= f.ManastoneCount) f.eStonesGuarded = true;
        f.eCitadelGuarded = true;
    }

    // On to the next computer stone; never past the slot after the last one.
    if (f.eGuardStone <= f.ManastoneCount) f.eGuardStone = static_cast<Integer>(f.eGuardStone + 1);
    // The bound is tested first, so the owner is never read for an index above the stone count.
    while (f.eGuardStone <= f.ManastoneCount && f.Manastones[f.eGuardStone].Owner != kComputerSide)
        f.eGuardStone = static_cast<Integer>(f.eGuardStone + 1);

    if (f.eCitadelGuarded && f.eStonesGuarded) {
        f.eSetUpPasses = 0;
        f.eDefenceReady = true;
    }
}

void AiReactToCitadelAttack(Form1& f, OpponentTrace* trace) {
    TraceEvent(trace, "citadel attacked");
    React(f, CitadelBuilding(f), true, trace);
}

void AiReactToBuildingAttack(Form1& f, int BuildingNum, OpponentTrace* trace) {
    TraceEvent(trace, "stone " + std::to_string(BuildingNum) + " attacked");
    React(f, StoneBuilding(f, BuildingNum), false, trace);
}

// Each attacker's shot is handled before its melee attack. Once an enemy has been given a target
// it is no longer idle, so later attackers in the loop do not change it.
void AiCheckifAttacked(Form1& f) {
    for (int p = 1; p <= kMaxElements; ++p) {
        const ElementRecord& own = f.oElements[p];
        if (own.Dead) continue;
        if (own.RangedTarget != 0) {
            int e = own.RangedTarget;
            ElementRecord& enemy = f.eElements[e];
            if (!enemy.Dead && Idle(enemy)) {
                if (IsRanged(enemy)) {
                    ComputerShootsBack(f, e, p);
                } else if (AffordableForComputer(f, {own.X + kPricePointOffset, own.Y})) {
                    ClearAttacks(f, e, kComputerSide);
                    enemy.MeleeTarget = static_cast<Integer>(p);
                    eElementPos(f, e, p);
                    f.eMana -= 200;
                    if (enemy.ElType != 0)
                        PayMoveMana(f.eCitadelX, f.eCitadelY, enemy.X, enemy.Y, f.eMana);
                }
            }
        }
        if (own.MeleeTarget != 0) {
            int e = own.MeleeTarget;
            ElementRecord& enemy = f.eElements[e];
            if (!enemy.Dead && Idle(enemy)) {
                if (IsRanged(enemy)) {
                    ComputerShootsBack(f, e, p);
                } else {
                    // Here the attacker is already adjacent, so there is no walk to price and only
                    // the 200 is charged.
                    ClearAttacks(f, e, kComputerSide);
                    enemy.MeleeTarget = static_cast<Integer>(p);
                    f.eMana -= 200;
                }
            }
        }
    }
}

// Mirrors the computer's pass with two differences: KeepTarget holds an element back, and a ranged
// element that is out of range does nothing instead of approaching.
void PlayerCheckifAttacked(Form1& f) {
    for (int e = 1; e <= kMaxElements; ++e) {
        const ElementRecord& enemy = f.eElements[e];
        if (enemy.Dead) continue;
        // Shot at: a ranged element fires back from where it stands, a melee one walks over.
        if (int p = enemy.RangedTarget; p != 0) {
            ElementRecord& own = f.oElements[p];
            if (!own.Dead && Idle(own) && !own.KeepTarget) {
                if (IsRanged(own)) {
                    if (InRangeOf(own, enemy)) PlayerShootsBack(f, p, e);
                } else if (AffordableFor(f, kPlayerSide, {enemy.X + kPricePointOffset, enemy.Y})) {
                    // The target is set before oElementsPos places the element, and the move is
                    // paid last from the resulting position.
                    ClearAttacks(f, p, kPlayerSide);
                    own.MeleeTarget = static_cast<Integer>(e);
                    oElementsPos(f, p, e);
                    f.oMana -= 200;
                    if (own.ElType != 0)
                        PayMoveMana(f.oCitadelX, f.oCitadelY, own.X, own.Y, f.oMana);
                }
            }
        }
        // Struck in melee: the attacker stands beside it already.
        if (int p = enemy.MeleeTarget; p != 0) {
            ElementRecord& own = f.oElements[p];
            if (!own.Dead && Idle(own) && !own.KeepTarget) {
                if (IsRanged(own)) {
                    if (InRangeOf(own, enemy)) PlayerShootsBack(f, p, e);
                } else {
                    ClearAttacks(f, p, kPlayerSide);
                    own.MeleeTarget = static_cast<Integer>(e);
                    f.oMana -= 200;
                }
            }
        }
    }
}

} // namespace zelk

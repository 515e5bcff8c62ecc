#include "opponent/attack.h"

#include "battle/destruction.h"
#include "battle/geometry.h"
#include "battle/movement.h"
#include "opponent/opponent_rules.h"
#include "world/text_values.h"

#include <string>

namespace zelk {

namespace {

constexpr int kScanHalfWidth = 450;
constexpr Single kRangedOrderCost = 100;
constexpr Single kMeleeOrderCost = 200;

// The square of half-width 450 around an element's centre, not pulled in from the edges.
Rect ScanBox(const Form1& f, const ElementRecord& e) {
    MapPoint c = ElementMapCentre(f, e);
    return Rect{c.x - kScanHalfWidth, c.y - kScanHalfWidth, c.x + kScanHalfWidth,
                c.y + kScanHalfWidth};
}

bool WithinRange(const ElementRecord& e, int x, int y) {
    return Nearest(Distance(e.X, e.Y, static_cast<Integer>(x), static_cast<Integer>(y))) <= e.Range;
}

bool HasElementTarget(const ElementRecord& e) {
    return e.MeleeTarget != 0 || e.RangedTarget != 0;
}
bool HasStoneOrElementTarget(const ElementRecord& e) {
    return HasElementTarget(e) || e.MeleeStone != 0 || e.RangedStone != 0;
}
bool HasAnyTarget(const ElementRecord& e) {
    return HasStoneOrElementTarget(e) || e.MeleeCitadel || e.RangedCitadel;
}

// Opens a ranged attack for a side: any earlier target dropped, the projectile at the
// shooter, the order paid.
void StartRanged(Form1& f, int side, int slot) {
    f.BattleJoined = true;
    ClearAttacks(f, slot, side);
    ElementRecord& e = Element(f, side, slot);
    e.ProjX = static_cast<Integer>(e.X + 50);
    e.ProjY = static_cast<Integer>(e.Y + 50);
}

void PayComputer(Form1& f, Single amount) {
    f.eMana -= amount;
}

void PayComputerWalk(Form1& f, const ElementRecord& e) {
    PayMoveMana(f.eCitadelX, f.eCitadelY, e.X, e.Y, f.eMana);
}

// Gives computer element `slot` the target at (tx, ty) when it can: a shot when it is ranged
// and in range (100 mana), or a melee attack when the price point beside the target is
// affordable (the walk, then 200 mana and the walk's distance). `setTarget(e, ranged)` sets
// the target field, `walk()` brings the attacker next to the target.
template <typename SetTarget, typename Walk>
bool TryAttack(Form1& f, int slot, int tx, int ty, SetTarget setTarget, Walk walk) {
    ElementRecord& e = f.eElements[slot];
    if (e.AttackKind == AttackStyle::Ranged && WithinRange(e, tx, ty)) {
        StartRanged(f, kComputerSide, slot);
        setTarget(e, true);
        PayComputer(f, kRangedOrderCost);
        return true;
    }
    if (e.AttackKind == AttackStyle::Melee &&
        AffordableForComputer(f, {tx + kPricePointOffset, ty})) {
        f.BattleJoined = true;
        ClearAttacks(f, slot, kComputerSide);
        setTarget(e, false);
        walk();
        PayComputer(f, kMeleeOrderCost);
        PayComputerWalk(f, e);
        return true;
    }
    return false;
}

// The first rule that gives computer element `slot` a target; true when one did.
bool ScanForComputerElement(Form1& f, int slot) {
    ElementRecord& e = f.eElements[slot];
    Rect box = ScanBox(f, e);
    for (int p = 1; p <= f.oElementCount; ++p) {
        const ElementRecord& target = f.oElements[p];
        if (target.Dead || !InZone(box, target.X, target.Y) || HasElementTarget(e)) continue;
        const Integer t = static_cast<Integer>(p);
        if (TryAttack(
                f, slot, target.X, target.Y,
                [t](ElementRecord& a, bool ranged) {
                    (ranged ? a.RangedTarget : a.MeleeTarget) = t;
                },
                [&] { eElementPos(f, slot, p); }))
            return true;
    }
    for (int m = 1; m <= f.ManastoneCount; ++m) {
        const ManastoneRecord& stone = f.Manastones[m];
        if (stone.Owner != kPlayerSide || !InZone(box, stone.X, stone.Y) ||
            HasStoneOrElementTarget(e))
            continue;
        const Integer t = static_cast<Integer>(m);
        if (TryAttack(
                f, slot, stone.X, stone.Y,
                [t](ElementRecord& a, bool ranged) { (ranged ? a.RangedStone : a.MeleeStone) = t; },
                [&] { eBuildingPos(f, slot, m); }))
            return true;
    }
    if (InZone(box, f.oCitadelX, f.oCitadelY) && !HasAnyTarget(e))
        return TryAttack(
            f, slot, f.oCitadelX, f.oCitadelY,
            [](ElementRecord& a, bool ranged) {
                (ranged ? a.RangedCitadel : a.MeleeCitadel) = true;
            },
            [&] { eCitadelPos(f, slot); });
    return false;
}

void ScanForPlayerElement(Form1& f, int slot) {
    ElementRecord& p = f.oElements[slot];
    Rect box = ScanBox(f, p);
    for (int t = 1; t <= f.eElementCount; ++t) {
        const ElementRecord& target = f.eElements[t];
        if (target.Dead || !InZone(box, target.X, target.Y) || HasElementTarget(p) ||
            !WithinRange(p, target.X, target.Y))
            continue;
        StartRanged(f, kPlayerSide, slot);
        p.RangedTarget = static_cast<Integer>(t);
        f.oMana -= kRangedOrderCost;
        return;
    }
    for (int m = 1; m <= f.ManastoneCount; ++m) {
        const ManastoneRecord& stone = f.Manastones[m];
        if (stone.Owner != kComputerSide || !InZone(box, stone.X, stone.Y) ||
            HasStoneOrElementTarget(p) || !WithinRange(p, stone.X, stone.Y))
            continue;
        StartRanged(f, kPlayerSide, slot);
        p.RangedStone = static_cast<Integer>(m);
        f.oMana -= kRangedOrderCost;
        return;
    }
    if (InZone(box, f.eCitadelX, f.eCitadelY) && !HasAnyTarget(p) &&
        WithinRange(p, f.eCitadelX, f.eCitadelY)) {
        StartRanged(f, kPlayerSide, slot);
        p.RangedCitadel = true;
        f.oMana -= kRangedOrderCost;
    }
}

bool StandingPlayerStone(const Form1& f, int m) {
    return StoneStands(f, m) && f.Manastones[m].Owner == kPlayerSide;
}

// Ends the attack: the next gathering step picks a target afresh.
void EndAttack(Form1& f) {
    f.eAttacking = false;
    f.eTargetChosen = false;
    f.eSendStalls = 0;
}

} // namespace

void AiPickAttackTarget(Form1& f, OpponentTrace* trace) {
    f.eTargetKind = AttackTarget::None;
    f.eAttackStone = 0;
    // A target whose attack failed for want of room is passed over once.
    AttackTarget avoidKind = f.eAvoidTargetKind;
    int avoidStone = f.eAvoidTargetStone;
    f.eAvoidTargetKind = AttackTarget::None;
    f.eAvoidTargetStone = 0;

    int lowest = 0, other = 0;
    for (int m = 1; m <= f.ManastoneCount; ++m) {
        if (!StandingPlayerStone(f, m)) continue;
        if (lowest == 0)
            lowest = m;
        else if (other == 0)
            other = m;
    }
    int stones = CountStones(f, kPlayerSide);
    if (stones > 1) {
        f.eTargetKind = AttackTarget::Manastone;
        f.eAttackStone = static_cast<Integer>(lowest);
        if (avoidKind == AttackTarget::Manastone && avoidStone == lowest)
            f.eAttackStone = static_cast<Integer>(other);
    } else {
        f.eTargetKind = AttackTarget::Citadel;
        if (avoidKind == AttackTarget::Citadel && lowest != 0) {
            f.eTargetKind = AttackTarget::Manastone;
            f.eAttackStone = static_cast<Integer>(lowest);
        }
    }
    f.eTargetChosen = true;
    TraceEvent(trace, f.eTargetKind == AttackTarget::Citadel
                          ? std::string("target citadel")
                          : "target stone " + std::to_string(f.eAttackStone));
}

void AiAttackPlayer(Form1& f, OpponentTrace* trace) {
    int redraws = 0;
    bool anyMember = false, anyMoved = false, outOfRoom = false;
    for (Integer slot : f.eAttackForce) {
        if (slot == 0 || !Standing(f.eElements[slot])) continue;
        anyMember = true;
        ElementRecord& e = f.eElements[slot];
        Size size = ElementSizeOf(f, e.ElType);
        const Rect& zone = f.eTargetRect;
        const std::vector<Footprint> near =
            FootprintsMeetingPlacements(f, zone, size, slot, kComputerSide);
        MapPoint p = RandomPointIn(f, zone);
        while (MeetsAny(near, p.x, p.y, size.W, size.H)) {
            if (++redraws > 150) {
                outOfRoom = true;
                break;
            }
            p = RandomPointIn(f, zone);
        }
        if (outOfRoom) break;
        if (AffordableForComputer(f, p)) {
            MoveElementTo(f, kComputerSide, slot, p);
            anyMoved = true;
            TraceEvent(trace, "send slot " + std::to_string(slot) + "@" + std::to_string(p.x) +
                                  "," + std::to_string(p.y));
        }
    }
    if (!anyMember) {
        // Nobody is left to send: the attack is over.
        TraceEvent(trace, "force empty");
        EndAttack(f);
        return;
    }
    if (anyMoved) {
        // Members that found no room within the shared redraws are sent again next pass.
        f.eSendStalls = 0;
        if (!outOfRoom) EndAttack(f);
        return;
    }
    // Nobody moved: the zone is full (or out of reach); try again, but not for ever.
    f.eSendStalls = static_cast<Integer>(f.eSendStalls + 1);
    if (f.eSendStalls >= kSendStallLimit) {
        TraceEvent(trace, "attack given up");
        f.eAvoidTargetKind = f.eTargetKind;
        f.eAvoidTargetStone = f.eAttackStone;
        EndAttack(f);
    }
}

void AiAttackScan(Form1& f) {
    for (int slot = 1; slot <= f.eElementCount; ++slot)
        if (!f.eElements[slot].Dead) ScanForComputerElement(f, slot);
}

void PlayerAttackScan(Form1& f) {
    for (int slot = 1; slot <= f.oElementCount; ++slot) {
        const ElementRecord& p = f.oElements[slot];
        if (!p.Dead && p.AttackKind == AttackStyle::Ranged) ScanForPlayerElement(f, slot);
    }
}

} // namespace zelk

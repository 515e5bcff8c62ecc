/*
 * Carries out the player's move-or-attack order. The order is first checked against the map, the
 * mana left, the panel and what lies under the point; it then becomes an attack on an enemy
 * element or a move, and a building under the point is attacked after that. Attacks go through the
 * ordered elements one by one and split by each one's attack kind, while a group move scatters its
 * members around the point. Every step changes the one Form1 in place: positions, target fields,
 * mana and sound requests. Old targets are cleared before new ones are set, and a move is priced
 * from where the element ends up.
 */
#include "battle/orders.h"

#include "battle/destruction.h"
#include "battle/geometry.h"
#include "battle/movement.h"
#include "world/element_catalogue.h"
#include "world/error_cue.h"
#include "world/map_size.h"

namespace zelk {

namespace {

// The range test comes first, so slot 0 (none) or a stray number never indexes the table.
bool LivePlayerSlot(const Form1& f, int slot) {
    return slot >= 1 && slot <= kMaxElements && Standing(f.oElements[slot]);
}

enum class TargetKind { Element, Stone, Citadel };

// The stop and rewind of "element_rising.wav", so that this SndRising plays from the start.
void RequestRising(Form1& f, ElementRecord& e) {
    f.SndRisingRewind = 1;
    e.SndRising = 1;
}

// Where a ranged element aims: the enemy element's or stone's position, or the citadel's.
bool RangedTargetPoint(const Form1& f, TargetKind target, Long& x, Long& y) {
    switch (target) {
    case TargetKind::Element:
        if (f.eTargetElement < 0 || f.eTargetElement > kMaxElements) return false;
        x = f.eElements[f.eTargetElement].X;
        y = f.eElements[f.eTargetElement].Y;
        return true;
    case TargetKind::Stone:
        if (f.eTargetStone < 0 || f.eTargetStone > kMaxManastones) return false;
        x = f.Manastones[f.eTargetStone].X;
        y = f.Manastones[f.eTargetStone].Y;
        return true;
    case TargetKind::Citadel:
        x = f.eCitadelX;
        y = f.eCitadelY;
        return true;
    }
    return false;
}

void MeleeAttack(Form1& f, int slot, TargetKind target, const UnderPoint& under) {
    ElementRecord& e = f.oElements[slot];
    // Read before ClearAttacks, because IsIdle looks at the target fields of the previous order.
    e.KeepTarget = IsIdle(e) == 0;
    ClearAttacks(f, slot, kPlayerSide);
    switch (target) {
    case TargetKind::Element:
        oElementsPos(f, slot, under.EnemyElement);
        break;
    case TargetKind::Stone:
        oBuildingsPos(f, slot, under.Stone);
        break;
    case TargetKind::Citadel:
        oCitadelPos(f, slot);
        break;
    }
    f.BattleJoined = true;
    switch (target) {
    case TargetKind::Element:
        e.MeleeTarget = under.EnemyElement;
        break;
    case TargetKind::Stone:
        e.MeleeStone = under.Stone;
        break;
    case TargetKind::Citadel:
        e.MeleeCitadel = true;
        break;
    }
    // Paid after the walk, so the price follows the new position: 100 pixels from the citadel cost
    // 300, and with the surcharge 500.
    PayMoveMana(f, kPlayerSide, e.X, e.Y);
    f.oMana -= kMeleeAttackSurcharge;
}

void RangedAttack(Form1& f, int slot, TargetKind target, bool group) {
    ElementRecord& e = f.oElements[slot];
    Long tx = 0, ty = 0;
    if (!RangedTargetPoint(f, target, tx, ty)) return;
    // Range is compared with the rounded distance: at 300.4 pixels d is 300, so a range of 300
    // still reaches.
    Long d = static_cast<Long>(std::nearbyint(Distance(e.X, e.Y, tx, ty)));
    f.LastDistance = ClampInteger(d);
    if (e.Range < d) {
        AiGetInRange(f, slot, tx, ty, kPlayerSide);
        // Measured again because AiGetInRange may leave the element where it was. LastDistance
        // keeps the distance from before this move.
        d = static_cast<Long>(std::nearbyint(Distance(e.X, e.Y, tx, ty)));
    }
    const bool inRange = e.Range >= d;
    if (inRange) {
        e.SndRanged = 1;
        e.KeepTarget = IsIdle(e) == 0;
        ClearAttacks(f, slot, kPlayerSide);
        switch (target) {
        case TargetKind::Element:
            e.RangedTarget = f.eTargetElement;
            break;
        case TargetKind::Stone:
            e.RangedStone = f.eTargetStone;
            break;
        case TargetKind::Citadel:
            e.RangedCitadel = true;
            break;
        }
        // The sum is formed as a Long and only then clamped to what the Integer field holds.
        e.ProjX = ClampInteger(Long{e.X} + kProjectileOffset);
        e.ProjY = ClampInteger(Long{e.Y} + kProjectileOffset);
        f.BattleJoined = true;
    }
    // A single shooter pays the surcharge even if it stays out of range; a group member pays only
    // when it fires.
    if (!group || inRange) f.oMana -= kRangedAttackSurcharge;
}

void Attack(Form1& f, TargetKind target, const UnderPoint& under) {
    std::array<int, kGroupSize> slots{};
    const int n = OrderedElements(f, slots);
    if (n == 0) return;
    // Every attack order restarts the sound; a single ranged attack on an element does not
    // play it.
    ElementRecord& first = f.oElements[slots[0]];
    f.SndRisingRewind = 1;
    if (f.oGroupSelected || target != TargetKind::Element || first.AttackKind == AttackStyle::Melee)
        first.SndRising = 1;
    for (int k = 0; k < n; ++k) {
        const ElementRecord& e = f.oElements[slots[k]];
        if (e.AttackKind == AttackStyle::Melee) MeleeAttack(f, slots[k], target, under);
        if (e.AttackKind == AttackStyle::Ranged)
            RangedAttack(f, slots[k], target, f.oGroupSelected);
    }
}

// Makes the computer's melee attackers of a moved element drop it. Their ranged target goes too,
// but an element that has only a ranged target on the slot keeps it.
void ReleaseMeleeAttackersOf(Form1& f, int slot) {
    for (int i = 1; i <= kMaxElements; ++i) {
        ElementRecord& a = f.eElements[i];
        if (a.MeleeTarget != slot) continue;
        a.MeleeTarget = 0;
        a.RangedTarget = 0;
    }
}

void GroupMove(Form1& f, Long mx, Long my) {
    std::array<int, kGroupSize> slots{};
    const int n = OrderedElements(f, slots);
    if (n == 0) return;
    RequestRising(f, f.oElements[slots[0]]);
    // The square grows with the group: three members give s = 150, so it reaches 150 to each side
    // of the point before the edges pull it in.
    const Long s = (n * 100) / 2;
    const Rect square = PullInFromEdges(f, {mx - s, my - s, mx + s, my + s});
    // Counted over the whole group, not per member. When the redraws run out, members already
    // placed stay moved and paid for, and the rest keep their places and targets.
    int redraws = 0;
    for (int k = 0; k < n; ++k) {
        ElementRecord& e = f.oElements[slots[k]];
        const Size m = ElementSizeOf(f, e.ElType);
        // Gathered after the members before it have moved: they block like the rest.
        const std::vector<Footprint> near =
            FootprintsMeetingPlacements(f, square, m, slots[k], kPlayerSide);
        Long x = 0, y = 0;
        DrawPoint(f.Rng, square, x, y);
        while (MeetsAny(near, x, y, m.W, m.H)) {
            if (++redraws > kPlacementAttempts) return;
            DrawPoint(f.Rng, square, x, y);
        }
        PlaceSinking(e, x, y);
        ClearAttacks(f, slots[k], kPlayerSide);
        PayMoveMana(f, kPlayerSide, x, y);
    }
}

void Move(Form1& f, Long mx, Long my, const UnderPoint& under) {
    const int slot = f.oSelected;
    ElementRecord& e = f.oElements[slot];
    const Size m = ElementSizeOf(f, e.ElType);
    // Centres the element on the point: a width of 100 at mx = 500 gives x = 450.
    const Long x = mx - m.W / 2, y = my - m.H / 2;
    // Tested for the selected element before the group branch, so a blocked point stops a group
    // move as well.
    if (IsBlocked(f, x, y, m.W, m.H, slot, kPlayerSide)) {
        // With an enemy under the point the block is expected, and the caller goes on to the
        // attack, so no cue is raised.
        if (under.EnemyElement == 0 && !under.EnemyBuilding && !under.EnemyCitadel)
            SetUpError(f, ErrorCue::CantPlace);
        return;
    }
    if (f.oGroupSelected) {
        GroupMove(f, mx, my);
        return;
    }
    RequestRising(f, e);
    PlaceSinking(e, x, y);
    ClearAttacks(f, slot, kPlayerSide);
    ReleaseMeleeAttackersOf(f, slot);
    PayMoveMana(f, kPlayerSide, e.X, e.Y);
}

} // namespace

bool OnMap(Long x, Long y) {
    return x >= 0 && x < kMapSize && y >= 0 && y < kMapSize;
}

int OrderedElements(const Form1& f, std::array<int, kGroupSize>& slots) {
    int n = 0;
    if (!f.oGroupSelected) {
        if (LivePlayerSlot(f, f.oSelected)) slots[n++] = f.oSelected;
        return n;
    }
    // Group entries count from 1 while slots fills from 0 without gaps, so slots[0] is the first
    // living member.
    for (int k = 1; k <= kGroupSize; ++k)
        if (f.oGroup[k] != 0 && LivePlayerSlot(f, f.oGroup[k])) slots[n++] = f.oGroup[k];
    return n;
}

void intMoveAttackElement(Form1& f, const MoveAttackOrder& order) {
    const Long mx = order.X, my = order.Y;
    const UnderPoint& under = order.Under;
    if (!OnMap(mx, my)) return;
    const Single left = ManaAfterMove(f, kPlayerSide, mx, my);
    if (left < 0) SetUpError(f, ErrorCue::NoMana);
    // Exactly zero is refused too, but without a cue: 300 mana at distance 100 leaves 0. Attack
    // surcharges are not part of this test.
    if (!(left > 0)) return;
    if (order.OnPanel) return;
    const bool overOther = under.OwnElement != 0 && under.OwnElement != f.oSelected;
    if (overOther || under.OwnBuilding) SetUpError(f, ErrorCue::CantPlace);
    // A selected element that has fallen is no selection.
    if (overOther || under.OwnBuilding || !LivePlayerSlot(f, f.oSelected)) return;

    if (under.EnemyElement != 0)
        Attack(f, TargetKind::Element, under);
    else
        Move(f, mx, my, under);
    // EnemyBuilding is also set for the citadel, so the citadel is excluded here and attacked
    // below.
    if (under.EnemyBuilding && !under.EnemyCitadel) Attack(f, TargetKind::Stone, under);
    if (under.EnemyCitadel) Attack(f, TargetKind::Citadel, under);
    // Cleared only after the attacks, since ranged elements read their aim from it.
    if (!order.KeepAim) f.eTargetElement = 0;
}

} // namespace zelk

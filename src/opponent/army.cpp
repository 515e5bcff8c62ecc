#include "opponent/army.h"

#include "battle/mana.h"
#include "battle/movement.h"
#include "opponent/attack.h"
#include "opponent/opponent_rules.h"
#include "world/element_catalogue.h"
#include "world/map_size.h"
#include "world/text_values.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace zelk {

namespace {

// The base lists of types, by Tilt (1..3), Role (1..2) and Attack (1..2).
const std::vector<Integer>& BaseList(int tilt, int role, int attack) {
    static const std::array<std::array<std::array<std::vector<Integer>, 2>, 2>, 3> kLists = {{
        {{{{{kEarth, kWater}, {kFire, kWater}}}, {{{kWater, kFire}, {kFire, kWater}}}}},
        {{{{{kMetal, kLava}, {kIce, kLava, kMetal}}}, {{{kLava, kMetal}, {kIce, kLava}}}}},
        {{{{{kCreation, kMist}, {kQuake, kMist}}}, {{{kCreation, kMist}, {kSpirit, kMist}}}}},
    }};
    return kLists[tilt - 1][role - 1][attack - 1];
}

// A slot filled afresh carries nothing over from the element that held it in an earlier level:
// no shot in flight, no pending blow, no explosion.
void ResetCombatFlags(ElementRecord& e) {
    e.ProjectileSpent = false;
    e.MeleeBlow = false;
    e.RangedHit = false;
    e.Fighting = false;
    e.AttackFrame = 0;
    e.ExplKind = ExplosionKind::None;
    e.ExplFrame = 0;
    e.ExplTimer = 0;
}

std::string PointText(MapPoint p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

} // namespace

Integer GoodElement(const Form1& f, int Tilt, int Role, int Attack) {
    for (int step = 0; step < 3; ++step) {
        int tilt = (Tilt - 1 + step) % 3 + 1;
        for (Integer type : BaseList(tilt, Role, Attack)) {
            int k = FindInvIndx(f, type);
            if (k != 0 && f.eInvCount[k] > 0) return type;
        }
    }
    return 0;
}

int AttackStock(const Form1& f) {
    // Each type counted once, from the slot GoodElement would draw it from.
    int stock = 0;
    for (Integer type = 1; type <= kElementTypeCount; ++type) {
        bool onList = false;
        for (int attack : {1, 2})
            for (int tilt : {1, 2, 3})
                for (Integer t : BaseList(tilt, 2, attack))
                    onList = onList || t == type;
        int k = FindInvIndx(f, type);
        if (onList && k != 0) stock += std::max<int>(0, f.eInvCount[k]);
    }
    return stock;
}

int FindInvIndx(const Form1& f, int eElementNum) {
    for (int k = kInventorySlots - 1; k >= 0; --k)
        if (f.eInvType[k] == eElementNum) return k;
    return 0;
}

int oFindInvIndx(const Form1& f, int oElementNum) {
    for (int k = kInventorySlots - 1; k >= 0; --k)
        if (f.oInvType[k] == oElementNum) return k + (f.ElementScreenOn ? 1 : 0);
    return 0;
}

void DeployNewElement(Form1& f, int x, int y, int elnum, OpponentTrace* trace) {
    if (elnum == 0) return;
    int k = FindInvIndx(f, elnum);
    if (f.eInvCount[k] < 1) return;
    int slot = TakeElementSlot(f, kComputerSide);
    if (slot == 0) return; // all 30 slots are used: nothing changes
    ElementRecord& e = f.eElements[slot];
    ResetCombatFlags(e);
    e.AnimFrame = 1;
    e.AnimPhase = ElementPhase::Rising;
    FillFromCatalogue(e, elnum);
    e.X = static_cast<Integer>(x);
    e.Y = static_cast<Integer>(y);
    f.eInvCount[k] = static_cast<Integer>(f.eInvCount[k] - 1);
    PayMoveMana(f.eCitadelX, f.eCitadelY, e.X, e.Y, f.eMana);
    TraceEvent(trace, "deploy " + std::string(kElementCatalogue[elnum].Name) + "@" +
                          PointText({x, y}) + " slot " + std::to_string(slot));
}

void AiDeployNewManastone(Form1& f, OpponentTrace* trace) {
    if (f.eMana < 8000) return;
    Size stone = ManastoneSizeOf(f);
    Rect zone = ZoneAround(CitadelMapCentre(f, kComputerSide), 500, stone);
    std::optional<MapPoint> p = FreeRandomPoint(f, zone, stone, 0, 0);
    if (!p) return;
    int slot = TakeManastoneSlot(f);
    if (slot == 0) return; // all 100 slots are used
    ManastoneRecord& m = f.Manastones[slot];
    FillNewManastone(m, kComputerSide, static_cast<Integer>(p->x), static_cast<Integer>(p->y));
    m.DefenceFactor = 0.6f;
    f.eMana -= kManastonePrice;
    f.eManaLow = false;
    TraceEvent(trace, "stone@" + PointText(*p) + " slot " + std::to_string(slot));
}

void AiBuildAttackForce(Form1& f, OpponentTrace* trace) {
    // A target stone that fell while the force gathered leaves nothing to aim at.
    if (f.eTargetKind == AttackTarget::Manastone &&
        !(StoneStands(f, f.eAttackStone) && f.Manastones[f.eAttackStone].Owner == kPlayerSide))
        AiPickAttackTarget(f, trace);

    f.eAttackForce.assign(static_cast<size_t>(f.eElementCount) + 1, 0);

    Size water = WaterSize(f);
    if (f.eTargetKind == AttackTarget::Citadel) {
        int half = static_cast<int>(Nearest(f.eCitadelDefenceFactor * 500.0)) / 2;
        f.eTargetRect = ZoneAround(CitadelMapCentre(f, kPlayerSide), half, water);
    } else if (f.eTargetKind == AttackTarget::Manastone) {
        f.eTargetRect = ZoneAround(StoneMapCentre(f, f.eAttackStone), 150, water);
    }
    long R = static_cast<long>(Nearest(1.2 * StrengthInZone(f, kPlayerSide, f.eTargetRect)));

    if (!f.eStagingFound) {
        // Leftwards from the computer's citadel, held so that the area and a Water at its right
        // edge stay on the map; when nothing there is free, rightwards up to that limit.
        int limit = kMapSize - 500 - water.W;
        int start = std::min<int>(f.eCitadelX, limit);
        const std::vector<Footprint> near = FootprintsMeeting(f, 0, 1000, limit + 500, 300, 0, 0);
        auto tryArea = [&f, &near](int c) {
            f.eStagingRect = Rect{c, 1000, c + 500, 1300};
            f.eStagingFound = !MeetsAny(near, c, 1000, 500, 300);
            return f.eStagingFound;
        };
        bool found = false;
        for (int c = start; c >= 0 && !found; --c)
            found = tryArea(c);
        for (int c = start + 1; c <= limit && !found; ++c)
            found = tryArea(c);
        if (!found) f.eStagingRect = Rect{0, 1000, 500, 1300};
    }

    std::optional<MapPoint> p = FreeRandomPoint(f, f.eStagingRect, water, 0, 0);
    if (p) {
        if (AffordableForComputer(f, *p)) {
            long S0 = StrengthInZone(f, kComputerSide, f.eStagingRect);
            int attack = S0 < R / 2 ? 1 : 2;
            Integer type = GoodElement(f, 2, 2, attack);
            // A force that holds only types of the other list would wait for ever: it takes
            // from that list instead.
            if (type == 0) type = GoodElement(f, 2, 2, 3 - attack);
            if (type == 0) TraceEvent(trace, "waiting: no type to field");
            DeployNewElement(f, p->x, p->y, type, trace);
        } else {
            TraceEvent(trace, "waiting: the staging area is out of reach");
        }
    }

    f.eAttackForceCount = 0;
    long S = 0;
    for (int i = 1; i <= f.eElementCount; ++i) {
        const ElementRecord& e = f.eElements[i];
        if (!Standing(e) || !InZone(f.eStagingRect, e.X, e.Y)) continue;
        f.eAttackForce[f.eAttackForceCount] = static_cast<Integer>(i);
        f.eAttackForceCount = static_cast<Integer>(f.eAttackForceCount + 1);
        S += e.Life;
    }
    // A staging area without room for one more can grow the force no further: what stands
    // there goes as it is.
    // One taken by other things (the player's elements) is given up for another.
    bool full = !p && f.eAttackForceCount > 0;
    if (!p && !full) {
        TraceEvent(trace, f.eStagingFound ? "waiting: no room in the staging area"
                                          : "waiting: no staging area is free");
        f.eStagingFound = false;
    }
    if (S >= R || full) {
        TraceEvent(trace, std::string(full ? "force complete (area full) " : "force complete ") +
                              std::to_string(f.eAttackForceCount) + " strength " +
                              std::to_string(S) + " of " + std::to_string(R));
        f.eAttacking = true;
        f.eBuildingForce = false;
        f.eAttackForceCount = 0;
    }
}

} // namespace zelk

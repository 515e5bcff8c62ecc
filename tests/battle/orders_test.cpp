#include "battle/geometry.h"
#include "battle/movement.h"
#include "battle/orders.h"
#include "battle_fixture.h"

#include <gtest/gtest.h>
#include <string>

using namespace zelk;
using namespace zelk::test_support;

namespace {

// The player's citadel stands at (100, 1200); each test builds the order the interface would
// make of a click.
class Orders : public ::testing::Test {
  protected:
    std::unique_ptr<Form1> world = MakeBattleWorld();
    Form1& f = *world;
    MoveAttackOrder order;

    int Select(int slot) {
        f.oSelected = static_cast<Integer>(slot);
        f.SelectionActive = true;
        return slot;
    }
    void PointAt(Long x, Long y) {
        order.X = x;
        order.Y = y;
    }
    void PointAtEnemy(int slot) {
        order.Under.EnemyElement = f.eTargetElement = static_cast<Integer>(slot);
    }
    Single PriceAt(Long x, Long y) {
        return static_cast<Single>(3 * std::nearbyint(Distance(100, 1200, x, y)));
    }
};

TEST_F(Orders, SingleMoveCostsThreeManaPerPixelAndRisesAtThePointer) {
    int e = Select(AddElement(f, kPlayerSide, kFire, 200, 200));
    f.oMana = 5000;
    // The element (40 x 40) is centred on the pointer: its corner lands at (400, 800),
    // exactly 500 pixels from the citadel.
    PointAt(420, 820);
    intMoveAttackElement(f, order);
    const ElementRecord& m = f.oElements[e];
    EXPECT_EQ(m.X, 400);
    EXPECT_EQ(m.Y, 800);
    EXPECT_EQ(m.OldX, 200);
    EXPECT_EQ(m.OldY, 200);
    EXPECT_EQ(m.AnimFrame, 7);
    EXPECT_EQ(m.AnimPhase, ElementPhase::Sinking);
    EXPECT_EQ(m.SndRising, 1);
    EXPECT_EQ(f.SndRisingRewind, 1);
    EXPECT_FLOAT_EQ(f.oMana, 3500);
    // The same click again moves it in place (it does not block itself) and pays again.
    intMoveAttackElement(f, order);
    EXPECT_EQ(m.X, 400);
    EXPECT_EQ(m.OldX, 400);
    EXPECT_FLOAT_EQ(f.oMana, 2000);
}

TEST_F(Orders, MoveClearsTargetsKeepsFightingAndReleasesMeleeAttackers) {
    int e = Select(AddElement(f, kPlayerSide, kLava, 500, 500));
    int a = AddElement(f, kComputerSide, kLava, 540, 500);
    int b = AddElement(f, kComputerSide, kFire, 800, 500);
    f.oElements[e].MeleeTarget = a;
    f.oElements[e].Fighting = true;
    f.eElements[a].MeleeTarget = static_cast<Integer>(e);
    f.eElements[a].RangedTarget = 9;
    f.eElements[b].RangedTarget = static_cast<Integer>(e);
    PointAt(320, 920);
    intMoveAttackElement(f, order);
    EXPECT_EQ(f.oElements[e].X, 300);
    EXPECT_EQ(f.oElements[e].MeleeTarget, 0);
    EXPECT_TRUE(f.oElements[e].Fighting);
    EXPECT_EQ(f.eElements[a].MeleeTarget, 0);
    EXPECT_EQ(f.eElements[a].RangedTarget, 0);
    // A ranged attacker is not released by the move.
    EXPECT_EQ(f.eElements[b].RangedTarget, e);
}

TEST_F(Orders, RefusedOrders) {
    struct Case {
        const char* what;
        Single mana;
        Long x, y;
        bool panel, overOtherOwn, overOwnBuilding, deadSelected;
        ErrorCue cue;
        Single manaAfter;
    };
    // The point (420, 800) lies 500 pixels from the citadel once the element is centred, but
    // the price is taken at the pointer: 3 x nearest(distance to (420, 800)).
    const Single price = PriceAt(420, 800);
    const Case cases[] = {
        {"not enough mana", price - 1, 420, 800, false, false, false, false, ErrorCue::NoMana,
         price - 1},
        {"exactly enough mana ends without a cue", price, 420, 800, false, false, false, false,
         ErrorCue::None, price},
        {"on the visible panel", 90000, 420, 500, true, false, false, false, ErrorCue::None, 90000},
        {"another own element", 90000, 420, 800, false, true, false, false, ErrorCue::CantPlace,
         90000},
        {"an own building", 90000, 420, 800, false, false, true, false, ErrorCue::CantPlace, 90000},
        {"a selected element that fell", 90000, 420, 800, false, false, false, true, ErrorCue::None,
         90000},
    };
    for (const Case& c : cases) {
        *world = *MakeBattleWorld();
        Form1& g = *world;
        int e = AddElement(g, kPlayerSide, kFire, 200, 200);
        AddElement(g, kPlayerSide, kFire, 800, 200);
        g.oSelected = static_cast<Integer>(e);
        g.SelectionActive = true;
        g.oMana = c.mana;
        MoveAttackOrder o;
        o.X = c.x;
        o.Y = c.y;
        o.OnPanel = c.panel;
        o.Under.OwnElement = c.overOtherOwn ? 2 : 0;
        o.Under.OwnBuilding = c.overOwnBuilding;
        if (c.deadSelected) g.oElements[e].Dead = true;
        intMoveAttackElement(g, o);
        EXPECT_EQ(g.oElements[e].X, 200) << c.what;
        EXPECT_FLOAT_EQ(g.oMana, c.manaAfter) << c.what;
        EXPECT_EQ(g.ErrorShown, c.cue != ErrorCue::None) << c.what;
        if (c.cue != ErrorCue::None) {
            EXPECT_EQ(g.ErrorNum, c.cue) << c.what;
        }
    }
}

TEST_F(Orders, AnOccupiedDestinationGivesCueOneUnlessAnEnemyIsUnderThePointer) {
    int e = Select(AddElement(f, kPlayerSide, kFire, 200, 200));
    AddStone(f, kPlayerSide, 400, 780);
    PointAt(420, 800);
    const Single mana = f.oMana;
    intMoveAttackElement(f, order);
    EXPECT_EQ(f.oElements[e].X, 200);
    EXPECT_EQ(f.ErrorNum, ErrorCue::CantPlace);
    EXPECT_FLOAT_EQ(f.oMana, mana);
    f.ErrorShown = false;
    order.Under.EnemyBuilding = true; // an enemy stone there: no cue for the move
    f.Manastones[1].Owner = 2;
    f.eTargetStone = 0;
    order.Under.Stone = 0;
    f.oElements[e].AttackKind =
        AttackStyle::None; // neither melee nor ranged: only the move is tested
    intMoveAttackElement(f, order);
    EXPECT_FALSE(f.ErrorShown);
}

TEST_F(Orders, MeleeAttackWalksNextToTheTargetAndPaysTheSurcharge) {
    int e = Select(AddElement(f, kPlayerSide, kLava, 200, 200));
    // The walk ends at (target - 40, target - 38): put the target so that point lies 500
    // pixels from the citadel: (400, 800) + (40, 38).
    int t = AddElement(f, kComputerSide, kFire, 440, 838);
    f.oMana = 5000;
    PointAt(450, 850);
    PointAtEnemy(t);
    intMoveAttackElement(f, order);
    const ElementRecord& m = f.oElements[e];
    EXPECT_EQ(m.X, 400);
    EXPECT_EQ(m.Y, 800);
    EXPECT_EQ(m.MeleeTarget, t);
    EXPECT_TRUE(f.BattleJoined);
    EXPECT_FALSE(m.KeepTarget);
    EXPECT_EQ(m.SndRising, 1);
    EXPECT_FLOAT_EQ(f.oMana, 5000 - 1500 - 200);
    EXPECT_EQ(f.eTargetElement, 0);
    // Repeated (the button held), the busy element keeps its target.
    intMoveAttackElement(f, order);
    EXPECT_TRUE(m.KeepTarget);
    EXPECT_EQ(m.MeleeTarget, t);
}

TEST_F(Orders, TheSurchargeMayTakeManaBelowZero) {
    int e = Select(AddElement(f, kPlayerSide, kLava, 200, 200));
    int t = AddElement(f, kComputerSide, kFire, 440, 838);
    PointAt(450, 850);
    PointAtEnemy(t);
    // Enough for the price at the pointer, not for the walk's end plus the surcharge.
    f.oMana = PriceAt(450, 850) + 1;
    const Single expected = f.oMana - 1500 - 200;
    intMoveAttackElement(f, order);
    EXPECT_EQ(f.oElements[e].MeleeTarget, t);
    EXPECT_FLOAT_EQ(f.oMana, expected);
    EXPECT_LT(f.oMana, 0);
    // The next order is refused with the NoMana cue.
    f.ErrorShown = false;
    intMoveAttackElement(f, order);
    EXPECT_EQ(f.ErrorNum, ErrorCue::NoMana);
    EXPECT_FLOAT_EQ(f.oMana, expected);
}

TEST_F(Orders, MeleeTargetIsSetEvenWhenTheWalkFoundNoFreePoint) {
    int e = Select(AddElement(f, kPlayerSide, kLava, 200, 200));
    int t = AddElement(f, kComputerSide, kFire, 600, 600);
    for (Integer x = 500; x <= 700; x += 60) {
        AddStone(f, kComputerSide, x, 540);
        AddStone(f, kComputerSide, x, 640);
    }
    AddStone(f, kComputerSide, 540, 590);
    AddStone(f, kComputerSide, 640, 590);
    PointAt(610, 610);
    PointAtEnemy(t);
    const Single mana = f.oMana;
    intMoveAttackElement(f, order);
    EXPECT_EQ(f.ErrorNum, ErrorCue::CantPlace);
    EXPECT_EQ(f.oElements[e].X, 200);
    EXPECT_EQ(f.oElements[e].MeleeTarget, t);
    // Paid from where it still stands, plus the surcharge.
    EXPECT_FLOAT_EQ(f.oMana, mana - PriceAt(200, 200) - 200);
}

TEST_F(Orders, RangedAttackInRangeAimsWithoutMoving) {
    int e = Select(AddElement(f, kPlayerSide, kFire, 500, 500)); // range 400
    int t = AddElement(f, kComputerSide, kWater, 800, 500);
    f.oMana = 5000;
    PointAt(805, 505);
    PointAtEnemy(t);
    intMoveAttackElement(f, order);
    const ElementRecord& m = f.oElements[e];
    EXPECT_EQ(m.X, 500);
    EXPECT_EQ(m.RangedTarget, t);
    EXPECT_EQ(m.ProjX, 550);
    EXPECT_EQ(m.ProjY, 550);
    EXPECT_EQ(m.SndRanged, 1);
    EXPECT_EQ(m.SndRising, 0); // a single ranged attack on an element does not rise
    EXPECT_EQ(f.SndRisingRewind, 1);
    EXPECT_EQ(f.LastDistance, 300);
    EXPECT_TRUE(f.BattleJoined);
    EXPECT_FLOAT_EQ(f.oMana, 4900);
}

TEST_F(Orders, SingleRangedAttackOutOfReachCostsTheSurchargeAndSetsNoTarget) {
    int e = Select(AddElement(f, kPlayerSide, kFire, 300, 900));
    f.oElements[e].Range = 10; // every point within 10 of the target overlaps the target
    int t = AddElement(f, kComputerSide, kWater, 800, 600);
    f.oElements[e].MeleeStone = 4; // an earlier target stays
    f.oMana = 90000;
    PointAt(805, 605);
    PointAtEnemy(t);
    intMoveAttackElement(f, order);
    EXPECT_EQ(f.oElements[e].X, 300);
    EXPECT_EQ(f.oElements[e].RangedTarget, 0);
    EXPECT_EQ(f.oElements[e].MeleeStone, 4);
    EXPECT_FLOAT_EQ(f.oMana, 89900);
    EXPECT_FALSE(f.BattleJoined);
}

TEST_F(Orders, RightClickOverAnEnemyElementAndAnEnemyStoneGivesTwoPaidOrders) {
    int e = Select(AddElement(f, kPlayerSide, kFire, 500, 500));
    int t = AddElement(f, kComputerSide, kWater, 700, 500);
    int s = AddStone(f, kComputerSide, 690, 490);
    f.oMana = 5000;
    PointAt(705, 505);
    PointAtEnemy(t);
    order.Under.EnemyBuilding = true;
    order.Under.Stone = f.eTargetStone = static_cast<Integer>(s);
    intMoveAttackElement(f, order);
    // The stone order came second and replaced the element order; both were paid.
    EXPECT_EQ(f.oElements[e].RangedTarget, 0);
    EXPECT_EQ(f.oElements[e].RangedStone, s);
    EXPECT_FLOAT_EQ(f.oMana, 4800);
}

TEST_F(Orders, CitadelAttack) {
    int e = Select(AddElement(f, kPlayerSide, kMist, 900, 300)); // range 450
    order.Under.EnemyCitadel = order.Under.EnemyBuilding = true;
    PointAt(1300, 150);
    const Single mana = f.oMana;
    intMoveAttackElement(f, order);
    EXPECT_TRUE(f.oElements[e].RangedCitadel);
    EXPECT_EQ(f.oElements[e].SndRising, 1);
    EXPECT_FLOAT_EQ(f.oMana, mana - 100);
}

TEST_F(Orders, GroupMoveScattersLiveMembersAndSkipsFallenOnes) {
    int a = AddElement(f, kPlayerSide, kFire, 100, 100);
    int b = AddElement(f, kPlayerSide, kWater, 200, 100);
    int c = AddElement(f, kPlayerSide, kEarth, 300, 100);
    f.oElements[b].Dead = true;
    f.oElements[b].ElType = 0;
    f.oGroup[1] = static_cast<Integer>(a);
    f.oGroup[2] = static_cast<Integer>(b);
    f.oGroup[3] = static_cast<Integer>(c);
    f.oGroupSelected = true;
    Select(a);
    f.oMana = 90000;
    PointAt(700, 500);
    intMoveAttackElement(f, order);
    // Two live members: a square of 100 around the pointer.
    for (int slot : {a, c}) {
        const ElementRecord& m = f.oElements[slot];
        EXPECT_GE(m.X, 600);
        EXPECT_LE(m.X, 800);
        EXPECT_GE(m.Y, 400);
        EXPECT_LE(m.Y, 600);
        EXPECT_EQ(m.AnimPhase, ElementPhase::Sinking);
    }
    EXPECT_EQ(f.oElements[a].SndRising, 1);
    EXPECT_EQ(f.oElements[c].SndRising, 0);
    EXPECT_EQ(f.oElements[b].X, 200); // the fallen member is not moved
    const Single paid =
        PriceAt(f.oElements[a].X, f.oElements[a].Y) + PriceAt(f.oElements[c].X, f.oElements[c].Y);
    EXPECT_FLOAT_EQ(f.oMana, 90000 - paid);
}

TEST_F(Orders, GroupRangedAttackPaysOnlyForMembersInRange) {
    int near = AddElement(f, kPlayerSide, kFire, 500, 500);
    int far = AddElement(f, kPlayerSide, kIce, 100, 100);
    f.oElements[far].Range = 10; // cannot get into range: every point overlaps the target
    int t = AddElement(f, kComputerSide, kWater, 800, 500);
    f.oGroup[1] = static_cast<Integer>(near);
    f.oGroup[2] = static_cast<Integer>(far);
    f.oGroupSelected = true;
    Select(near);
    f.oMana = 90000;
    PointAt(805, 505);
    PointAtEnemy(t);
    intMoveAttackElement(f, order);
    EXPECT_EQ(f.oElements[near].RangedTarget, t);
    EXPECT_EQ(f.oElements[far].RangedTarget, 0);
    EXPECT_FLOAT_EQ(f.oMana, 89900);
    EXPECT_EQ(f.oElements[near].SndRising, 1); // a group attack rises its first entry
}

TEST_F(Orders, AnOrderOffTheMapDoesNothing) {
    int e = Select(AddElement(f, kPlayerSide, kFire, 200, 200));
    PointAt(1700, 1500); // under a loaded view that lies past the map
    const Single mana = f.oMana;
    intMoveAttackElement(f, order);
    EXPECT_EQ(f.oElements[e].X, 200);
    EXPECT_FLOAT_EQ(f.oMana, mana);
}

} // namespace

// A group order at every edge and corner of the map, with an element and a stone in its
// scatter square and a Water margin wider than a small square: no member ever lands on
// another element or a building.
TEST(GroupMoveAtTheEdges, NoMemberOverlapsAnotherElementOrABuilding) {
    struct Case {
        const char* where;
        Long x, y;
    };
    const Case cases[] = {
        {"west", 5, 750},        {"east", 1495, 750},        {"north", 750, 5},
        {"south", 750, 1495},    {"north-west", 5, 5},       {"north-east", 1495, 5},
        {"south-west", 5, 1495}, {"south-east", 1495, 1495},
    };
    for (const Case& c : cases) {
        // Members that were placed at this edge, over every group size and seed (a small
        // square in a corner may have no free point at all; a group that moves nobody is
        // no overlap either).
        int placed = 0;
        for (int members : {1, 4, 15})
            for (uint64_t seed = 1; seed <= 20; ++seed) {
                SCOPED_TRACE(std::string(c.where) + ", " + std::to_string(members) +
                             " members, seed " + std::to_string(seed));
                auto world = MakeBattleWorld();
                Form1& f = *world;
                f.ElementSize[kWater] = Rect{0, 0, 195, 150};
                f.Rng.Seed(seed);
                for (int k = 0; k < members; ++k) {
                    const int slot =
                        AddElement(f, kPlayerSide, kFire, static_cast<Integer>(400 + 50 * (k % 10)),
                                   static_cast<Integer>(600 + 50 * (k / 10)));
                    f.oGroup[k + 1] = static_cast<Integer>(slot);
                }
                const Long s = members * 100 / 2;
                const Rect square = PullInFromEdges(f, {c.x - s, c.y - s, c.x + s, c.y + s});
                ASSERT_LE(square.Left, square.Right);
                ASSERT_LE(square.Top, square.Bottom);
                AddElement(f, kComputerSide, kEarth,
                           static_cast<Integer>((square.Left + square.Right) / 2),
                           static_cast<Integer>((square.Top + square.Bottom) / 2));
                AddStone(f, kComputerSide, static_cast<Integer>(square.Left),
                         static_cast<Integer>(square.Top));
                f.oGroupSelected = true;
                f.oSelected = f.oGroup[1];
                f.SelectionActive = true;
                MoveAttackOrder order;
                order.X = c.x;
                order.Y = c.y;
                intMoveAttackElement(f, order);
                for (int k = 1; k <= members; ++k) {
                    const ElementRecord& m = f.oElements[f.oGroup[k]];
                    placed += m.AnimPhase == ElementPhase::Sinking;
                    EXPECT_EQ(
                        IsBlocked(f, m.X, m.Y, kElementW, kElementH, f.oGroup[k], kPlayerSide), 0)
                        << "member " << k << " at " << m.X << ", " << m.Y;
                }
            }
        EXPECT_GT(placed, 0) << c.where;
    }
}

#include "battle/geometry.h"
#include "battle/movement.h"
#include "battle_fixture.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

class Movement : public ::testing::Test {
  protected:
    std::unique_ptr<Form1> world = MakeBattleWorld();
    Form1& f = *world;
};

struct BlockCase {
    const char* what;
    Long x, y, w, h;
    int moverSlot, moverSide;
    int blocked;
};

TEST_F(Movement, IsBlockedTestsEveryFootprintWithExclusiveEdges) {
    AddElement(f, kPlayerSide, kFire, 500, 500);   // 500..540 x 500..540
    AddElement(f, kComputerSide, kFire, 700, 500); // 700..740
    AddStone(f, kPlayerSide, 500, 800);            // 500..560 x 800..850
    const BlockCase cases[] = {
        {"overlaps the player's element", 520, 520, 40, 40, 0, 0, 1},
        {"touches its right edge", 540, 500, 40, 40, 0, 0, 0},
        {"touches its bottom edge", 500, 540, 40, 40, 0, 0, 0},
        {"one pixel into it", 539, 539, 40, 40, 0, 0, 1},
        {"the mover itself is left out", 505, 505, 40, 40, 1, kPlayerSide, 0},
        {"the same slot of the other side is not the mover", 505, 505, 40, 40, 1, kComputerSide, 1},
        {"the computer's element", 710, 510, 10, 10, 0, 0, 1},
        {"the computer's element is left out for its own move", 710, 510, 10, 10, 1, kComputerSide,
         0},
        {"a manastone", 550, 840, 20, 20, 0, 0, 1},
        {"the player's citadel", 150, 1250, 10, 10, 0, 0, 1},
        {"the computer's citadel", 1390, 240, 10, 10, 0, 0, 1},
        {"just past the computer's citadel", 1400, 250, 10, 10, 0, 0, 0},
        {"open ground", 900, 900, 40, 40, 0, 0, 0},
        {"an empty rectangle never blocks", 520, 520, 0, 0, 0, 0, 0},
    };
    for (const BlockCase& c : cases)
        EXPECT_EQ(IsBlocked(f, c.x, c.y, c.w, c.h, c.moverSlot, c.moverSide), c.blocked) << c.what;
}

TEST_F(Movement, DeadElementsAndDestroyedStonesNeverBlock) {
    int e = AddElement(f, kPlayerSide, kFire, 500, 500);
    f.oElements[e].ElType = 0; // emptied in place
    int s = AddStone(f, kComputerSide, 800, 800);
    f.Manastones[s].X = f.Manastones[s].Y = kDestroyedStonePosition;
    EXPECT_EQ(IsBlocked(f, 500, 500, 40, 40, 0, 0), 0);
    EXPECT_EQ(IsBlocked(f, 800, 800, 40, 40, 0, 0), 0);
}

TEST_F(Movement, MovePriceIsThreeManaPerPixelFromTheOwnCitadel) {
    // 500 pixels from the player's citadel at (100, 1200): 3 x 500.
    f.oMana = 2000;
    EXPECT_FLOAT_EQ(ManaAfterMove(f, kPlayerSide, 400, 800), 500);
    PayMoveMana(f, kPlayerSide, 400, 800);
    EXPECT_FLOAT_EQ(f.oMana, 500);
    // The computer pays from its own citadel at (1200, 100).
    f.eMana = 100;
    PayMoveMana(f, kComputerSide, 1200, 103);
    EXPECT_FLOAT_EQ(f.eMana, 91);
    // The distance is taken to the nearest integer before it is priced.
    EXPECT_FLOAT_EQ(ManaAfterMove(0, 0, 1, 1, 10), 7);  // 1.414 -> 1
    EXPECT_FLOAT_EQ(ManaAfterMove(0, 0, 1, 2, 10), 4);  // 2.236 -> 2
    EXPECT_FLOAT_EQ(ManaAfterMove(0, 0, 2, 2, 10), 1);  // 2.828 -> 3
    EXPECT_FLOAT_EQ(ManaAfterMove(0, 0, 0, 0, -5), -5); // mana may be negative
}

TEST_F(Movement, IdleAndStandingStoneCounts) {
    ElementRecord e;
    EXPECT_EQ(IsIdle(e), 1);
    e.RangedCitadel = true;
    EXPECT_EQ(IsIdle(e), 0);
    e = ElementRecord{};
    e.MeleeStone = 3;
    EXPECT_EQ(IsIdle(e), 0);
    AddStone(f, kPlayerSide, 300, 300);
    AddStone(f, kComputerSide, 400, 300);
    int fallen = AddStone(f, kPlayerSide, 500, 300);
    f.Manastones[fallen].Standing = StonePresence::Absent;
    AddStone(f, kPlayerSide, 600, 300);
    EXPECT_EQ(CountStones(f, kPlayerSide), 2);
    EXPECT_EQ(CountStones(f, kComputerSide), 1);
}

TEST_F(Movement, WalkEndsAtTheLastFreePointOfTheRoundNextToTheTarget) {
    int mover = AddElement(f, kPlayerSide, kLava, 300, 300);
    int target = AddElement(f, kComputerSide, kWater, 600, 600); // 30 x 20
    ASSERT_TRUE(oElementsPos(f, mover, target));
    const ElementRecord& e = f.oElements[mover];
    // The round starts at (600 - 40, 600 - 40) and ends one step below it on the left side:
    // its last point is (560, 562).
    EXPECT_EQ(e.X, 560);
    EXPECT_EQ(e.Y, 562);
    EXPECT_EQ(e.AnimFrame, 7);
    EXPECT_EQ(e.AnimPhase, ElementPhase::Sinking);
    // It sinks from the point it held before the last placement.
    EXPECT_EQ(e.OldX, 560);
    EXPECT_EQ(e.OldY, 563);
    EXPECT_FALSE(f.ErrorShown);
}

TEST_F(Movement, AWalkNeverEndsWhollyOffTheMap) {
    // A target standing partly above the map's top edge, hemmed in on its right, below and
    // on its left: only the round's top row is free, and that row lies wholly above the map.
    int mover = AddElement(f, kComputerSide, kLava, 300, 300); // 40 x 40
    int target = AddElement(f, kPlayerSide, kLava, 600, -30);
    AddStone(f, kComputerSide, 640, -40); // the right side
    AddStone(f, kComputerSide, 560, 10);  // below
    AddStone(f, kComputerSide, 620, 10);
    AddStone(f, kComputerSide, 540, -40); // the left side
    EXPECT_FALSE(eElementPos(f, mover, target));
    EXPECT_EQ(f.eElements[mover].X, 300);
    EXPECT_EQ(f.eElements[mover].Y, 300);
}

TEST_F(Movement, WalkAroundABoxedInTargetGivesCueOneAndLeavesTheMover) {
    int mover = AddElement(f, kPlayerSide, kLava, 300, 300);
    int target = AddElement(f, kComputerSide, kFire, 600, 600);
    // Walls of stones on every side of the target.
    for (Integer x = 500; x <= 700; x += 60) {
        AddStone(f, kComputerSide, x, 540);
        AddStone(f, kComputerSide, x, 640);
    }
    AddStone(f, kComputerSide, 540, 590);
    AddStone(f, kComputerSide, 640, 590);
    EXPECT_FALSE(oElementsPos(f, mover, target));
    EXPECT_EQ(f.oElements[mover].X, 300);
    EXPECT_EQ(f.oElements[mover].Y, 300);
    EXPECT_TRUE(f.ErrorShown);
    EXPECT_EQ(f.ErrorNum, ErrorCue::CantPlace);
    EXPECT_EQ(f.SndCantMove, 1);
    // The computer's walks end silently.
    f.ErrorShown = false;
    int eMover = AddElement(f, kComputerSide, kLava, 1000, 1000);
    int own = AddElement(f, kPlayerSide, kFire, 1040, 1040);
    AddStone(f, kPlayerSide, 980, 980); // covers the start corner only
    EXPECT_TRUE(eElementPos(f, eMover, own));
    EXPECT_FALSE(f.ErrorShown);
}

TEST_F(Movement, WalkOfTwoEmptyBoxesTestsOnlyTheStartPoint) {
    // A Creation (an empty box) walking to another: the round would never end.
    int mover = AddElement(f, kComputerSide, kCreation, 300, 300);
    int target = AddElement(f, kPlayerSide, kCreation, 800, 800);
    EXPECT_TRUE(eElementPos(f, mover, target));
    EXPECT_EQ(f.eElements[mover].X, 800);
    EXPECT_EQ(f.eElements[mover].Y, 800);
}

TEST_F(Movement, ComputerWalkOfAnEmptyOrDeadMoverDoesNothing) {
    int mover = AddElement(f, kComputerSide, kLava, 300, 300);
    int target = AddElement(f, kPlayerSide, kFire, 600, 600);
    f.eElements[mover].Dead = true;
    EXPECT_FALSE(eElementPos(f, mover, target));
    EXPECT_EQ(f.eElements[mover].X, 300);
}

TEST_F(Movement, WalksToStonesAndCitadels) {
    int mover = AddElement(f, kPlayerSide, kLava, 300, 300);
    int stone = AddStone(f, kComputerSide, 700, 700);
    ASSERT_TRUE(oBuildingsPos(f, mover, stone));
    EXPECT_EQ(f.oElements[mover].X, 660);
    EXPECT_EQ(f.oElements[mover].Y, 662);
    ASSERT_TRUE(oCitadelPos(f, mover));
    EXPECT_EQ(f.oElements[mover].X, 1160);
    EXPECT_EQ(f.oElements[mover].Y, 62);
    int eMover = AddElement(f, kComputerSide, kLava, 900, 900);
    ASSERT_TRUE(eCitadelPos(f, eMover));
    EXPECT_EQ(f.eElements[eMover].X, 60);
    EXPECT_EQ(f.eElements[eMover].Y, 1162);
}

TEST_F(Movement, GetInRangeLandsInTheSquareAndPays) {
    int shooter = AddElement(f, kComputerSide, kFire, 1000, 300); // range 400
    f.eMana = 50000;
    AiGetInRange(f, shooter, 700, 700, kComputerSide);
    const ElementRecord& e = f.eElements[shooter];
    EXPECT_GE(e.X, 300);
    EXPECT_LE(e.X, 1100);
    EXPECT_GE(e.Y, 300);
    EXPECT_LE(e.Y, 1100);
    EXPECT_EQ(e.OldX, 1000);
    EXPECT_EQ(e.OldY, 300);
    EXPECT_EQ(e.AnimPhase, ElementPhase::Sinking);
    const double d = std::nearbyint(Distance(1200, 100, e.X, e.Y));
    EXPECT_FLOAT_EQ(f.eMana, static_cast<Single>(50000 - 3 * d));
}

TEST_F(Movement, GetInRangeGivesUpWithoutAFreePointOrEnoughMana) {
    int shooter = AddElement(f, kComputerSide, kFire, 1000, 300);
    f.eMana = 10; // no point of the square is affordable
    AiGetInRange(f, shooter, 700, 700, kComputerSide);
    EXPECT_EQ(f.eElements[shooter].X, 1000);
    EXPECT_FLOAT_EQ(f.eMana, 10);
    // Every point blocked: a citadel-sized world of stones is not needed; a zero range square
    // on top of a stone is enough.
    f.eMana = 50000;
    f.eElements[shooter].Range = 0;
    AddStone(f, kPlayerSide, 680, 680);
    AiGetInRange(f, shooter, 700, 700, kComputerSide);
    EXPECT_EQ(f.eElements[shooter].X, 1000);
    EXPECT_FLOAT_EQ(f.eMana, 50000);
}

TEST_F(Movement, RandomSquaresArePulledInFromTheEdges) {
    // Water is 30 x 20 in this world.
    EXPECT_EQ(PullInFromEdges(f, {100, 150, 400, 400}), (Rect{30, 20, 400, 400}));
    EXPECT_EQ(PullInFromEdges(f, {1000, 1000, 1400, 1350}), (Rect{1000, 1000, 1470, 1480}));
    EXPECT_EQ(PullInFromEdges(f, {200, 200, 1300, 1300}), (Rect{200, 200, 1300, 1300}));
    // A square narrower than the margin at the edge would be pulled past itself: it keeps
    // its points, never inverted.
    EXPECT_EQ(PullInFromEdges(f, {-40, -40, 10, 15}), (Rect{10, 15, 30, 20}));
    EXPECT_EQ(PullInFromEdges(f, {1490, 1495, 1540, 1545}), (Rect{1470, 1480, 1490, 1495}));
}

} // namespace

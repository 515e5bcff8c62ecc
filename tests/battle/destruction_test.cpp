/*
 * Checks how fallen elements and destroyed manastones leave play, each test on a fresh world built
 * in code. The sweep picks elements by their Life and empties them in place, keeping the fields
 * that later passes read. Targets are cleared separately from the Fighting flag, and a stone is
 * taken out by moving it off the map.
 */
#include "battle/destruction.h"
#include "battle/movement.h"
#include "battle_fixture.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

TEST(Destruction, TheSweepEmptiesFallenSlotsAndNeverCompactsTheTable) {
    auto world = MakeBattleWorld();
    Form1& f = *world;
    for (int i = 1; i <= 7; ++i)
        AddElement(f, kPlayerSide, kFire, static_cast<Integer>(100 * i), 300);
    // A Life of exactly 0 counts as fallen just as -12 does. Dead is not set here, so the sweep
    // has to derive it from Life.
    f.oElements[2].Life = 0;
    f.oElements[5].Life = -12;
    f.oElements[5].SndDestroyed = 1;
    f.oElements[5].OldX = 77;
    f.oElements[5].Selected = true;
    f.oElements[5].RangedStone = 3;
    DestroyStrayElements(f);
    EXPECT_EQ(f.oElementCount, 7);
    for (int slot : {2, 5}) {
        const ElementRecord& e = f.oElements[slot];
        EXPECT_EQ(e.ElType, 0);
        EXPECT_TRUE(e.Dead);
        EXPECT_LE(e.X, -500);
        EXPECT_LE(e.Y, -500);
        EXPECT_EQ(e.Defence, 0);
        EXPECT_EQ(e.MaxLife, 0);
        EXPECT_FALSE(e.Selected);
        EXPECT_EQ(IsIdle(e), 1);
    }
    // What the drawing and sound passes still need survives.
    EXPECT_EQ(f.oElements[5].SndDestroyed, 1);
    EXPECT_EQ(f.oElements[5].OldX, 77);
    EXPECT_EQ(f.oElements[4].ElType, kFire);
    EXPECT_FALSE(f.oElements[4].Dead);
    // The emptied slots 2 and 5 are not handed out here: the new element goes after the seventh,
    // so the numbers of the other slots keep their meaning.
    EXPECT_EQ(TakeElementSlot(f, kPlayerSide), 8);
}

TEST(Destruction, ClearAttacksLeavesFightingAndIgnoresSlotZero) {
    auto world = MakeBattleWorld();
    Form1& f = *world;
    int e = AddElement(f, kComputerSide, kLava, 100, 100);
    ElementRecord& r = f.eElements[e];
    r.Fighting = true;
    r.MeleeTarget = 1;
    r.RangedTarget = 2;
    r.MeleeStone = 3;
    r.RangedStone = 4;
    r.MeleeCitadel = r.RangedCitadel = true;
    ClearAttacks(f, e, kComputerSide);
    EXPECT_EQ(IsIdle(r), 1);
    EXPECT_TRUE(r.Fighting);
    // Copied by value, so a write to any compared field of slot 0, the number that stands for no
    // target, shows up below.
    const ElementRecord before = f.eElements[0];
    ClearAttacks(f, 0, kComputerSide);
    EXPECT_EQ(f.eElements[0], before);
}

TEST(Destruction, ADestroyedStoneIsMovedAwayAndNeverBlocks) {
    auto world = MakeBattleWorld();
    Form1& f = *world;
    int s = AddStone(f, kComputerSide, 500, 500);
    f.Manastones[s].Progress = 30;
    f.Manastones[s].DefenceFactor = 0.6f;
    f.eManaRate = 4.5f;
    DestroyManastone(f, s);
    const ManastoneRecord& st = f.Manastones[s];
    EXPECT_EQ(st.X, -1500);
    EXPECT_EQ(st.Y, -1500);
    EXPECT_EQ(st.Standing, StonePresence::Absent);
    EXPECT_EQ(st.Owner, 0);
    EXPECT_EQ(st.Life, 0);
    EXPECT_EQ(st.Progress, 0);
    EXPECT_FLOAT_EQ(st.DefenceFactor, 0.6f);
    EXPECT_FLOAT_EQ(f.eManaRate, 4.5f);
    // The box is the stone's former footprint, and mover 0 of side 0 leaves no element out of the
    // test.
    EXPECT_EQ(IsBlocked(f, 500, 500, 60, 50, 0, 0), 0);
}

} // namespace

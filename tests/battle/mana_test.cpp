/*
 * Checks the mana economy: what a side gains per frame, what a manastone costs to place, and how
 * finishing one raises its owner's rate. Placing a stone takes the mana at once and starts a
 * cool-down timer, while the rate rises only in the last frame of construction. The steps are
 * called directly, one call standing for one frame or one timer tick, so the loops count calls and
 * no real time passes.
 */
#include "battle/mana.h"
#include "battle_fixture.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

// The values in frames are those expected after successive steps, so the length of the list sets
// how many steps a case runs.
struct RegenCase {
    Single mana, cap, rate;
    std::vector<Single> frames;
};

// The fraction is dropped at each step and not carried over: at rate 1.5 the gain is 7.5, so 100
// goes to 107 and then to 114, where a carried half would give 115.
TEST(Regeneration, AddsTheWholePartOfFiveTimesTheRateUpToTheCap) {
    const RegenCase cases[] = {
        {100, 900, 1.5f, {107, 114, 121}}, {495, 500, 1.5f, {500, 500}},
        {-100, 900, 1.5f, {-93, -86}}, // rounded down, not toward zero
        {10, 900, 0.3f, {11, 12, 13}},     {899, 900, 1.5f, {900}},
        {-3, 900, 0.5f, {-1, 1}}, // -0.5 rounds down to -1
    };
    for (const RegenCase& c : cases) {
        Single mana = c.mana, cap = c.cap, rate = c.rate;
        for (Single expected : c.frames) {
            AdvanceCappedValue({mana, cap, rate});
            EXPECT_FLOAT_EQ(mana, expected) << c.mana << " at rate " << c.rate;
        }
    }
}

TEST(Regeneration, TheManaStepAdvancesBothSides) {
    auto world = MakeBattleWorld();
    Form1& f = *world;
    f.oMana = 100;
    f.oManaRate = 1.5f;
    f.eMana = 200;
    f.eManaRate = 3;
    ManaStep(f);
    EXPECT_FLOAT_EQ(f.oMana, 107);
    EXPECT_FLOAT_EQ(f.eMana, 215);
}

class Manastones : public ::testing::Test {
  protected:
    std::unique_ptr<Form1> world = MakeBattleWorld();
    Form1& f = *world;
    void SetUp() override {
        f.StonePending = true;
        f.oMana = 9000;
    }
};

TEST_F(Manastones, PlacingAStoneCostsEightThousandAndStartsTheCoolDown) {
    f.TimerClock = 1000;
    intPlaceNewManastone(f, 500, 400);
    ASSERT_EQ(f.ManastoneCount, 1);
    const ManastoneRecord& s = f.Manastones[1];
    EXPECT_EQ(s.X, 470); // centred: 60 x 50
    EXPECT_EQ(s.Y, 375);
    EXPECT_EQ(s.Life, 1);
    EXPECT_EQ(s.MaxLife, 500);
    EXPECT_EQ(s.Owner, 1);
    EXPECT_EQ(s.Standing, StonePresence::Standing);
    EXPECT_TRUE(s.Building);
    EXPECT_EQ(s.SndPlaced, 1);
    EXPECT_FLOAT_EQ(f.oMana, 1000);
    EXPECT_TRUE(f.oStonePlacing);
    EXPECT_FALSE(f.StonePending);
    EXPECT_TRUE(f.tmMStone.Enabled);
    // The clock stood at 1000 when the stone was placed, and the first tick is due one interval of
    // 700 ms later.
    EXPECT_EQ(f.tmMStone.NextDue, 1700u);
    // Four ticks of 700 ms (2.8 s) end the cool-down.
    for (int tick = 1; tick <= 3; ++tick) {
        tmMStone_Timer(f);
        EXPECT_TRUE(f.oStonePlacing) << tick;
    }
    tmMStone_Timer(f);
    EXPECT_FALSE(f.oStonePlacing);
    EXPECT_FALSE(f.tmMStone.Enabled);
    EXPECT_EQ(f.oStoneTicks, 0);
}

TEST_F(Manastones, RefusedPlacements) {
    struct Case {
        const char* what;
        Single mana;
        bool blocked;
        ErrorCue cue;
    };
    // The mana must exceed the price of 8000: 7999 gives a cue, 8000 fails silently, and 9000 gets
    // as far as the test for a free place.
    const Case cases[] = {
        {"not enough mana", 7999, false, ErrorCue::NoMana},
        {"exactly the price places nothing and says nothing", 8000, false, ErrorCue::None},
        {"an occupied place", 9000, true, ErrorCue::CantPlace},
    };
    for (const Case& c : cases) {
        *world = *MakeBattleWorld();
        // The assignment refills the object the fixture already holds, so the values from SetUp
        // are gone and have to be set again.
        Form1& g = *world;
        g.StonePending = true;
        g.oMana = c.mana;
        // The Fire covers 480..520 x 380..420, inside the 470..530 x 375..425 that the stone would
        // take.
        if (c.blocked) AddElement(g, kComputerSide, kFire, 480, 380);
        const int before = g.ManastoneCount;
        intPlaceNewManastone(g, 500, 400);
        EXPECT_EQ(g.ManastoneCount, before) << c.what;
        EXPECT_FLOAT_EQ(g.oMana, c.mana) << c.what;
        EXPECT_TRUE(g.StonePending) << c.what;
        EXPECT_EQ(g.ErrorShown, c.cue != ErrorCue::None) << c.what;
        if (c.cue != ErrorCue::None) {
            EXPECT_EQ(g.ErrorNum, c.cue) << c.what;
        }
    }
}

TEST_F(Manastones, AFullTableTakesNoStoneAndChargesNothing) {
    f.ManastoneCount = kMaxManastones;
    intPlaceNewManastone(f, 500, 400);
    EXPECT_EQ(f.ManastoneCount, kMaxManastones);
    EXPECT_FLOAT_EQ(f.oMana, 9000);
    EXPECT_FALSE(f.oStonePlacing);
    EXPECT_FALSE(f.tmMStone.Enabled);
}

TEST_F(Manastones, ConstructionTakesFourHundredFramesAndRaisesTheOwnersRate) {
    intPlaceNewManastone(f, 500, 400);
    int enemy = AddStone(f, kComputerSide, 900, 900, 1);
    f.Manastones[enemy].Building = true;
    f.oManaRate = 1;
    f.eManaRate = 1;
    for (int frame = 1; frame <= 399; ++frame)
        ConstructManastones(f);
    EXPECT_EQ(f.Manastones[1].Life, 498); // floor(399 x 1.25)
    EXPECT_TRUE(f.Manastones[1].Building);
    EXPECT_FLOAT_EQ(f.oManaRate, 1);
    ConstructManastones(f);
    EXPECT_EQ(f.Manastones[1].Life, 500);
    EXPECT_FALSE(f.Manastones[1].Building);
    EXPECT_EQ(f.Manastones[1].SndBuilt, 1);
    EXPECT_FLOAT_EQ(f.oManaRate, 2.5f);
    EXPECT_FLOAT_EQ(f.eManaRate, 2.5f);
    EXPECT_EQ(f.Manastones[enemy].SndBuilt, 0);
    // Complete stones are left alone; a destroyed one keeps its owner's rate.
    ConstructManastones(f);
    // The rate rose by 1.5 in the frame that finished the stone; adding it again on this call
    // would give 4.
    EXPECT_FLOAT_EQ(f.oManaRate, 2.5f);
}

TEST_F(Manastones, HitsOnAStoneUnderConstructionLeaveNoMark) {
    intPlaceNewManastone(f, 500, 400);
    ManastoneRecord& s = f.Manastones[1];
    for (int frame = 1; frame <= 8; ++frame)
        ConstructManastones(f);
    s.Life -= 5; // a blow between two frames
    ConstructManastones(f);
    // Life is worked out afresh from the progress, not added to: eight frames give 10, the blow
    // leaves 5, and the ninth frame gives 11, where adding one frame's share would give about 6.
    EXPECT_EQ(s.Life, 11); // floor(9 x 1.25)
}

TEST(KeepTarget, IdleElementsLoseItAfterConstruction) {
    auto world = MakeBattleWorld();
    Form1& f = *world;
    int idle = AddElement(f, kPlayerSide, kFire, 100, 100);
    int busy = AddElement(f, kPlayerSide, kFire, 200, 100);
    f.oElements[idle].KeepTarget = f.oElements[busy].KeepTarget = true;
    // A target number is enough to count as busy; nothing else sets this element apart from the
    // idle one.
    f.oElements[busy].RangedStone = 2;
    ResetIdleKeepTargets(f);
    EXPECT_FALSE(f.oElements[idle].KeepTarget);
    EXPECT_TRUE(f.oElements[busy].KeepTarget);
}

} // namespace

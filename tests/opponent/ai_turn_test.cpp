/*
 * Runs whole passes of Ai on a prepared battle world and checks what the computer did with its
 * mana, its stones and its attack force. State carried in the world between passes matters: a
 * shortage noted in one pass is acted on in the next. The last test hands Ai a trace and turns it
 * into a line of text.
 */
#include "battle_fixture.h"
#include "opponent/ai_turn.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

using test_support::AddElement;
using test_support::MakeBattleWorld;

TEST(AiTest, WithoutManaTheComputerDoesNothingButThePlayerStillReacts) {
    auto f = MakeBattleWorld();
    f->eMana = 0;
    f->eInvType[1] = kLava;
    f->eInvCount[1] = 5;
    int p = AddElement(*f, kPlayerSide, kFire, 500, 500);
    int e = AddElement(*f, kComputerSide, kEarth, 700, 500);
    // A full copy, so the computer's element table can be compared as a whole after the pass.
    Form1 before = *f;
    Ai(*f);
    EXPECT_EQ(f->oElements[p].RangedTarget, e);
    EXPECT_TRUE(f->eElements == before.eElements);
    EXPECT_EQ(f->eMana, 0);
    EXPECT_EQ(f->eSetUpPasses, 0);
    EXPECT_EQ(f->ManastoneCount, 0);
}

TEST(AiTest, ShortOfManaItPlacesAStoneOnTheNextPass) {
    auto f = MakeBattleWorld();
    f->eManaCap = 40000; // a quarter: 10000
    f->eMana = 9000;
    Ai(*f);
    EXPECT_TRUE(f->eManaLow);
    EXPECT_EQ(f->ManastoneCount, 0);
    // The stone costs 8000, leaving 1000. Placing it clears eManaLow, and the same pass raises it
    // again because 1000 is below 10000.
    Ai(*f);
    EXPECT_EQ(f->ManastoneCount, 1);
    EXPECT_EQ(f->eMana, 1000);
    EXPECT_TRUE(f->eManaLow) << "still below the quarter";
}

TEST(AiTest, ACompleteForceIsSentOnlyAboveSixThousand) {
    // The limit itself does not send. Both amounts are below a quarter of the 100000 cap, so a
    // shortage does not hold the force back.
    for (auto [mana, sent] : {std::pair{6000.0f, false}, std::pair{6000.5f, true}}) {
        auto f = MakeBattleWorld();
        f->eDefenceReady = true;
        f->eAttacking = true;
        f->eAttackForce = {0, 0};
        int e = AddElement(*f, kComputerSide, kLava, 900, 1100);
        // The force lists slot numbers in eElements, with 0 for an unused place.
        f->eAttackForce[0] = static_cast<Integer>(e);
        f->eTargetRect = Rect{400, 600, 700, 900};
        f->eTargetChosen = true;
        f->eMana = mana;
        f->eManaCap = 100000;
        Ai(*f);
        // A sent element first sinks, so its phase shows whether the order was given.
        EXPECT_EQ(f->eElements[e].AnimPhase == ElementPhase::Sinking, sent) << "mana " << mana;
    }
}

TEST(AiTest, TraceLineNamesThePhaseAndWhatThePassDid) {
    auto f = MakeBattleWorld();
    f->eInvType[1] = kWater;
    f->eInvCount[1] = 3;
    f->eCitadelDefenceFactor = 0.5f;
    f->eDefenceStrength = 200;
    f->eGuardStone = 1;
    // Two player's elements far from the opponent's citadel, one of them fallen.
    f->oElementCount = 2;
    for (int i : {1, 2}) {
        f->oElements[i].ElType = kEarth;
        f->oElements[i].X = 100 + 200 * i;
        f->oElements[i].Y = 1000;
    }
    // Still counted in oElementCount, so the trace has to leave out the fallen by this flag.
    f->oElements[2].Dead = true;
    OpponentTrace trace;
    Ai(*f, &trace);
    std::string line = TraceLine(*f, trace);
    EXPECT_NE(line.find("setup mana "), std::string::npos) << line;
    EXPECT_NE(line.find(" alive 1 1 joined no | deploy Water@"), std::string::npos) << line;
}

} // namespace
} // namespace zelk

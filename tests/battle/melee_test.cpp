/*
 * Checks what a melee blow does, with the attack passes called directly: CalcAttacks for elements,
 * CalcBAttacks for stones and CalcCAttacks for citadels. A test sets a target and the MeleeBlow
 * flag by hand in place of the attack animation, then runs one pass, which uses the flag up. The
 * damage is the attacker's Life, and an element loses Defence before Life. When a target falls,
 * the pass also releases the attackers aimed at it. Evasion is set to 0 or 99 where the outcome
 * must not depend on the random roll.
 */
#include "battle/combat.h"
#include "battle/destruction.h"
#include "battle_fixture.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

class Melee : public ::testing::Test {
  protected:
    std::unique_ptr<Form1> world = MakeBattleWorld();
    Form1& f = *world;

    // One blow is pending for the element when the pass runs.
    void Blow(int side, int slot) {
        // The flag has to be raised before each pass because the pass clears it, whether the blow
        // lands or is evaded.
        f.Elements(side)[slot].MeleeBlow = true;
        CalcAttacks(f);
    }
};

TEST_F(Melee, LavaBreaksWaterDefenceInNineBlowsAndKillsWithTheTenth) {
    int lava = AddElement(f, kPlayerSide, kLava, 500, 500);     // Life 50
    int water = AddElement(f, kComputerSide, kWater, 540, 500); // Defence 420, Life 23
    f.eElements[water].Evasion = 0;
    f.oElements[lava].MeleeTarget = static_cast<Integer>(water);
    // With no blow pending, this pass just opens the fight: it sets Fighting and starts the
    // animation at frame 1, and no damage is done yet.
    CalcAttacks(f);
    EXPECT_TRUE(f.oElements[lava].Fighting);
    EXPECT_EQ(f.oElements[lava].AttackFrame, 1);
    for (int blow = 1; blow <= 8; ++blow) {
        Blow(kPlayerSide, lava);
        EXPECT_EQ(f.eElements[water].Defence, 420 - 50 * blow) << blow;
    }
    Blow(kPlayerSide, lava); // 20 left: broken, the excess is lost
    EXPECT_EQ(f.eElements[water].Defence, 0);
    EXPECT_EQ(f.eElements[water].Life, 23);
    EXPECT_FALSE(f.eElements[water].Dead);
    Blow(kPlayerSide, lava);
    const ElementRecord& w = f.eElements[water];
    // Life is not held at 0: 23 - 50 leaves -27.
    EXPECT_EQ(w.Life, -27);
    EXPECT_TRUE(w.Dead);
    EXPECT_FALSE(w.Fighting);
    EXPECT_EQ(w.SndDestroyed, 1);
    EXPECT_EQ(w.AnimFrame, 7);
    EXPECT_EQ(w.AnimPhase, ElementPhase::Sinking);
    EXPECT_EQ(w.OldX, 540);
    // The killer is released in the same pass that felled its target, so it does not start another
    // frame aimed at a dead element.
    EXPECT_EQ(f.oElements[lava].MeleeTarget, 0);
    EXPECT_FALSE(f.oElements[lava].Fighting);
    // The sweep empties it in the same frame.
    DestroyStrayElements(f);
    EXPECT_EQ(f.eElements[water].ElType, 0);
    EXPECT_LT(f.eElements[water].X, -500);
}

TEST_F(Melee, EvasionDecidesEveryBlow) {
    struct Case {
        Integer evasion;
        ExplosionKind kind;
    };
    // The roll runs from 1 to 99, so an Evasion of 99 evades every roll and 0 evades none; both
    // cases are certain whatever the generator gives.
    for (Case c : {Case{99, ExplosionKind::Evaded}, Case{0, ExplosionKind::BlowHit}}) {
        *world = *MakeBattleWorld();
        Form1& g = *world;
        int a = AddElement(g, kPlayerSide, kEarth, 500, 500);
        int t = AddElement(g, kComputerSide, kMetal, 540, 500);
        g.eElements[t].Evasion = c.evasion;
        g.oElements[a].MeleeTarget = static_cast<Integer>(t);
        for (int blow = 0; blow < 10; ++blow) {
            g.oElements[a].MeleeBlow = true;
            CalcAttacks(g);
            EXPECT_FALSE(g.oElements[a].MeleeBlow);
            EXPECT_EQ(g.oElements[a].ExplKind, c.kind);
            EXPECT_GE(g.EvadeRoll, 1);
            EXPECT_LE(g.EvadeRoll, 99);
        }
        // The Earth strikes with 32, so ten landed blows take the Metal from 500 to 180, which is
        // still short of breaking its Defence.
        const int landed = c.kind == ExplosionKind::BlowHit ? 10 : 0;
        EXPECT_EQ(g.eElements[t].Defence, 500 - 32 * landed) << c.evasion;
    }
}

TEST_F(Melee, BlowPositionsAndTheComputersHitOffset) {
    int a = AddElement(f, kPlayerSide, kLava, 500, 500); // 40 x 40
    int t = AddElement(f, kComputerSide, kMetal, 600, 700);
    f.eElements[t].Evasion = 0;
    f.oElements[a].MeleeTarget = static_cast<Integer>(t);
    Blow(kPlayerSide, a);
    const ElementRecord& e = f.oElements[a];
    // The explosion is placed from the target's corner less half of the Lava's 40 pixels, plus a
    // fixed offset: x = 677, y = 772.
    EXPECT_EQ(e.ExplX, 600 - 20 + 97);
    EXPECT_EQ(e.ExplY, 700 - 20 + 92);
    // The pass only begins the explosion; advancing it belongs to the later drawing, so the frame
    // is still 0 here.
    EXPECT_EQ(e.ExplFrame, 0);
    EXPECT_EQ(e.ExplTimer, 115);
    f.eElements[t].MeleeTarget = static_cast<Integer>(a);
    f.oElements[a].Evasion = 0;
    // The Lava's own flag was used up by the blow before, so only the Metal strikes in this pass.
    Blow(kComputerSide, t);
    EXPECT_EQ(f.eElements[t].ExplX, 500 - 20 + 92);
    EXPECT_EQ(f.eElements[t].ExplY, 500 - 20 + 92);
    f.oElements[a].Evasion = 99;
    Blow(kComputerSide, t);
    EXPECT_EQ(f.eElements[t].ExplKind, ExplosionKind::Evaded);
    // The computer's horizontal offset depends on the outcome: 92 for a hit, which gives 572
    // above, and 97 for an evaded blow, which gives 577. The player's hit uses 97 as well.
    EXPECT_EQ(f.eElements[t].ExplX, 500 - 20 + 97);
}

TEST_F(Melee, ABlowReachesLifeWhenLifeIsAlreadyBelowZero) {
    int a = AddElement(f, kPlayerSide, kFire, 500, 500); // Life 15
    int t = AddElement(f, kComputerSide, kEarth, 540, 500);
    f.eElements[t].Evasion = 0;
    f.eElements[t].Life = -3; // from a file; Defence still 500
    f.oElements[a].MeleeTarget = static_cast<Integer>(t);
    Blow(kPlayerSide, a);
    // A Life below zero lets the blow past the Defence: -3 - 15 = -18, with the 500 points of
    // Defence untouched.
    EXPECT_EQ(f.eElements[t].Life, -18);
    EXPECT_EQ(f.eElements[t].Defence, 500);
    EXPECT_TRUE(f.eElements[t].Dead);
}

TEST_F(Melee, StrengthsFromAFileNeverWrapTheSixteenBitFields) {
    int a = AddElement(f, kPlayerSide, kLava, 500, 500);
    int t = AddElement(f, kComputerSide, kEarth, 540, 500);
    f.eElements[t].Evasion = 0;
    f.eElements[t].Defence = 0;
    f.eElements[t].Life = -32760; // a damaged save
    f.oElements[a].MeleeTarget = static_cast<Integer>(t);
    Blow(kPlayerSide, a);
    // -32760 - 50 would be -32810, below the 16-bit range. Wrapped, it would turn into a large
    // positive Life and the element would survive.
    EXPECT_EQ(f.eElements[t].Life, -32768);
    EXPECT_TRUE(f.eElements[t].Dead);
    int s = AddStone(f, kComputerSide, 800, 800, -32767);
    int b = AddElement(f, kPlayerSide, kLava, 740, 800);
    f.oElements[b].MeleeStone = static_cast<Integer>(s);
    // Dead is not set, so the element still strikes in spite of its negative Life.
    f.oElements[b].Life = -30000; // a negative strength heals: held at the top, never wrapped
    f.Manastones[s].Life = 30000;
    f.oElements[b].MeleeBlow = true;
    CalcBAttacks(f);
    // 30000 less a strength of -30000 is 60000, which is held at the 16-bit maximum.
    EXPECT_EQ(f.Manastones[s].Life, 32767);
}

TEST_F(Melee, ThePlayersElementOfASlotStrikesFirst) {
    int a = AddElement(f, kPlayerSide, kLava, 500, 500);
    int t = AddElement(f, kComputerSide, kWater, 540, 500);
    f.eElements[t].Defence = 0;
    f.eElements[t].Evasion = 0;
    // With no chance of evading, a blow struck back would surely cost the Lava 23 of its Defence,
    // so an untouched 700 proves the order.
    f.oElements[a].Evasion = 0;
    f.oElements[a].MeleeTarget = static_cast<Integer>(t);
    f.eElements[t].MeleeTarget = static_cast<Integer>(a);
    f.oElements[a].MeleeBlow = f.eElements[t].MeleeBlow = true;
    CalcAttacks(f);
    EXPECT_TRUE(f.eElements[t].Dead);
    EXPECT_EQ(f.oElements[a].Defence, 700); // the fallen Water did not strike back
    EXPECT_EQ(f.eElements[t].MeleeTarget, 0);
}

TEST_F(Melee, AFallReleasesOnlyTheAttackersOfThatTarget) {
    int t = AddElement(f, kComputerSide, kWater, 540, 500);
    int other = AddElement(f, kComputerSide, kWater, 800, 500);
    int a = AddElement(f, kPlayerSide, kLava, 500, 500);
    int b = AddElement(f, kPlayerSide, kFire, 300, 500);
    int c = AddElement(f, kPlayerSide, kLava, 760, 500);
    f.eElements[t].Defence = 0;
    f.eElements[t].Evasion = 0;
    f.oElements[a].MeleeTarget = static_cast<Integer>(t);
    // A ranged attacker of the same target, which strikes no blow itself, must be released along
    // with the one that kills.
    f.oElements[b].RangedTarget = static_cast<Integer>(t);
    f.oElements[c].MeleeTarget = static_cast<Integer>(other);
    for (int s : {a, b, c})
        f.oElements[s].Fighting = true;
    Blow(kPlayerSide, a);
    EXPECT_EQ(f.oElements[b].RangedTarget, 0);
    EXPECT_FALSE(f.oElements[b].Fighting);
    EXPECT_EQ(f.oElements[c].MeleeTarget, other);
    EXPECT_TRUE(f.oElements[c].Fighting);
}

TEST_F(Melee, TheSelectedElementsFallDropsTheSelectionExceptDuringAMinimapDrag) {
    for (bool dragging : {false, true}) {
        *world = *MakeBattleWorld();
        // The old world is overwritten in place, so nothing of the first round, above all the
        // dropped selection, reaches the second.
        Form1& g = *world;
        int own = AddElement(g, kPlayerSide, kFire, 540, 500);
        int e = AddElement(g, kComputerSide, kLava, 500, 500);
        g.oElements[own].Defence = 0;
        g.oElements[own].Evasion = 0;
        g.oSelected = static_cast<Integer>(own);
        g.SelectionActive = true;
        g.MiniMapDrag = dragging;
        g.eElements[e].MeleeTarget = static_cast<Integer>(own);
        g.eElements[e].MeleeBlow = true;
        CalcAttacks(g);
        EXPECT_TRUE(g.oElements[own].Dead);
        // During a drag the selection still names the fallen element, so code that follows
        // oSelected may meet a dead one.
        EXPECT_EQ(g.oSelected, dragging ? own : 0);
        EXPECT_EQ(g.SelectionActive, dragging);
    }
}

TEST_F(Melee, StoneFallsToTheFirstBlowAfterItsLifeIsBelowOne) {
    int a = AddElement(f, kPlayerSide, kFire, 500, 500); // Life 15
    int s = AddStone(f, kComputerSide, 540, 500, 10);
    f.oElements[a].MeleeStone = static_cast<Integer>(s);
    f.oElements[a].MeleeBlow = true;
    CalcBAttacks(f);
    // The fall is decided on the Life found before the blow: 10 counts as standing, so this blow
    // only lowers it to -5 and the next one brings the stone down.
    EXPECT_EQ(f.Manastones[s].Life, -5);
    EXPECT_EQ(f.Manastones[s].Standing, StonePresence::Standing);
    // For a stone nothing is taken off for the attacker's size: the explosion sits at its corner
    // plus (94, 92).
    EXPECT_EQ(f.oElements[a].ExplX, 540 + 94);
    EXPECT_EQ(f.oElements[a].ExplY, 500 + 92);
    EXPECT_EQ(f.oElements[a].ExplKind, ExplosionKind::BlowHit);
    f.oElements[a].MeleeBlow = true;
    CalcBAttacks(f);
    const ManastoneRecord& st = f.Manastones[s];
    EXPECT_EQ(st.Standing, StonePresence::Absent);
    EXPECT_EQ(st.Owner, 0);
    EXPECT_EQ(st.X, -1500);
    EXPECT_EQ(st.SndDestroyed, 1);
    EXPECT_EQ(f.ManastonesDestroyed, 1);
    EXPECT_EQ(f.oElements[a].MeleeStone, 0);
}

TEST_F(Melee, TwoBlowsInOneFrameDestroyAStoneAndCountItOnce) {
    int a = AddElement(f, kPlayerSide, kLava, 500, 500);
    int b = AddElement(f, kPlayerSide, kLava, 600, 500);
    int s = AddStone(f, kComputerSide, 540, 500, 10);
    // Construction gives no protection: the stone falls by the same rule as a finished one.
    f.Manastones[s].Building = true; // still under construction
    for (int e : {a, b}) {
        f.oElements[e].MeleeStone = static_cast<Integer>(s);
        f.oElements[e].Fighting = true;
        f.oElements[e].MeleeBlow = true;
    }
    CalcBAttacks(f);
    EXPECT_EQ(f.Manastones[s].Standing, StonePresence::Absent);
    // One blow takes the Life from 10 to -40 and the other finds it below 1, so the fall happens
    // once although both flags were up.
    EXPECT_EQ(f.ManastonesDestroyed, 1);
    // The attacker whose blow did not bring the stone down is released as well.
    EXPECT_EQ(f.oElements[a].MeleeStone, 0);
    EXPECT_FALSE(f.oElements[a].Fighting);
}

TEST_F(Melee, AComputerElementDestroyingAStoneIsNotCounted) {
    int a = AddElement(f, kComputerSide, kLava, 500, 500);
    // A Life of 0 is already below 1, so a single blow is enough.
    int s = AddStone(f, kPlayerSide, 540, 500, 0);
    f.eElements[a].MeleeStone = static_cast<Integer>(s);
    f.eElements[a].MeleeBlow = true;
    CalcBAttacks(f);
    EXPECT_EQ(f.Manastones[s].Standing, StonePresence::Absent);
    // Both the sound request and the count are kept for stones that the player destroys.
    EXPECT_EQ(f.Manastones[s].SndDestroyed, 0);
    EXPECT_EQ(f.ManastonesDestroyed, 0);
}

TEST_F(Melee, CitadelFallsToTheFirstBlowAfterItsLifeReachesZero) {
    int a = AddElement(f, kPlayerSide, kLava, 1100, 100);
    int b = AddElement(f, kPlayerSide, kFire, 1100, 200);
    f.eCitadelLife = 50;
    f.oElements[a].MeleeCitadel = true;
    f.oElements[b].RangedCitadel = true;
    f.oElements[a].MeleeBlow = true;
    CalcCAttacks(f);
    // 50 - 50 leaves exactly 0 and the citadel still stands, because the fall is decided on the
    // Life before the blow.
    EXPECT_EQ(f.eCitadelLife, 0);
    EXPECT_EQ(f.CitadelDestroyed, FallenCitadel::None);
    EXPECT_EQ(f.oElements[a].ExplX, 1200 + 117);
    EXPECT_EQ(f.oElements[a].ExplY, 100 + 112);
    f.oElements[a].MeleeBlow = true;
    CalcCAttacks(f);
    EXPECT_EQ(f.CitadelDestroyed, FallenCitadel::Computer);
    EXPECT_FALSE(f.oElements[a].MeleeCitadel);
    // The Fire never struck, yet the fall clears its ranged target too.
    EXPECT_FALSE(f.oElements[b].RangedCitadel);
    // The computer's fall of the player's citadel.
    int e = AddElement(f, kComputerSide, kLava, 300, 1200);
    // Already below zero, so the first blow brings the citadel down.
    f.oCitadelLife = -1;
    f.eElements[e].MeleeCitadel = true;
    f.eElements[e].MeleeBlow = true;
    CalcCAttacks(f);
    // The result of the earlier fall is overwritten, so the field names the last citadel to fall.
    EXPECT_EQ(f.CitadelDestroyed, FallenCitadel::Player);
}

TEST_F(Melee, DeadAttackersAndFallenTargetsDropTheirTargets) {
    int a = AddElement(f, kPlayerSide, kLava, 500, 500);
    int t = AddElement(f, kComputerSide, kWater, 540, 500);
    f.oElements[a].MeleeTarget = static_cast<Integer>(t);
    f.eElements[t].Dead = true;
    // No blow is pending: a dead target is dropped by the pass itself, without waiting for the
    // next blow.
    CalcAttacks(f);
    EXPECT_EQ(f.oElements[a].MeleeTarget, 0);
    EXPECT_FALSE(f.oElements[a].Fighting);
    f.oElements[a].Dead = true;
    // The targets are set after the attacker's death, so it is these two passes that must clear
    // them, each its own kind.
    f.oElements[a].MeleeStone = 1;
    f.oElements[a].MeleeCitadel = true;
    CalcBAttacks(f);
    CalcCAttacks(f);
    EXPECT_EQ(f.oElements[a].MeleeStone, 0);
    EXPECT_FALSE(f.oElements[a].MeleeCitadel);
    // A target slot beyond the table (a damaged save) is dropped, never read.
    int b = AddElement(f, kPlayerSide, kLava, 600, 600);
    f.oElements[b].MeleeTarget = 31;
    f.oElements[b].MeleeStone = 101;
    CalcAttacks(f);
    CalcBAttacks(f);
    // Dropping a target means writing 0, the same value as having none.
    EXPECT_EQ(f.oElements[b].MeleeTarget, 0);
    EXPECT_EQ(f.oElements[b].MeleeStone, 0);
}

} // namespace

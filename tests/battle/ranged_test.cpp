/*
 * Checks how landed shots change elements, manastones and the computer's citadel. A test puts
 * elements in a fresh battle world, points a shooter at its target by slot number, raises
 * RangedHit to stand for a shot that has arrived, and runs a combat pass. It then reads the
 * results from the same world: damage, deaths, cleared targets and the explosion left on the
 * shooter. Slot 0 means no target.
 */
#include "battle/combat.h"
#include "battle_fixture.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

class Ranged : public ::testing::Test {
  protected:
    // Must stay declared before f: members are initialised in declaration order, and f binds to
    // what this pointer owns.
    std::unique_ptr<Form1> world = MakeBattleWorld();
    Form1& f = *world;

    // The pass covers the whole world, not just this slot, so other elements that have targets are
    // processed too.
    void Hit(int side, int slot) {
        f.Elements(side)[slot].RangedHit = true;
        CalcRangedAttacks(f);
    }
};

TEST_F(Ranged, SpiritWearsDownMetalInTwentyShotsAndKillsWithTheTwentySecond) {
    int spirit = AddElement(f, kPlayerSide, kSpirit, 200, 500); // Life 25
    int metal = AddElement(f, kComputerSide, kMetal, 700, 500); // Defence 500, Life 30
    f.eElements[metal].Evasion = 0;
    f.oElements[spirit].RangedTarget = static_cast<Integer>(metal);
    // With no shot landed yet, this pass only has to bring the shooter into its attack: Fighting
    // set and AttackFrame at 1.
    CalcRangedAttacks(f);
    EXPECT_TRUE(f.oElements[spirit].Fighting);
    EXPECT_EQ(f.oElements[spirit].AttackFrame, 1);
    // 500 Defence over twenty shots is 25 a shot. Life must still be 30 afterwards, so Defence is
    // used up first; shot 21 leaves 30 - 25 = 5 and shot 22 kills.
    for (int shot = 1; shot <= 20; ++shot)
        Hit(kPlayerSide, spirit);
    EXPECT_EQ(f.eElements[metal].Defence, 0);
    EXPECT_EQ(f.eElements[metal].Life, 30);
    Hit(kPlayerSide, spirit);
    EXPECT_EQ(f.eElements[metal].Life, 5);
    EXPECT_FALSE(f.eElements[metal].Dead);
    Hit(kPlayerSide, spirit);
    EXPECT_TRUE(f.eElements[metal].Dead);
    EXPECT_EQ(f.eElements[metal].SndDestroyed, 1);
    EXPECT_EQ(f.oElements[spirit].RangedTarget, 0);
}

TEST_F(Ranged, AShotNeverReachesLifeWhileDefenceHolds) {
    int a = AddElement(f, kPlayerSide, kFire, 200, 500);
    int t = AddElement(f, kComputerSide, kEarth, 700, 500);
    f.eElements[t].Evasion = 0;
    // A Life already below zero shows that death is not judged while Defence remains: the shot may
    // lower only Defence, and the target must not be marked dead.
    f.eElements[t].Life = -3;
    f.oElements[a].RangedTarget = static_cast<Integer>(t);
    Hit(kPlayerSide, a);
    EXPECT_EQ(f.eElements[t].Life, -3);
    EXPECT_EQ(f.eElements[t].Defence, 485);
    EXPECT_FALSE(f.eElements[t].Dead);
}

TEST_F(Ranged, ExplosionsOfShotsAtElements) {
    int a = AddElement(f, kPlayerSide, kFire, 200, 500);
    int t = AddElement(f, kComputerSide, kWater, 700, 600); // 30 x 20
    f.eElements[t].Evasion = 0;
    f.oElements[a].RangedTarget = static_cast<Integer>(t);
    Hit(kPlayerSide, a);
    EXPECT_EQ(f.oElements[a].ExplKind, ExplosionKind::ShotHit);
    // A hit adds half the target's size and subtracts the fixed offset: 700 + 15 - 97 = 618 across
    // and 600 + 10 - 92 = 518 down.
    EXPECT_EQ(f.oElements[a].ExplX, 700 + 15 - 97);
    EXPECT_EQ(f.oElements[a].ExplY, 600 + 10 - 92);
    f.eElements[t].Evasion = 99;
    Hit(kPlayerSide, a);
    EXPECT_EQ(f.oElements[a].ExplKind, ExplosionKind::Evaded);
    // An evaded shot reverses both signs: 700 - 15 + 97 = 782 and 600 - 10 + 92 = 682.
    EXPECT_EQ(f.oElements[a].ExplX, 700 - 15 + 97);
    EXPECT_EQ(f.oElements[a].ExplY, 600 - 10 + 92);
    // The computer's shots are placed by the shooter's own size (Fire, 40 x 40).
    int s = AddElement(f, kComputerSide, kFire, 900, 900);
    f.eElements[s].RangedTarget = static_cast<Integer>(a);
    f.oElements[a].Evasion = 0;
    Hit(kComputerSide, s);
    EXPECT_EQ(f.eElements[s].ExplX, 200 + 20 - 97);
    EXPECT_EQ(f.eElements[s].ExplY, 500 + 20 - 92);
}

// The kill must clear melee as well as ranged targets, but only those naming the dead slot: b is
// released, while c keeps its other target and the computer's shooter keeps c.
TEST_F(Ranged, KillingWithAShotReleasesEveryAttackerOfThatTargetOnTheShootersSide) {
    int t = AddElement(f, kComputerSide, kWater, 700, 500);
    int other = AddElement(f, kComputerSide, kWater, 900, 500);
    int a = AddElement(f, kPlayerSide, kFire, 200, 500);
    int b = AddElement(f, kPlayerSide, kLava, 660, 500);
    int c = AddElement(f, kPlayerSide, kFire, 300, 500);
    int enemyShooter = AddElement(f, kComputerSide, kFire, 100, 100);
    f.eElements[t].Defence = 0;
    f.eElements[t].Life = 10;
    f.eElements[t].Evasion = 0;
    f.oElements[a].RangedTarget = static_cast<Integer>(t);
    f.oElements[b].MeleeTarget = static_cast<Integer>(t);
    f.oElements[c].RangedTarget = static_cast<Integer>(other);
    f.eElements[enemyShooter].RangedTarget = static_cast<Integer>(c);
    Hit(kPlayerSide, a);
    EXPECT_TRUE(f.eElements[t].Dead);
    EXPECT_EQ(f.oElements[b].MeleeTarget, 0);
    EXPECT_EQ(f.oElements[c].RangedTarget, other);
    EXPECT_EQ(f.eElements[enemyShooter].RangedTarget, c);
}

TEST_F(Ranged, ShotsAtStonesAndCitadels) {
    int a = AddElement(f, kPlayerSide, kSpirit, 200, 500); // Life 25
    int s = AddStone(f, kComputerSide, 700, 500, 20);
    f.oElements[a].RangedStone = static_cast<Integer>(s);
    // Hit runs only the pass for element targets, so here the flag is raised by hand before each
    // call of the stone or citadel pass.
    f.oElements[a].RangedHit = true;
    CalcBuildingRangedAttacks(f);
    EXPECT_TRUE(f.oElements[a].Fighting);
    // Life is not clamped at zero: 20 - 25 = -5. The test lands a second shot before it expects
    // the stone to be gone and the shooter's target cleared.
    EXPECT_EQ(f.Manastones[s].Life, -5);
    EXPECT_EQ(f.oElements[a].ExplX, 700);
    EXPECT_EQ(f.oElements[a].ExplY, 500);
    EXPECT_EQ(f.oElements[a].ExplKind, ExplosionKind::ShotHit);
    f.oElements[a].RangedHit = true;
    CalcBuildingRangedAttacks(f);
    EXPECT_EQ(f.Manastones[s].Standing, StonePresence::Absent);
    EXPECT_EQ(f.ManastonesDestroyed, 1);
    EXPECT_EQ(f.oElements[a].RangedStone, 0);

    f.oElements[a].RangedCitadel = true;
    f.eCitadelLife = 10;
    f.oElements[a].RangedHit = true;
    CalcCitadelRAttacks(f);
    EXPECT_EQ(f.eCitadelLife, -15);
    EXPECT_EQ(f.oElements[a].ExplX, 1200 + 50);
    EXPECT_EQ(f.oElements[a].ExplY, 100 + 50);
    f.oElements[a].RangedHit = true;
    CalcCitadelRAttacks(f);
    EXPECT_EQ(f.CitadelDestroyed, FallenCitadel::Computer);
    EXPECT_FALSE(f.oElements[a].RangedCitadel);
}

TEST_F(Ranged, RunCombatPassesKeepsTheirOrder) {
    // A melee element's blow kills a target in CalcAttacks before the shot of the same frame
    // is taken in CalcRangedAttacks: the shooter then finds its target dead and drops it.
    int t = AddElement(f, kComputerSide, kWater, 700, 500);
    int melee = AddElement(f, kPlayerSide, kLava, 660, 500);
    int shooter = AddElement(f, kPlayerSide, kFire, 200, 500);
    f.eElements[t].Defence = 0;
    f.eElements[t].Evasion = 0;
    f.oElements[melee].MeleeTarget = static_cast<Integer>(t);
    f.oElements[melee].MeleeBlow = true;
    f.oElements[shooter].RangedTarget = static_cast<Integer>(t);
    f.oElements[shooter].RangedHit = true;
    RunCombatPasses(f);
    EXPECT_TRUE(f.eElements[t].Dead);
    EXPECT_EQ(f.oElements[shooter].RangedTarget, 0);
    // This check settles the order: had the shot been taken first, it would have found a living
    // target and used up the flag.
    EXPECT_TRUE(f.oElements[shooter].RangedHit); // not consumed: the shot found no target
}

} // namespace

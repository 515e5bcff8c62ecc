#include "battle_fixture.h"
#include "opponent/ai_turn.h"
#include "opponent/army.h"
#include "opponent/attack.h"

#include <cmath>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using test_support::AddElement;
using test_support::MakeBattleWorld;

struct GoodElementCase {
    const char* name;
    int tilt, role, attack;
    std::vector<std::pair<Integer, Integer>> inventory; // slots 0, 1, ...
    Integer expected;
};

class GoodElementTest : public ::testing::TestWithParam<GoodElementCase> {};

TEST_P(GoodElementTest, TakesTheFirstHeldTypeOfThePreferenceList) {
    const GoodElementCase& c = GetParam();
    auto f = MakeBattleWorld();
    int k = 0;
    for (auto [type, count] : c.inventory) {
        f->eInvType[k] = type;
        f->eInvCount[k] = count;
        ++k;
    }
    EXPECT_EQ(GoodElement(*f, c.tilt, c.role, c.attack), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, GoodElementTest,
    ::testing::Values(
        GoodElementCase{"LavaFirst", 2, 2, 1, {{kNoElement, 0}, {kFire, 3}, {kLava, 1}}, kLava},
        // Lava only in slot 0 is never found; Metal in slot 3 is.
        GoodElementCase{"SlotZeroNeverChosen",
                        2,
                        2,
                        1,
                        {{kLava, 5}, {kFire, 0}, {kWater, 0}, {kMetal, 2}},
                        kMetal},
        // The next tilt's list follows: Creation and Mist after Lava and Metal, then Water.
        GoodElementCase{
            "NextTiltFollows", 2, 2, 1, {{kNoElement, 0}, {kFire, 1}, {kWater, 1}}, kWater},
        GoodElementCase{
            "EmptyCountSkipped", 2, 2, 2, {{kNoElement, 0}, {kIce, 0}, {kSpirit, 2}}, kSpirit},
        GoodElementCase{
            "WellHeldZone", 2, 1, 2, {{kNoElement, 0}, {kFire, 1}, {kQuake, 1}}, kQuake},
        GoodElementCase{"ThinZone", 1, 2, 1, {{kNoElement, 0}, {kMist, 1}, {kMetal, 1}}, kMetal},
        // Earth and Oblivion are on none of the lists the computer uses.
        GoodElementCase{"EarthNeverSummoned",
                        1,
                        2,
                        1,
                        {{kNoElement, 0}, {kEarth, 9}, {kOblivion, 9}},
                        kNoElement}),
    [](const auto& info) { return info.param.name; });

TEST(FindInvIndxTest, TakesTheHighestSlotAndThePlayerCountsFromOneOnTheElementScreen) {
    auto f = MakeBattleWorld();
    f->eInvType[2] = kLava;
    f->eInvType[5] = kLava;
    EXPECT_EQ(FindInvIndx(*f, kLava), 5);
    EXPECT_EQ(FindInvIndx(*f, kIce), 0);

    f->oInvType[2] = kIce;
    EXPECT_EQ(oFindInvIndx(*f, kIce), 2);
    f->ElementScreenOn = true;
    EXPECT_EQ(oFindInvIndx(*f, kIce), 3);
    EXPECT_EQ(oFindInvIndx(*f, kMist), 0);
}

TEST(DeployNewElementTest, DrawsFromTheHighestSlotAndPaysTheDistance) {
    auto f = MakeBattleWorld();
    f->eInvType[1] = kLava;
    f->eInvCount[1] = 2;
    f->eInvType[4] = kLava;
    f->eInvCount[4] = 1;
    f->eElements[1].ProjectileSpent = true; // left over from an earlier level
    f->eElements[1].MeleeBlow = true;
    // 300 right and 400 below the computer's citadel: distance 500, 1500 mana.
    DeployNewElement(*f, f->eCitadelX + 300, f->eCitadelY + 400, kLava);
    ASSERT_EQ(f->eElementCount, 1);
    const ElementRecord& e = f->eElements[1];
    EXPECT_EQ(e.ElType, kLava);
    EXPECT_EQ(e.AnimFrame, 1);
    EXPECT_EQ(e.AnimPhase, ElementPhase::Rising);
    EXPECT_EQ(e.Life, kElementCatalogue[kLava].Life);
    EXPECT_EQ(e.X, f->eCitadelX + 300);
    EXPECT_FALSE(e.ProjectileSpent);
    EXPECT_FALSE(e.MeleeBlow);
    EXPECT_EQ(f->eInvCount[4], 0);
    EXPECT_EQ(f->eInvCount[1], 2);
    EXPECT_EQ(f->eMana, 100000 - 1500);
}

TEST(DeployNewElementTest, AFullTableOrAnEmptySlotChangesNothing) {
    auto f = MakeBattleWorld();
    f->eInvType[1] = kFire;
    f->eInvCount[1] = 1;
    DeployNewElement(*f, 500, 500, kNoElement);
    DeployNewElement(*f, 500, 500, kIce); // not held
    EXPECT_EQ(f->eElementCount, 0);

    f->eElementCount = kMaxElements;
    Form1 before = *f;
    DeployNewElement(*f, 500, 500, kFire);
    EXPECT_TRUE(*f == before);
}

TEST(AiDeployNewManastoneTest, PlacesNearTheCitadelForEightThousand) {
    auto f = MakeBattleWorld();
    f->eMana = 7999;
    AiDeployNewManastone(*f);
    EXPECT_EQ(f->ManastoneCount, 0);

    f->eMana = 9000;
    f->eManaLow = true;
    AiDeployNewManastone(*f);
    ASSERT_EQ(f->ManastoneCount, 1);
    const ManastoneRecord& s = f->Manastones[1];
    EXPECT_EQ(s.Owner, kComputerSide);
    EXPECT_EQ(s.Life, 1);
    EXPECT_EQ(s.MaxLife, 500);
    EXPECT_TRUE(s.Building);
    EXPECT_FLOAT_EQ(s.DefenceFactor, 0.6f);
    EXPECT_EQ(f->eMana, 1000);
    EXPECT_FALSE(f->eManaLow);
    // Within the zone of half-size 500 around the citadel's centre (1300, 175).
    EXPECT_LE(std::abs(s.X - 1300), 500);
    EXPECT_LE(std::abs(s.Y - 175), 500);
}

TEST(AiDeployNewManastoneTest, AFullStoneTableSpendsNothing) {
    auto f = MakeBattleWorld();
    f->eMana = 9000;
    f->ManastoneCount = kMaxManastones;
    AiDeployNewManastone(*f);
    EXPECT_EQ(f->eMana, 9000);
    EXPECT_EQ(f->ManastoneCount, kMaxManastones);
}

// A world in which the computer gathers: set-up over, a target chosen, lots of mana.
std::unique_ptr<Form1> GatheringWorld() {
    auto f = MakeBattleWorld();
    f->eDefenceReady = true;
    f->eCitadelDefenceFactor = 1;
    f->eInvType[1] = kLava;
    f->eInvCount[1] = 10;
    f->eInvType[2] = kIce;
    f->eInvCount[2] = 10;
    return f;
}

TEST(AiBuildAttackForceTest, AnUndefendedCitadelIsAttackedAfterTheFirstStep) {
    auto f = GatheringWorld();
    f->eBuildingForce = true;
    AiPickAttackTarget(*f);
    AiBuildAttackForce(*f);
    EXPECT_EQ(f->eTargetKind, AttackTarget::Citadel);
    EXPECT_TRUE(f->eAttacking);
    EXPECT_FALSE(f->eBuildingForce);
    ASSERT_EQ(f->eElementCount, 1);
    // The staging area starts at the citadel's x (1200), held to 1500 - 500 - the Water's 30
    // so that the area and a Water at its edge stay on the map.
    EXPECT_EQ(f->eStagingRect, (Rect{970, 1000, 1470, 1300}));
    EXPECT_EQ(f->eAttackForce[0], 1);

    AiAttackPlayer(*f);
    EXPECT_FALSE(f->eAttacking);
    EXPECT_FALSE(f->eTargetChosen);
    const ElementRecord& e = f->eElements[1];
    EXPECT_TRUE(f->eTargetRect.Left <= e.X && e.X <= f->eTargetRect.Right);
    EXPECT_TRUE(f->eTargetRect.Top <= e.Y && e.Y <= f->eTargetRect.Bottom);
    EXPECT_EQ(e.AnimPhase, ElementPhase::Sinking);
}

TEST(AiBuildAttackForceTest, GathersLavaUntilHalfTheRequiredStrengthThenIce) {
    auto f = GatheringWorld();
    // A player's element of Life 50 by the citadel: R = nearest(1.2 x 50) = 60.
    int p = AddElement(*f, kPlayerSide, kFire, f->oCitadelX + 10, f->oCitadelY - 60);
    f->oElements[p].Life = 50;
    f->eBuildingForce = true;
    AiPickAttackTarget(*f);
    std::vector<Integer> deployed;
    for (int step = 0; step < 10 && f->eBuildingForce; ++step) {
        Integer before = f->eElementCount;
        AiBuildAttackForce(*f);
        if (f->eElementCount != before) deployed.push_back(f->eElements[f->eElementCount].ElType);
    }
    // Lava (50) while the area holds less than 30, then Ice (32): 82 >= 60 completes it.
    EXPECT_EQ(deployed, (std::vector<Integer>{kLava, kIce}));
    EXPECT_TRUE(f->eAttacking);
}

} // namespace
} // namespace zelk

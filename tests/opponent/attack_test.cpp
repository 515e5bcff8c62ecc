/*
 * Exercises how the computer picks a target, gathers a force and sends it, and how both sides'
 * scans start attacks. Each test builds its own world, places stones and elements by hand, runs a
 * few passes and reads the fields they leave on the Form1. The computer's records sit in eElements
 * and the player's in oElements, both indexed from 1, so a target of 0 means none. The force tests
 * depend on order: a target is picked first, AiBuildAttackForce runs until eAttacking is set, and
 * only then does AiAttackPlayer have anything to send.
 */
#include "battle/destruction.h"
#include "battle_fixture.h"
#include "opponent/army.h"
#include "opponent/attack.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

using test_support::AddElement;
using test_support::AddStone;
using test_support::MakeBattleWorld;

// One player stone leaves the citadel as the target. The second makes stone 2 at (300, 700) the
// choice over stone 1 at (400, 800), so the later slot can win.
TEST(AiPickAttackTargetTest, TwoStandingStonesMakeTheLowerOneTheTarget) {
    auto f = MakeBattleWorld();
    AddStone(*f, kComputerSide, 900, 400);
    AddStone(*f, kPlayerSide, 400, 800);
    AiPickAttackTarget(*f);
    EXPECT_EQ(f->eTargetKind, AttackTarget::Citadel) << "one stone: the citadel";
    AddStone(*f, kPlayerSide, 300, 700);
    AiPickAttackTarget(*f);
    EXPECT_EQ(f->eTargetKind, AttackTarget::Manastone);
    EXPECT_EQ(f->eAttackStone, 2);
    EXPECT_TRUE(f->eTargetChosen);
}

struct ScanCase {
    const char* name;
    Integer type;   // the computer's element at (500, 500), 40 x 40: centre (520, 520)
    Integer px, py; // the player's element
    bool attacks;
};

class AiAttackScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(AiAttackScanTest, IdleElementsAttackWhatLiesInTheirBoxAndRange) {
    const ScanCase& c = GetParam();
    auto f = MakeBattleWorld();
    int e = AddElement(*f, kComputerSide, c.type, 500, 500);
    int p = AddElement(*f, kPlayerSide, kEarth, c.px, c.py);
    AiAttackScan(*f);
    const ElementRecord& el = f->eElements[e];
    // Fire records its victim in RangedTarget and Earth in MeleeTarget. A scan that finds nothing
    // leaves 0, which can't equal p because p is at least 1.
    int target = c.type == kFire ? el.RangedTarget : el.MeleeTarget;
    EXPECT_EQ(target == p, c.attacks);
    EXPECT_EQ(f->BattleJoined, c.attacks);
}

// Each pair lies one unit to either side of a limit, so a wrong comparison fails one case. The box
// tests the other element's position, not its centre: at X 970 a centre would be 990 and already
// outside.
INSTANTIATE_TEST_SUITE_P(
    Boxes, AiAttackScanTest,
    ::testing::Values(ScanCase{"MeleeAtTheBoxEdge", kEarth, 970, 520, true},
                      ScanCase{"MeleeBeyondTheBox", kEarth, 971, 520, false},
                      // Fire's range 400, measured from its position (500, 500).
                      ScanCase{"RangedAtItsRange", kFire, 900, 500, true},
                      ScanCase{"RangedJustBeyond", kFire, 901, 500, false}),
    [](const auto& info) { return info.param.name; });

TEST(AiAttackScanTest, APlayerStoneRightOfTheBoxIsLeftAlone) {
    auto f = MakeBattleWorld();
    AddElement(*f, kComputerSide, kEarth, 500, 500);
    AddStone(*f, kPlayerSide, 971, 100); // the box's right edge is its centre 520 + 450
    AiAttackScan(*f);
    EXPECT_EQ(f->eElements[1].MeleeStone, 0);
}

TEST(AiAttackScanTest, ARangedShotCostsOneHundredAndStartsTheProjectile) {
    auto f = MakeBattleWorld();
    int e = AddElement(*f, kComputerSide, kFire, 500, 500);
    AddElement(*f, kPlayerSide, kEarth, 700, 500);
    AiAttackScan(*f);
    EXPECT_EQ(f->eElements[e].RangedTarget, 1);
    // The projectile starts 50 to the right of and 50 below the shooter's position, so 500 becomes
    // 550 on both axes.
    EXPECT_EQ(f->eElements[e].ProjX, 550);
    EXPECT_EQ(f->eElements[e].ProjY, 550);
    EXPECT_EQ(f->eMana, 100000 - 100);
}

TEST(PlayerAttackScanTest, OnlyRangedElementsWithoutAnElementTargetOpenFire) {
    auto f = MakeBattleWorld();
    int melee = AddElement(*f, kPlayerSide, kWater, 500, 500);
    int ranged = AddElement(*f, kPlayerSide, kFire, 500, 600);
    int keeps = AddElement(*f, kPlayerSide, kFire, 500, 700);
    int busy = AddElement(*f, kPlayerSide, kFire, 500, 800);
    f->oElements[keeps].KeepTarget = true;
    f->oElements[busy].RangedTarget = 2; // already shooting at the computer's second element
    // This lies about 206 from the Fire elements at Y 600 and 700 and 250 from the busy one, all
    // within 400. The busy one must therefore keep target 2 by rule, not for lack of a nearer
    // choice.
    int target = AddElement(*f, kComputerSide, kEarth, 700, 650);
    AddElement(*f, kComputerSide, kEarth, 1400, 1400);
    PlayerAttackScan(*f);
    EXPECT_EQ(f->oElements[melee].MeleeTarget, 0);
    EXPECT_EQ(f->oElements[ranged].RangedTarget, target);
    EXPECT_EQ(f->oElements[keeps].RangedTarget, target);
    EXPECT_EQ(f->oElements[busy].RangedTarget, 2);
    // Two shots at 100 each, from ranged and keeps. KeepTarget doesn't stop an element without a
    // target from opening fire here.
    EXPECT_EQ(f->oMana, 100000 - 200);
}

// The computer has gathered a force and waits to send it.
std::unique_ptr<Form1> ForceReady(int members) {
    // The target is picked before the force is built, and the loop stops after ten passes, so a
    // force that never completes fails the caller's assertion instead of hanging the test.
    auto f = MakeBattleWorld();
    f->eCitadelDefenceFactor = 1;
    f->eDefenceReady = true;
    f->eBuildingForce = true;
    f->eInvType[1] = kLava;
    f->eInvCount[1] = static_cast<Integer>(members);
    AiPickAttackTarget(*f);
    for (int i = 0; i < 10 && !f->eAttacking; ++i)
        AiBuildAttackForce(*f);
    return f;
}

TEST(AiAttackPlayerTest, AForceWithoutLiveMembersEndsAsIfSent) {
    auto f = ForceReady(0); // nothing to gather with: R = 0 completes an empty force
    ASSERT_TRUE(f->eAttacking);
    AiAttackPlayer(*f);
    EXPECT_FALSE(f->eAttacking);
    EXPECT_FALSE(f->eTargetChosen);

    auto g = ForceReady(1);
    ASSERT_TRUE(g->eAttacking);
    // The force was complete with its one member, so this leaves it recorded as attacking with
    // nobody alive to send.
    DestroyeElement(*g, 1);
    AiAttackPlayer(*g);
    EXPECT_FALSE(g->eAttacking);
}

TEST(AiAttackPlayerTest, AZoneWithoutRoomIsGivenUpAndAnotherTargetChosen) {
    auto f = ForceReady(1);
    ASSERT_TRUE(f->eAttacking);
    // The citadel's zone shrunk to its centre, which the citadel covers: never any room.
    f->eTargetRect = Rect{200, 1275, 200, 1275};
    int stone = AddStone(*f, kPlayerSide, 700, 900);
    // One pass fewer than the limit must leave the attack running; the next one ends it.
    for (int pass = 1; pass < kSendStallLimit; ++pass) {
        AiAttackPlayer(*f);
        ASSERT_TRUE(f->eAttacking) << "pass " << pass;
    }
    AiAttackPlayer(*f);
    EXPECT_FALSE(f->eAttacking);
    // A single player stone would normally leave the citadel as the choice, so getting the stone
    // here shows that the abandoned target is remembered, and the second pick that it is
    // remembered only once.
    AiPickAttackTarget(*f);
    EXPECT_EQ(f->eTargetKind, AttackTarget::Manastone) << "the citadel is passed over once";
    EXPECT_EQ(f->eAttackStone, stone);
    AiPickAttackTarget(*f);
    EXPECT_EQ(f->eTargetKind, AttackTarget::Citadel) << "and chosen again after that";
}

TEST(AiBuildAttackForceTest, ATargetStoneThatFellIsReplacedBeforeTheZoneIsMade) {
    auto f = MakeBattleWorld();
    f->eBuildingForce = true;
    f->eCitadelDefenceFactor = 1;
    int first = AddStone(*f, kPlayerSide, 700, 900);
    AddStone(*f, kPlayerSide, 400, 900);
    AiPickAttackTarget(*f);
    ASSERT_EQ(f->eAttackStone, first);
    // Only one player stone remains after this, so the repeated choice falls back to the citadel,
    // as it does for any single stone.
    DestroyManastone(*f, first);
    AiBuildAttackForce(*f);
    EXPECT_EQ(f->eTargetKind, AttackTarget::Citadel);
    EXPECT_LE(f->eTargetRect.Left, f->eTargetRect.Right);
    EXPECT_LE(f->eTargetRect.Top, f->eTargetRect.Bottom);
}

} // namespace
} // namespace zelk

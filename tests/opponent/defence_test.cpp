/*
 * Exercises how the computer guards its citadel and stones, how it answers an attack on the
 * citadel, and how a struck element on either side hits back. The fixtures put worlds directly
 * into the state under test by setting target fields, so no earlier turn has to run. A set-up pass
 * does a small step and keeps its progress on the Form1, in fields such as eGuardStone,
 * eSetUpPasses and eCitadelGuarded, which is why several tests call it repeatedly on one world.
 * Mana starts at 100000, and the costs are checked as what is missing from it.
 */
#include "battle/geometry.h"
#include "battle_fixture.h"
#include "opponent/ai_turn.h"
#include "opponent/defence.h"
#include "world/text_values.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using test_support::AddElement;
using test_support::AddStone;
using test_support::MakeBattleWorld;

// The computer's citadel at (1200, 100), 200 x 150: centre (1300, 175). Factor 0.5 gives a
// guard zone of half-size 125, pulled in from the top and right edges: (1175, 20, 1470, 300);
// strength 200 gives W = 100.
std::unique_ptr<Form1> SetUpWorld() {
    auto f = MakeBattleWorld();
    f->eCitadelDefenceFactor = 0.5f;
    f->eDefenceStrength = 200;
    // Stones are looked at from slot 1 onward. The two inventory slots hold different types, so
    // the type that gets deployed tells which slot a pass drew from.
    f->eGuardStone = 1;
    f->eInvType[1] = kLava;
    f->eInvCount[1] = 5;
    f->eInvType[2] = kIce;
    f->eInvCount[2] = 5;
    return f;
}

struct SetUpCase {
    const char* name;
    Integer guardLife; // strength already in the zone
    Integer deployed;  // type of the element the pass adds
    bool guarded;
};

class SetUpDefenceTest : public ::testing::TestWithParam<SetUpCase> {};

// The guard at (1180, 260) stands inside the zone, so its Life is the strength already there. Even
// a zone that is held receives one more element in the same pass.
TEST_P(SetUpDefenceTest, ThinZonesGetReinforcementsAndAHeldZoneIsMarked) {
    const SetUpCase& c = GetParam();
    auto f = SetUpWorld();
    int guard = AddElement(*f, kComputerSide, kMetal, 1180, 260);
    f->eElements[guard].Life = c.guardLife;
    AiSetUpDefence(*f);
    ASSERT_EQ(f->eElementCount, 2);
    EXPECT_EQ(f->eElements[2].ElType, c.deployed);
    const ElementRecord& e = f->eElements[2];
    EXPECT_TRUE(1175 <= e.X && e.X <= 1470 && 20 <= e.Y && e.Y <= 300);
    EXPECT_EQ(f->eCitadelGuarded, c.guarded);
    // No stones: a held citadel ends the set-up.
    EXPECT_EQ(f->eDefenceReady, c.guarded);
}

// With W = 100, a strength of 40 is below half, 60 is between half and the whole, and 100 just
// reaches it. The first draws Lava, the other two Ice, and only the last marks the citadel as
// guarded.
INSTANTIATE_TEST_SUITE_P(Zones, SetUpDefenceTest,
                         ::testing::Values(SetUpCase{"Thin", 40, kLava, false},
                                           SetUpCase{"HalfHeld", 60, kIce, false},
                                           SetUpCase{"Held", 100, kIce, true}),
                         [](const auto& info) { return info.param.name; });

TEST(SetUpDefenceTest, AZoneWithoutRoomEndsTheSetUpOnTheTwentySixthPass) {
    auto f = SetUpWorld();
    // Factor 0 shrinks the zone to the citadel's centre, which the citadel itself covers.
    f->eCitadelDefenceFactor = 0;
    f->eCitadelX = 700;
    f->eCitadelY = 700;
    for (int pass = 1; pass <= 25; ++pass) {
        AiSetUpDefence(*f);
        ASSERT_FALSE(f->eDefenceReady) << "pass " << pass;
    }
    AiSetUpDefence(*f);
    EXPECT_TRUE(f->eDefenceReady);
    // Both inventory slots still had elements to give, so the set-up ended because of the failed
    // passes and not for want of reinforcements. The pass counter is back at 0 afterwards.
    EXPECT_EQ(f->eElementCount, 0);
    EXPECT_EQ(f->eSetUpPasses, 0);
}

TEST(SetUpDefenceTest, TheGuardStoneNeverRunsPastTheLastSlot) {
    auto f = SetUpWorld();
    // With the citadel already held, the passes go on to the stones. All slots belong to the
    // player, so there is nothing to guard and the index steps over them; it may rest one past the
    // last slot but no further.
    f->eCitadelGuarded = true;
    for (int i = 0; i < kMaxManastones; ++i)
        AddStone(*f, kPlayerSide, static_cast<Integer>(-1500), static_cast<Integer>(-1500));
    for (int pass = 0; pass < 25; ++pass) {
        AiSetUpDefence(*f);
        EXPECT_LE(f->eGuardStone, kMaxManastones + 1);
    }
    EXPECT_TRUE(f->eStonesGuarded);
}

// Two player's elements attack the computer's citadel from below; three idle computer
// elements stand in its guard zone.
std::unique_ptr<Form1> CitadelUnderAttack() {
    auto f = SetUpWorld();
    // The citadel's lower edge is at Y 250, so the attackers stand 10 below it. The defenders at Y
    // 290 are still inside the zone, which ends at 300.
    for (Integer x : {1200, 1300}) {
        int p = AddElement(*f, kPlayerSide, kWater, x, 260);
        f->oElements[p].MeleeCitadel = true;
    }
    for (Integer x : {1180, 1240, 1300})
        AddElement(*f, kComputerSide, kMetal, x, 290);
    return f;
}

TEST(ReactToCitadelAttackTest, EveryIdleDefenderCounterAttacksInMelee) {
    auto f = CitadelUnderAttack();
    AiReactToCitadelAttack(*f);
    for (int e = 1; e <= 3; ++e) {
        const ElementRecord& d = f->eElements[e];
        // Either attacker is acceptable, so the test doesn't depend on how the defenders are
        // shared out, only on each one taking a melee target.
        EXPECT_TRUE(d.MeleeTarget == 1 || d.MeleeTarget == 2) << "defender " << e;
        EXPECT_EQ(d.RangedTarget, 0);
    }
    EXPECT_TRUE(f->BattleJoined);
}

TEST(ReactToCitadelAttackTest, TheCitadelIsAnsweredOncePerLevel) {
    auto f = CitadelUnderAttack();
    f->eDefenceReady = true;
    // Counts trace events because the fields look the same whether the computer reacts again or
    // merely stays alerted.
    auto reactions = [](const OpponentTrace& t) {
        return std::count(t.Events.begin(), t.Events.end(), "citadel attacked");
    };
    OpponentTrace first, second;
    Ai(*f, &first);
    EXPECT_EQ(reactions(first), 1);
    EXPECT_TRUE(f->eCitadelAttackNoticed);
    EXPECT_TRUE(f->eDefending);
    // The attackers still have MeleeCitadel set and the world is unchanged by the test, so what
    // holds back a second reaction is the state left by the first turn.
    Ai(*f, &second);
    EXPECT_EQ(reactions(second), 0);
}

// A computer element at (800, 600) attacks player element P; P is idle.
struct StrikeBack {
    std::unique_ptr<Form1> f = MakeBattleWorld();
    int p = 0;
    int e = 0;

    // Sets just one of the attacker's two target fields, which is how the tests present a blow or
    // a shot. Both elements are the first on their side, so p and e are both 1.
    StrikeBack(Integer ownType, bool melee) {
        p = AddElement(*f, kPlayerSide, ownType, 600, 600);
        e = AddElement(*f, kComputerSide, kIce, 800, 600);
        if (melee)
            f->eElements[e].MeleeTarget = static_cast<Integer>(p);
        else
            f->eElements[e].RangedTarget = static_cast<Integer>(p);
    }
};

TEST(PlayerCheckifAttackedTest, AMeleeElementShotAtWalksOverAndPaysTheWalkAndTwoHundred) {
    StrikeBack s(kWater, false);
    PlayerCheckifAttacked(*s.f);
    const ElementRecord& own = s.f->oElements[s.p];
    EXPECT_EQ(own.MeleeTarget, s.e);
    // The walk's last tested point, beside the target's top-left corner: (800 - 30, 600 - 18).
    EXPECT_EQ(own.X, 770);
    EXPECT_EQ(own.Y, 582);
    // The walk costs 3 mana per unit of rounded distance, measured from the player's citadel to
    // the new position and not from the element's old place at (600, 600).
    double walk = 3 * Nearest(Distance(s.f->oCitadelX, s.f->oCitadelY, 770, 582));
    EXPECT_FLOAT_EQ(s.f->oMana, static_cast<Single>(100000 - 200 - walk));
}

TEST(PlayerCheckifAttackedTest, ARangedElementInRangeFiresBackFromWhereItStands) {
    StrikeBack s(kFire, false); // Fire's range 400; 200 away
    PlayerCheckifAttacked(*s.f);
    const ElementRecord& own = s.f->oElements[s.p];
    EXPECT_EQ(own.RangedTarget, s.e);
    EXPECT_EQ(own.X, 600);
    // The projectile starts 50 to the right of the shooter, 600 + 50, and the shot costs 100 with
    // no charge for walking.
    EXPECT_EQ(own.ProjX, 650);
    EXPECT_EQ(s.f->oMana, 100000 - 100);
}

TEST(PlayerCheckifAttackedTest, StruckInMeleeItAnswersOnTheSpotUnlessOrderedOtherwise) {
    StrikeBack s(kWater, true);
    s.f->oElements[s.p].KeepTarget = true;
    PlayerCheckifAttacked(*s.f);
    EXPECT_EQ(s.f->oElements[s.p].MeleeTarget, 0);

    // The same world is used again, so the final mana also proves that the pass under KeepTarget
    // cost nothing: only one melee answer of 200 is missing.
    s.f->oElements[s.p].KeepTarget = false;
    PlayerCheckifAttacked(*s.f);
    EXPECT_EQ(s.f->oElements[s.p].MeleeTarget, s.e);
    EXPECT_EQ(s.f->oElements[s.p].X, 600);
    EXPECT_EQ(s.f->oMana, 100000 - 200);
}

TEST(AiCheckifAttackedTest, AnIceShotFromBeyondItsRangeMovesInThenShootsBack) {
    auto f = MakeBattleWorld();
    int p = AddElement(*f, kPlayerSide, kSpirit, 200, 600);
    int e = AddElement(*f, kComputerSide, kIce, 800, 600); // 600 away; Ice's range 350
    f->oElements[p].RangedTarget = static_cast<Integer>(e);
    AiCheckifAttacked(*f);
    const ElementRecord& ice = f->eElements[e];
    EXPECT_EQ(ice.AnimPhase, ElementPhase::Sinking) << "it moved";
    // The landing point isn't fixed by the test, so the expected answer is worked out from it: at
    // (550, 600) the distance is exactly 350 and Ice shoots, at (551, 600) it doesn't.
    bool inRange = Nearest(Distance(ice.X, ice.Y, 200, 600)) <= 350;
    EXPECT_EQ(ice.RangedTarget == p, inRange);
}

} // namespace
} // namespace zelk

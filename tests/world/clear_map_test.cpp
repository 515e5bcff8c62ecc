/*
 * Checks which parts of the world ClearWorld resets and which it leaves. The fixture fills every
 * slot with the busy records made by Busy and BusyStone, and each test resets the form once and
 * compares the result. For elements the expected record is worked out by Cleared from the same
 * busy record, so a field wrongly cleared fails just as one wrongly kept does. The later tests
 * cover the counts, the inventories and the opponent's plans, some of which restart at a value
 * other than zero.
 */
#include "world/clear_map.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

// Every field of a record set to a value that no reset gives it.
ElementRecord Busy() {
    ElementRecord e;
    e.Vanished = e.Fighting = e.ProjectileSpent = e.KeepTarget = e.Dead = e.Selected = true;
    e.MeleeCitadel = e.RangedCitadel = e.RangedHit = e.MeleeBlow = true;
    // These four stand in for enum fields, which an Integer pointer cannot address; they are
    // numbered with the rest and cast afterwards. The running number gives each listed field its
    // own value, from OldX = 1 to Range = 31, so a field that received another's value would show.
    // A new Integer field belongs in this list, or the comparisons would not notice whether the
    // reset touches it.
    Integer v = 1, pulse = 0, attack = 0, phase = 0, explosion = 0;
    for (Integer* field :
         {&e.OldX,        &e.OldY,         &e.AttackFrame, &e.SndRising,   &e.SndMelee,
          &e.SndRanged,   &e.SndDestroyed, &e.SelectAnim,  &pulse,         &e.AnimFrame,
          &attack,        &phase,          &e.ElType,      &e.Life,        &e.Defence,
          &e.MaxLife,     &e.MaxDefence,   &e.Evasion,     &e.X,           &e.Y,
          &e.MeleeTarget, &e.RangedTarget, &e.MeleeStone,  &e.RangedStone, &e.ProjX,
          &e.ProjY,       &e.ExplX,        &e.ExplY,       &e.ExplFrame,   &explosion,
          &e.Range})
        *field = v++;
    e.SelectFrame = static_cast<SelectionPulse>(pulse);
    e.AttackKind = static_cast<AttackStyle>(attack);
    e.AnimPhase = static_cast<ElementPhase>(phase);
    e.ExplKind = static_cast<ExplosionKind>(explosion);
    e.ExplTimer = 115;
    return e;
}

ManastoneRecord BusyStone() {
    ManastoneRecord s;
    // The three sound requests are set because the reset keeps them; the expected stone in
    // ManastoneSlotsAreCleared repeats these ones.
    s.SndPlaced = s.SndBuilt = s.SndDestroyed = 1;
    s.Building = s.AttackNoticed = true;
    s.BuildFrame = 3;
    s.Standing = StonePresence::Standing;
    s.X = 10, s.Y = 20, s.Life = 30, s.MaxLife = 500, s.Owner = 2;
    s.Progress = 12.5f;
    s.DefenceFactor = 0.6f;
    return s;
}

// What the reset leaves of a busy element: the cleared fields, the rest as they were.
ElementRecord Cleared(ElementRecord e, bool own) {
    // The record comes in by value, so this changes a copy and leaves the caller's alone. Fields
    // not named here, such as Vanished, KeepTarget and ProjectileSpent, are thereby expected to
    // survive the reset.
    e.Fighting = e.MeleeCitadel = e.RangedCitadel = e.RangedHit = e.Dead = false;
    e.AttackFrame = e.MeleeTarget = e.RangedTarget = e.MeleeStone = 0;
    e.AttackKind = AttackStyle::None;
    e.RangedStone = e.AnimFrame = e.Defence = e.MaxDefence = e.Life = 0;
    e.AnimPhase = ElementPhase::None;
    e.MaxLife = e.ElType = e.Evasion = e.Range = 0;
    // Only the timer of an explosion is cleared; its kind, frame and place stay.
    e.ExplTimer = 0;
    // Positions go to -5000 rather than 0, because 0 could be taken for a place on the map.
    e.X = e.Y = e.OldX = e.OldY = e.ProjX = e.ProjY = -5000;
    if (own) e.Selected = false;
    return e;
}

class ClearMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Filling starts at 0, although slots in use start at 1, so that a test can show the reset
        // skips slot 0.
        for (int i = 0; i <= kMaxElements; ++i)
            f->oElements[i] = f->eElements[i] = Busy();
        for (int i = 0; i <= kMaxManastones; ++i)
            f->Manastones[i] = BusyStone();
        f->oElementCount = 30;
        // Only 7 of the opponent's slots count as taken here, yet the tests expect all of them
        // cleared. A reset that stopped at the count would fail from slot 8 on.
        f->eElementCount = 7;
        f->ManastoneCount = 100;
    }
    std::unique_ptr<Form1> f = std::make_unique<Form1>();
};

TEST_F(ClearMapTest, ElementSlotsAreClearedAndKeepTheRest) {
    ClearWorld(*f);
    for (int i = 1; i <= kMaxElements; ++i) {
        EXPECT_EQ(f->oElements[i], Cleared(Busy(), true)) << i;
        EXPECT_EQ(f->eElements[i], Cleared(Busy(), false)) << i;
    }
    // The opponent's elements keep Selected; the explosion, sounds and selection animation
    // are kept by both.
    EXPECT_TRUE(f->eElements[1].Selected);
    EXPECT_FALSE(f->oElements[1].Selected);
    EXPECT_EQ(f->oElements[1].ExplKind, Busy().ExplKind);
    EXPECT_EQ(f->oElements[1].SndDestroyed, Busy().SndDestroyed);
    EXPECT_EQ(f->oElements[0], Busy()); // slot 0 is unused and untouched
}

TEST_F(ClearMapTest, ManastoneSlotsAreCleared) {
    ClearWorld(*f);
    // Starts from a default record, so any stone field not set below must be back at its default
    // after the reset.
    ManastoneRecord expected{};
    expected.SndPlaced = expected.SndBuilt = expected.SndDestroyed = 1; // requests are kept
    expected.X = expected.Y = -5000;
    for (int i = 1; i <= kMaxManastones; ++i)
        EXPECT_EQ(f->Manastones[i], expected) << i;
}

TEST_F(ClearMapTest, CountsInventoriesAndBattleCountersAreReset) {
    f->oInvType.fill(3);
    f->oInvCount.fill(2);
    f->eInvType.fill(4);
    f->eInvCount.fill(5);
    f->InvFirst = 3, f->InvLast = 7, f->oInvUsed = 4;
    f->ManastonesDestroyed = 3;
    f->TimeElapsed = 125;
    f->tmTimeLimit.Enabled = true;
    f->SelectionActive = f->oGroupSelected = true;
    ClearWorld(*f);
    EXPECT_EQ(f->oElementCount, 0);
    EXPECT_EQ(f->eElementCount, 0);
    EXPECT_EQ(f->ManastoneCount, 0);
    // Types and counts can stand in one list and be compared with one empty value because both
    // names mean the same array type.
    for (const auto* column : {&f->oInvType, &f->oInvCount, &f->eInvType, &f->eInvCount})
        EXPECT_EQ(*column, (InventoryTypes{}));
    EXPECT_EQ(f->InvFirst, 0);
    // InvFirst and InvLast do not both return to zero: the range starts again as 0 to 4, whatever
    // it was before.
    EXPECT_EQ(f->InvLast, 4);
    EXPECT_EQ(f->oInvUsed, 0);
    EXPECT_EQ(f->ManastonesDestroyed, 0);
    EXPECT_EQ(f->TimeElapsed, 0);
    EXPECT_FALSE(f->tmTimeLimit.Enabled);
    EXPECT_FALSE(f->SelectionActive);
    EXPECT_FALSE(f->oGroupSelected);
}

TEST_F(ClearMapTest, OpponentPlansStartAfresh) {
    // The list holds pointers so that the loop can set the flags themselves. The check after the
    // reset lists the same ten by value; a new flag has to go into both.
    for (bool* flag : {&f->eDefenceReady, &f->eStonesGuarded, &f->eCitadelGuarded, &f->eManaLow,
                       &f->eCitadelAttackNoticed, &f->eDefending, &f->eAttacking,
                       &f->eBuildingForce, &f->eTargetChosen, &f->eStagingFound})
        *flag = true;
    f->eSetUpPasses = 4, f->eTargetKind = AttackTarget::Manastone, f->eAttackStone = 9,
    f->eAttackForceCount = 3;
    f->eStagingRect = Rect{1, 2, 3, 4};
    f->eTargetRect = Rect{5, 6, 7, 8};
    f->eAttackForce = {1, 2, 3};
    f->eGuardStone = 6;
    f->AiFrameCounter = 12;
    f->eStoneGoal = 4; // a level value: kept
    ClearWorld(*f);
    for (bool flag : {f->eDefenceReady, f->eStonesGuarded, f->eCitadelGuarded, f->eManaLow,
                      f->eCitadelAttackNoticed, f->eDefending, f->eAttacking, f->eBuildingForce,
                      f->eTargetChosen, f->eStagingFound})
        EXPECT_FALSE(flag);
    EXPECT_EQ(f->eSetUpPasses, 0);
    EXPECT_EQ(f->eTargetKind, AttackTarget::None);
    EXPECT_EQ(f->eAttackStone, 0);
    EXPECT_EQ(f->eAttackForceCount, 0);
    EXPECT_EQ(f->eStagingRect, Rect{});
    EXPECT_EQ(f->eTargetRect, Rect{});
    EXPECT_TRUE(f->eAttackForce.empty());
    // The guard stone and the AI frame counter restart at 1, unlike the other numbers of the plan,
    // which restart at 0.
    EXPECT_EQ(f->eGuardStone, 1);
    EXPECT_EQ(f->AiFrameCounter, 1);
    EXPECT_EQ(f->eStoneGoal, 4);
}

} // namespace

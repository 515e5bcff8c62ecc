/*
 * Checks how the player summons an element, and the table of error cues. The fixture arms a Lava
 * summon, so a test sets what it needs, acts, and reads the resulting world in f. A granted summon
 * fills the next element slot, draws from the inventory and takes mana by distance, then disarms
 * itself; a refused one must leave all of that as it was. The refusals call intPlaceNewElement
 * directly, while the other summons go through Click and so cover the pointer handling too.
 */
#include "battle/geometry.h"
#include "click_fixture.h"
#include "interface/error_cues.h"
#include "interface/summon.h"

using namespace zelk;
using namespace zelk::test_support;

namespace {

class Summon : public ClickTest {
  protected:
    void SetUp() override {
        ClickTest::SetUp();
        f.oInvType[0] = kFire;
        f.oInvType[1] = kLava;
        f.oInvCount[0] = 3;
        f.oInvCount[1] = 2;
        f.oInvUsed = 2;
        // Holds the element type, not the inventory slot. Fire lies in slot 0 and Lava in slot 1,
        // so a summon that drew from the wrong slot would show in the counts.
        f.oSummonType = kLava;
        f.SummonPending = true;
        f.CursorKind = PointerCursor::Command;
    }
    // Rounds the distance before tripling it, so a price is a multiple of 3. For (400, 400) the
    // distance is 854.4, rounded to 854, which makes 2562.
    Single PriceAt(Long x, Long y) {
        return static_cast<Single>(3 * std::nearbyint(Distance(100, 1200, x, y)));
    }
};

TEST_F(Summon, AnElementRisesCentredOnThePointerAndIsPaidFor) {
    f.oMana = 5000;
    // A stale explosion in the slot from an earlier level.
    f.oElements[1].ProjectileSpent = true;
    f.oElements[1].MeleeBlow = true;
    f.oElements[1].ExplKind = ExplosionKind::BlowHit;
    f.oElements[1].ExplTimer = 40;
    Click(420, 420);
    ASSERT_EQ(f.oElementCount, 1);
    const ElementRecord& e = f.oElements[1];
    EXPECT_EQ(e.ElType, kLava);
    // The click at 420 less 20 on both axes, which puts the element's centre under the pointer.
    // The mana check below prices this stored corner, not the pointer.
    EXPECT_EQ(e.X, 400);
    EXPECT_EQ(e.Y, 400);
    EXPECT_EQ(e.Life, 50);
    EXPECT_EQ(e.Defence, 700);
    EXPECT_EQ(e.AttackKind, AttackStyle::Melee);
    EXPECT_EQ(e.AnimFrame, 1);
    EXPECT_EQ(e.AnimPhase, ElementPhase::Rising);
    EXPECT_EQ(e.SndRising, 1);
    EXPECT_FALSE(e.ProjectileSpent);
    EXPECT_FALSE(e.MeleeBlow);
    EXPECT_EQ(e.ExplKind, ExplosionKind::None);
    EXPECT_EQ(e.ExplTimer, 0);
    EXPECT_EQ(f.oInvCount[1], 1);
    EXPECT_EQ(f.oInvCount[0], 3);
    EXPECT_FLOAT_EQ(f.oMana, 5000 - PriceAt(400, 400));
    EXPECT_FALSE(f.SummonPending);
    EXPECT_EQ(f.oSummonType, 0);
    EXPECT_EQ(f.CursorKind, PointerCursor::Normal);
}

TEST_F(Summon, RefusedSummons) {
    struct Case {
        const char* what;
        Integer x, y;
        Single mana; // 0 = the exact price at the pointer
        bool blocked, full;
        ErrorCue cue;
    };
    const Case cases[] = {
        {"not enough mana", 420, 420, 100, false, false, ErrorCue::NoMana},
        {"exactly the price", 420, 420, 0, false, false, ErrorCue::None},
        {"an occupied place", 420, 420, 90000, true, false, ErrorCue::CantPlace},
        {"aimed at the panel area", 420, 530, 90000, false, false, ErrorCue::None},
        {"all thirty slots used", 420, 420, 90000, false, true, ErrorCue::None},
    };
    for (const Case& c : cases) {
        *world = *MakeBattleWorld();
        // The fresh world has lost the armed summon, so it is armed again for each case; otherwise
        // a refusal could come from having nothing to place.
        SetUp();
        f.PanelVisible = false; // the panel's own buttons are not in the way
        // For the exact-price case this gives 2529 at (420, 420). Mana equal to that price is
        // still refused, but without the cue that 100 mana raises.
        f.oMana = c.mana != 0 ? c.mana : PriceAt(c.x, c.y);
        const Single mana = f.oMana;
        if (c.blocked) AddStone(f, kComputerSide, 410, 410);
        if (c.full) f.oElementCount = kMaxElements;
        // Taken after the table may have been marked full, so the check below compares against 30
        // in that case and 0 in the others.
        const int count = f.oElementCount;
        f.MouseX = c.x;
        f.MouseY = c.y;
        intPlaceNewElement(f);
        EXPECT_EQ(f.oElementCount, count) << c.what;
        EXPECT_EQ(f.oInvCount[1], 2) << c.what;
        EXPECT_FLOAT_EQ(f.oMana, mana) << c.what;
        // A refusal keeps the summon armed, so the next click can try another place.
        EXPECT_TRUE(f.SummonPending) << c.what;
        EXPECT_EQ(f.SndRisingRewind, 0) << c.what;
        EXPECT_EQ(f.ErrorShown, c.cue != ErrorCue::None) << c.what;
        if (c.cue != ErrorCue::None) {
            EXPECT_EQ(f.ErrorNum, c.cue) << c.what;
        }
    }
}

TEST_F(Summon, PickAnIconThenSummonOnTheMap) {
    // Undoes the arming done by SetUp, so that the click on the icon has to do it.
    f.oSummonType = 0;
    f.SummonPending = false;
    f.InvFirst = 0;
    f.InvLast = 4;
    Click(410, 550); // icon 1: Lava
    ASSERT_TRUE(f.SummonPending);
    Click(700, 300);
    EXPECT_EQ(f.oElementCount, 1);
    EXPECT_EQ(f.oElements[1].ElType, kLava);
    EXPECT_EQ(f.oInvCount[1], 1);
}

TEST(CueTable, TextsAndPlaces) {
    // By the number each cue stores.
    auto CueOf = [](int stored) { return zelk::CueOf(static_cast<ErrorCue>(stored)); };
    EXPECT_EQ(CueOf(1).Text, "You can't place that there");
    EXPECT_EQ(CueOf(2).Text, "Not enough Mana");
    EXPECT_EQ(CueOf(2).X, 250);
    EXPECT_EQ(CueOf(3).Text, "Not enough Life to transform Element");
    EXPECT_EQ(CueOf(4).Text, "Not enough Death to transform Element");
    EXPECT_EQ(CueOf(5).Text, "Out of Elements, choose another one or click OK");
    EXPECT_EQ(CueOf(6).Text, "Game Saved...");
    EXPECT_EQ(CueOf(6).Y, 450);
    // Numbers on either side of the seven texts, 0 and 8, give an empty text.
    EXPECT_TRUE(CueOf(0).Text.empty());
    EXPECT_EQ(CueOf(7).Text, "The screenshot was not saved");
    EXPECT_TRUE(CueOf(8).Text.empty());
}

} // namespace

/*
 * Tests the screen on which stocks of fire, water and earth become inventory elements, first by
 * calling the button handlers directly and then with mouse presses sent through CheckClicks. An
 * accepted column press uses up one of that column's stock and adds an element to the inventory; a
 * transformation also costs Life or Death power and shifts the carries and the alignment. A
 * refused press leaves the stock alone and raises an error cue. OK is held back while a stock is 1
 * or more; once accepted, it turns the carries into the new powers and starts the battle.
 */
#include "../render/painted_pictures.h"
#include "interface/check_clicks.h"
#include "interface/element_transform.h"
#include "shell/click_dispatch.h"
#include "world/element_catalogue.h"
#include "world/error_cue.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

using enum ColumnButton;

// The element screen of a new campaign: powers and carries 50, no alignment yet.
std::unique_ptr<Form1> ElementScreen(Integer fire, Integer water, Integer earth) {
    auto f = std::make_unique<Form1>();
    f->oLifePower = f->oDeathPower = f->oLifeCarry = f->oDeathCarry = 50;
    f->oLifeMax = f->oDeathMax = 50;
    f->oFireStock = fire;
    f->oWaterStock = water;
    f->oEarthStock = earth;
    f->ElementScreenOn = true;
    f->MouseReady = true; // the left button has been seen up
    return f;
}

// The defaulted comparison lets EXPECT_EQ compare whole inventories, order included.
struct Slot {
    Integer type, count;
    bool operator==(const Slot&) const = default;
};
std::vector<Slot> Inventory(const Form1& f) {
    std::vector<Slot> out;
    out.reserve(f.oInvType.size());
    // Slots from oInvUsed on are not in use, so their contents are left out of the comparison.
    for (int slot = 0; slot < f.oInvUsed; ++slot)
        out.push_back({f.oInvType[slot], f.oInvCount[slot]});
    return out;
}

TEST(ElementTransform, DeathOnFireThenDeathAgainThenTakeThenOk) {
    auto f = ElementScreen(2, 0, 0);
    DisplayDevice d;

    PressColumnButton(*f, 1, Death);
    EXPECT_EQ(f->oFireStock, 1);
    // Lava costs 40 of the 50 Death. Each Death transformation also adds 5 to the Death carry and
    // takes 2 from the Life carry, giving 55 and 48.
    EXPECT_EQ(f->oDeathPower, 10);
    EXPECT_EQ(f->oDeathCarry, 55);
    EXPECT_EQ(f->oLifeCarry, 48);
    EXPECT_EQ(f->Alignment, -1);
    EXPECT_EQ(f->SndClick2, 1);
    EXPECT_FALSE(f->ErrorShown);

    PressColumnButton(*f, 1, Death); // 10 Death left, a Lava costs 40
    EXPECT_TRUE(f->ErrorShown);
    EXPECT_EQ(f->ErrorNum, ErrorCue::NoDeath);
    EXPECT_EQ(f->oFireStock, 1);
    EXPECT_EQ(f->oDeathPower, 10);
    EXPECT_EQ(f->oDeathCarry, 55);

    PressColumnButton(*f, 1, Take);
    EXPECT_EQ(f->oFireStock, 0);
    EXPECT_EQ(Inventory(*f), (std::vector<Slot>{{kLava, 1}, {kFire, 1}}));

    PressElementScreenOk(*f, d);
    EXPECT_EQ(f->Alignment, -1);
    // The powers are replaced by the carries: the 10 Death left unspent is not added to the 55.
    EXPECT_EQ(f->oDeathPower, 55);
    EXPECT_EQ(f->oLifePower, 48);
    EXPECT_EQ(f->SndClick1, 1);
    EXPECT_FALSE(f->ElementScreenOn);
    EXPECT_TRUE(f->MapViewOn);
    EXPECT_TRUE(f->BattleOn);
    EXPECT_TRUE(f->tmMessages.Enabled);
    EXPECT_TRUE(f->tmMusic.Enabled);
    EXPECT_EQ(d.FontName, "Lucida Blackletter");
    EXPECT_EQ(d.FontSize, 12);
    EXPECT_EQ(d.FontColour, Rgb(255, 255, 255));
}

TEST(ElementTransform, PricesAndResultsOfEveryButton) {
    // The powers are what remains of 50. Death costs 40, 30 and 20 in columns 1 to 3, Life costs
    // 30, 20 and 10, and Take is free and leaves the alignment at 0.
    struct Case {
        int column;
        ColumnButton button;
        Integer type, deathPower, lifePower, alignment;
    } cases[] = {
        {1, Death, kLava, 10, 50, -1}, {2, Death, kIce, 20, 50, -1}, {3, Death, kMetal, 30, 50, -1},
        {1, Life, kSpirit, 50, 20, 1}, {2, Life, kMist, 50, 30, 1},  {3, Life, kQuake, 50, 40, 1},
        {1, Take, kFire, 50, 50, 0},   {2, Take, kWater, 50, 50, 0}, {3, Take, kEarth, 50, 50, 0},
    };
    for (const Case& c : cases) {
        auto f = ElementScreen(1, 1, 1);
        PressColumnButton(*f, c.column, c.button);
        EXPECT_EQ(Inventory(*f), (std::vector<Slot>{{c.type, 1}})) << c.type;
        EXPECT_EQ(f->oDeathPower, c.deathPower) << c.type;
        EXPECT_EQ(f->oLifePower, c.lifePower) << c.type;
        EXPECT_EQ(f->Alignment, c.alignment) << c.type;
        EXPECT_FALSE(f->ErrorShown);
    }
}

TEST(ElementTransform, RefusalsGiveTheirCues) {
    struct Case {
        // The powers 39 and 29 are each one short of the price in column 1, 40 for Death and 30
        // for Life.
        Integer fire, deathPower, lifePower;
        ColumnButton button;
        ErrorCue cue;
    } cases[] = {
        {0, 50, 50, Death, ErrorCue::NoElements}, // an empty column, whatever the powers
        {0, 50, 50, Life, ErrorCue::NoElements},
        {0, 50, 50, Take, ErrorCue::NoElements},
        {-1, 50, 50, Take, ErrorCue::NoElements},
        {1, 39, 50, Death, ErrorCue::NoDeath},
        {1, 50, 29, Life, ErrorCue::NoLife},
        {0, 0, 0, Life, ErrorCue::NoElements}, // the stock is checked first
    };
    for (const Case& c : cases) {
        auto f = ElementScreen(c.fire, 0, 0);
        f->oDeathPower = c.deathPower;
        f->oLifePower = c.lifePower;
        PressColumnButton(*f, 1, c.button);
        EXPECT_TRUE(f->ErrorShown);
        EXPECT_EQ(f->ErrorNum, c.cue) << c.fire;
        EXPECT_EQ(f->oFireStock, c.fire);
        EXPECT_EQ(f->oInvUsed, 0);
        EXPECT_EQ(f->SndClick2, 1); // the click sounds whether or not it is refused
    }
    // The exact price is enough.
    auto f = ElementScreen(1, 0, 0);
    f->oDeathPower = 40;
    PressColumnButton(*f, 1, Death);
    EXPECT_FALSE(f->ErrorShown);
    EXPECT_EQ(f->oDeathPower, 0);
}

TEST(ElementTransform, FiveLifeTransformationsMoveTheCarriesAndTheAlignment) {
    auto f = ElementScreen(0, 0, 5);
    f->oDeathCarry = 5;
    for (int i = 0; i < 5; ++i)
        PressColumnButton(*f, 3, Life); // Quake, 10 Life each
    // Five times +5 on 50 for Life, and five times -2 on 5 for Death. The Death carry may go below
    // 0 while the screen is open.
    EXPECT_EQ(f->oLifeCarry, 75);
    EXPECT_EQ(f->oDeathCarry, -5);
    EXPECT_EQ(f->Alignment, 5);
    // The fifth Quake is paid with exactly the last 10 Life.
    EXPECT_EQ(f->oLifePower, 0);
    EXPECT_EQ(Inventory(*f), (std::vector<Slot>{{kQuake, 5}}));

    DisplayDevice d;
    PressElementScreenOk(*f, d);
    EXPECT_EQ(f->oDeathCarry, 0); // not below 0 once OK is pressed
    EXPECT_EQ(f->oDeathPower, 0);
    EXPECT_EQ(f->oLifePower, 75);
}

TEST(ElementTransform, TheInventoryListsTypesInTheOrderFirstMade) {
    auto f = ElementScreen(3, 2, 1);
    // The second Water raises the count of the slot it already has, so Water stays first although
    // Spirit was made in between.
    PressColumnButton(*f, 2, Take);
    PressColumnButton(*f, 1, Life);
    PressColumnButton(*f, 2, Take);
    PressColumnButton(*f, 3, Life);
    PressColumnButton(*f, 1, Take);
    PressColumnButton(*f, 1, Take);
    EXPECT_EQ(Inventory(*f),
              (std::vector<Slot>{{kWater, 2}, {kSpirit, 1}, {kQuake, 1}, {kFire, 2}}));
}

TEST(ElementTransform, OkWaitsUntilEveryStockIsBelowOne) {
    struct Case {
        Integer fire, water, earth;
        bool accepted;
    } cases[] = {
        {0, 0, 0, true},
        {1, 0, 0, false},
        {0, 1, 0, false},
        {0, 0, 1, false},
        {-1, 0, 0, true}, // a negative stock from a level file does not hold the
                          // level back
        {-3, -1, 0, true},
        {-1, 2, 0, false},
    };
    for (const Case& c : cases) {
        auto f = ElementScreen(c.fire, c.water, c.earth);
        DisplayDevice d;
        // One stock of 1 or more is enough to refuse: in the last case the 2 Water hold OK back
        // beside a Fire stock of -1.
        EXPECT_EQ(StocksUsedUp(*f), c.accepted);
        PressElementScreenOk(*f, d);
        EXPECT_EQ(f->BattleOn, c.accepted) << c.fire << c.water << c.earth;
        EXPECT_EQ(f->ElementScreenOn, !c.accepted);
        // Unlike the column buttons, a refused OK makes no click sound.
        EXPECT_EQ(f->SndClick1, c.accepted ? 1 : 0);
    }
}

// Presses through the mouse commands, as the main loop does each frame.
class ElementScreenClicks : public ::testing::Test {
  protected:
    // A press and its release on two calls. The release makes MouseReady true again, without which
    // the next Click would not count as a new press.
    void Click(Integer x, Integer y) {
        f->MouseX = x;
        f->MouseY = y;
        f->MouseState.rgbButtons[0] = 128;
        CheckClicks(*f, pictures.graphics, files);
        f->MouseState.rgbButtons[0] = 0;
        CheckClicks(*f, pictures.graphics, files);
    }
    std::unique_ptr<Form1> f = ElementScreen(2, 2, 2);
    PaintedGraphics pictures;
    PackFiles files;
};

// In Fire's column Death covers x 341 to 359, Life 358 to 376 and Take 374 to 392. A press on a
// shared x runs both buttons from left to right, and both succeed here because Death and Life are
// paid from separate powers.
TEST_F(ElementScreenClicks, OverlappingButtonsPressTogetherDeathLifeTake) {
    struct Case {
        Integer x;
        std::vector<Slot> made;
    } cases[] = {
        {341, {{kLava, 1}}},               // Death of Fire from its left edge
        {358, {{kLava, 1}, {kSpirit, 1}}}, // Death and Life share 358 and 359
        {359, {{kLava, 1}, {kSpirit, 1}}},
        {360, {{kSpirit, 1}}},
        {374, {{kSpirit, 1}, {kFire, 1}}}, // Life and Take share 374 .. 376
        {376, {{kSpirit, 1}, {kFire, 1}}},
        {392, {{kFire, 1}}}, // Take's right edge
        {393, {}},
        {340, {}},
        {475, {{kMetal, 1}}}, // Earth's column
    };
    for (const Case& c : cases) {
        // A fresh screen for each x, so that powers spent in one case cannot cause a refusal in
        // the next.
        f = ElementScreen(2, 2, 2);
        Click(c.x, 300);
        EXPECT_EQ(Inventory(*f), c.made) << c.x;
    }
}

TEST_F(ElementScreenClicks, ThePressedImageShowsAtTheButtonsLeftEdge) {
    // 360 lies past Death's right edge at 359, so Life alone is pressed. The button is not
    // released, as the pressed image is looked for while it is held.
    f->MouseX = 360;
    f->MouseY = 300;
    f->MouseState.rgbButtons[0] = 128;
    CheckClicks(*f, pictures.graphics, files);
    // The Life button of Fire, pressed (frame 5), at x 358, y 258.
    EXPECT_EQ(pictures.At(358, 258), pictures.Pixel("dln.bmp", 5));
    // One pixel further left is still bare ground, so the image starts exactly at 358.
    EXPECT_EQ(pictures.At(357, 258), kGround);
}

TEST_F(ElementScreenClicks, TheBandAndTheOkButtonHaveExclusiveTopsAndInclusiveBottoms) {
    Click(345, 257);
    EXPECT_EQ(f->oInvUsed, 0);
    // This press makes a Lava and leaves 10 Death. A later press that reaches the button can then
    // show itself only by its cue, not in the inventory.
    Click(345, 258);
    Click(345, 383);
    Click(345, 384);
    EXPECT_EQ(Inventory(*f), (std::vector<Slot>{{kLava, 1}}));
    EXPECT_EQ(f->ErrorNum, ErrorCue::NoDeath); // the second Lava

    // With every stock at 0, only the pointer's position decides whether OK is taken.
    f = ElementScreen(0, 0, 0);
    Click(738, 560);
    EXPECT_TRUE(f->ElementScreenOn);
    Click(791, 594);
    EXPECT_FALSE(f->ElementScreenOn);
    EXPECT_TRUE(f->BattleOn);
}

TEST_F(ElementScreenClicks, AHeldButtonPressesOnce) {
    f->MouseX = 345;
    f->MouseY = 300;
    f->MouseState.rgbButtons[0] = 128;
    // No release comes between these frames, so MouseReady stays false after the first and the
    // later ones are not new presses.
    for (int frame = 0; frame < 5; ++frame)
        CheckClicks(*f, pictures.graphics, files);
    EXPECT_EQ(f->oFireStock, 1);
}

} // namespace

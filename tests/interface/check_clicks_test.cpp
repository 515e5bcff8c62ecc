#include "battle/geometry.h"
#include "click_fixture.h"
#include "interface/battle_clicks.h"
#include "world/error_cue.h"

using namespace zelk;
using namespace zelk::test_support;

namespace {

class Clicks : public ClickTest {};

TEST_F(Clicks, APressCountsOnceAndItsReleaseIsClickedForOneFrame) {
    f.OverEnemyElement = true;
    f.eElementUnderCursor = 4;
    PointAt(400, 300);
    Frame(true);
    EXPECT_TRUE(f.MouseHeld);
    EXPECT_FALSE(f.MouseReady);
    EXPECT_EQ(f.eTargetElement, 4);
    // Clearing the target makes a second count visible: if the held button were taken as a new
    // press, 4 would come back.
    f.eTargetElement = 0;
    Frame(true); // still held: not counted again
    EXPECT_EQ(f.eTargetElement, 0);
    Frame(false);
    EXPECT_TRUE(f.MouseClicked);
    EXPECT_FALSE(f.MouseHeld);
    EXPECT_TRUE(f.MouseReady);
    Frame(false);
    EXPECT_FALSE(f.MouseClicked);
}

TEST_F(Clicks, TheMinimapMovesTheViewAndHoldsOffMapCommandsUntilRelease) {
    struct Case {
        Integer x, y;
        Long left, top;
    };
    // The first point gives a free position. The other two run into the limits: the view's corner
    // stops at (0, 0) on one side and at (700, 900) on the other, where the 800 x 600 view ends at
    // 1500 both ways.
    for (Case c : {Case{50, 60, 315, 555}, Case{113, 113, 700, 900}, Case{3, 3, 0, 0}}) {
        *world = *MakeBattleWorld();
        // Assigning to *world keeps the reference f valid but overwrites what the fixture had set,
        // so SetUp must run again to put back BattleOn, PanelVisible and MouseReady.
        SetUp();
        Click(c.x, c.y);
        EXPECT_EQ(f.ViewRect, (Rect{c.left, c.top, c.left + 800, c.top + 600})) << c.x;
    }
    // While the press that hit the minimap is held, a selection is not made, nor is a stone
    // placed in the view it jumped to.
    *world = *MakeBattleWorld();
    SetUp();
    f.StonePending = true;
    // More than the 8000 a stone costs, so that a lack of mana cannot be what stops the placement.
    f.oMana = 20000;
    f.OverOwnElement = true;
    f.oElementUnderCursor = static_cast<Integer>(AddElement(f, kPlayerSide, kFire, 10, 10));
    PointAt(50, 60);
    Frame(true);
    EXPECT_TRUE(f.MiniMapDrag);
    EXPECT_EQ(f.ManastoneCount, 0);
    EXPECT_TRUE(f.StonePending);
    EXPECT_FALSE(f.SelectionActive);
    Frame(true, true); // the right button cancels nothing during the drag
    EXPECT_TRUE(f.StonePending);
    Frame(false);
    EXPECT_FALSE(f.MiniMapDrag);
}

TEST_F(Clicks, InventoryIconsPickOnlyStockedSlots) {
    f.oInvType = {kFire, kWater, kLava, kIce, kMist, kSpirit, 0, 0, 0, 0, 0};
    f.oInvCount = {2, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    f.InvFirst = 0;
    f.InvLast = 4;
    // Icons are 60 pixels apart from x 345, so 407 is two pixels into icon 1. With InvFirst at 0,
    // icon 1 stands for slot 1.
    Click(405 + 2, 550); // icon 1: Water, none left
    EXPECT_FALSE(f.SummonPending);
    EXPECT_EQ(f.oSummonType, 0);
    Click(345, 530); // icon 0, its top-left corner
    EXPECT_TRUE(f.SummonPending);
    EXPECT_EQ(f.oSummonType, kFire);
}

TEST_F(Clicks, InventoryArrowsStayWithinTheStrip) {
    f.InvFirst = 0;
    f.InvLast = 4;
    Click(320, 550); // left: already at the first slot
    EXPECT_EQ(f.InvFirst, 0);
    EXPECT_FALSE(f.InvLeftFlash);
    // Three clicks more than the strip can use: the window of five slots moves from 0..4 to 5..9
    // in five steps and then stays there.
    for (int i = 0; i < 8; ++i)
        Click(590, 550);
    EXPECT_EQ(f.InvFirst, 5);
    EXPECT_EQ(f.InvLast, 9);
    EXPECT_TRUE(f.InvRightFlash);
    Click(320, 550);
    EXPECT_EQ(f.InvFirst, 4);
    EXPECT_EQ(f.InvLast, 8);
    EXPECT_TRUE(f.InvLeftFlash);
}

TEST_F(Clicks, APanelClickDropsTheSelectionAndPendingStates) {
    int e = AddElement(f, kPlayerSide, kFire, 100, 100);
    f.oElements[e].Selected = true;
    f.SelectionActive = true;
    f.StonePending = true;
    // Row 520 lies above the icons, whose top edge is at 530, so the click meets the panel and
    // picks nothing from the inventory.
    Click(450, 520);
    EXPECT_FALSE(f.oElements[e].Selected);
    EXPECT_FALSE(f.SelectionActive);
    EXPECT_FALSE(f.StonePending);
}

TEST_F(Clicks, TheManastoneButtonArmsAPlacementUnlessRefused) {
    f.oMana = 100;
    PointAt(200, 560);
    Buttons(true, false);
    CheckClicks(f, graphics, files);
    EXPECT_TRUE(f.StonePending);
    EXPECT_TRUE(f.StoneButtonFlash); // for the panel presses pass to draw
    for (auto refuse :
         {+[](Form1& g) { g.oMana = 0; }, +[](Form1& g) { g.oStonePlacing = true; }}) {
        *world = *MakeBattleWorld();
        SetUp();
        f.oMana = 100;
        refuse(f);
        PointAt(200, 560);
        Buttons(true, false);
        CheckClicks(f, graphics, files);
        EXPECT_FALSE(f.StonePending);
        EXPECT_FALSE(f.StoneButtonFlash);
    }
}

TEST_F(Clicks, ClickingAnElementSelectsItAloneAndAnOwnBuildingDropsTheSelection) {
    int a = AddElement(f, kPlayerSide, kFire, 100, 100);
    int b = AddElement(f, kPlayerSide, kFire, 200, 100);
    f.oElements[a].Selected = true;
    f.oGroup[1] = static_cast<Integer>(a);
    f.oGroupSelected = true;
    f.OverOwnElement = true;
    f.oElementUnderCursor = static_cast<Integer>(b);
    Click(220, 120);
    EXPECT_EQ(f.oSelected, b);
    EXPECT_FALSE(f.oGroupSelected);
    EXPECT_FALSE(f.oElements[a].Selected);
    EXPECT_TRUE(f.oElements[b].Selected);
    EXPECT_EQ(f.oElements[b].SelectAnim, 80);
    EXPECT_EQ(f.oElements[b].SelectFrame, SelectionPulse::Brightening);
    EXPECT_EQ(f.oGroup[1], 0);
    EXPECT_TRUE(f.SelectionActive);
    EXPECT_TRUE(f.SelectFlash);
    f.OverOwnElement = false;
    f.OverOwnBuilding = true;
    Click(120, 1220);
    EXPECT_FALSE(f.SelectionActive);
    EXPECT_FALSE(f.oElements[b].Selected);
}

// A press on a control that lies over the map (the message box's OK button while the box is
// shown, the panel, the minimap) is that control's alone; the map behind it, with an own
// element and an enemy under the pointer and a manastone waiting to be placed, takes no
// selection, target or placement from it.
// Beside the controls, and on the OK spot of a hidden box, the map takes the press.
TEST_F(Clicks, APressOnAControlOverTheMapIsThatControlsAlone) {
    struct {
        const char* what;
        Integer x, y;
        bool boxShown;
        bool mapTakesIt;
    } cases[] = {
        {"the message box's OK button", 640, 50, true, false},
        {"the OK spot of a hidden box", 640, 50, false, true},
        {"beside the OK button", 670, 50, true, true},
        {"the panel, between its buttons", 450, 520, false, false},
        {"the minimap", 50, 60, false, false},
        {"open ground", 400, 300, true, true},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        *world = *MakeBattleWorld();
        SetUp();
        f.MessagesVisible = c.boxShown;
        f.MessageY = 40; // the OK button's rows: 45 to 60
        f.MessageClock = 30;
        f.oMana = 20000;
        f.StonePending = true; // a manastone waits to be placed
        f.OverOwnElement = true;
        f.oElementUnderCursor = static_cast<Integer>(AddElement(f, kPlayerSide, kFire, 10, 10));
        f.OverEnemyElement = true;
        f.eElementUnderCursor = static_cast<Integer>(AddElement(f, kComputerSide, kFire, 900, 10));
        const Integer stones = f.ManastoneCount;
        Click(c.x, c.y);
        EXPECT_EQ(f.SelectionActive, c.mapTakesIt);
        EXPECT_EQ(f.oSelected, c.mapTakesIt ? f.oElementUnderCursor : 0);
        EXPECT_EQ(f.eTargetElement, c.mapTakesIt ? f.eElementUnderCursor : 0);
        EXPECT_EQ(f.MessageClock, c.x == 640 ? 45 : 30); // only the OK spot turns the page
        EXPECT_EQ(f.ManastoneCount, stones + (c.mapTakesIt ? 1 : 0));
    }
}

TEST_F(Clicks, AShiftDragBoxGroupsTheElementsWhoseCentresItHolds) {
    int a = AddElement(f, kPlayerSide, kFire, 100, 100);  // centre (120, 120)
    AddElement(f, kPlayerSide, kFire, 600, 100);          // outside
    int c = AddElement(f, kPlayerSide, kFire, 180, 180);  // centre (200, 200): on the edge
    int d = AddElement(f, kPlayerSide, kWater, 150, 100); // centre (165, 110)
    f.ShiftHeld = true;
    PointAt(200, 200);
    Frame(true);
    PointAt(110, 100);
    Frame(true);
    EXPECT_EQ(f.DragX, 200);
    EXPECT_EQ(f.DragY, 200);
    EXPECT_EQ(f.oGroup[1], a);
    EXPECT_EQ(f.oGroup[2], c);
    EXPECT_EQ(f.oGroup[3], d);
    EXPECT_EQ(f.oGroup[4], 0);
    EXPECT_EQ(f.oSelected, a);
    EXPECT_TRUE(f.oGroupSelected);
    EXPECT_TRUE(f.SelectionActive);
    EXPECT_FALSE(f.oElements[2].Selected);
    // The box is drawn on screen in orange.
    EXPECT_EQ(graphics.Display.BackBuffer.At(111, 150), NearestPixel(Rgb(255, 130, 29)));
}

// The centres run from x 120 to 690 at y 320, all inside the box of 10..790 by 200..400. The limit
// of kGroupSize alone decides who is left out, and those past it must not be marked as selected
// either.
TEST_F(Clicks, AShiftDragOverMoreThanFifteenElementsGroupsTheFirstFifteen) {
    for (int i = 0; i < 20; ++i)
        AddElement(f, kPlayerSide, kFire, static_cast<Integer>(100 + 30 * i), 300);
    f.ShiftHeld = true;
    PointAt(10, 200);
    Frame(true);
    PointAt(790, 400);
    Frame(true);
    for (int k = 1; k <= kGroupSize; ++k)
        EXPECT_EQ(f.oGroup[k], k);
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(f.oElements[i].Selected, i <= kGroupSize) << i;
}

TEST_F(Clicks, AFlatShiftBoxSelectsNothingOnTheMap) {
    AddElement(f, kPlayerSide, kFire, 100, 100);
    f.ShiftHeld = true;
    // The rows 50 to 400 do hold the element's centre at (120, 120), so it is the x axis that
    // keeps it out.
    PointAt(100, 50);
    Frame(true);
    PointAt(100, 400); // the same x: that axis is bounded by 0 and 0
    Frame(true);
    EXPECT_FALSE(f.oElements[1].Selected);
    EXPECT_EQ(f.oGroup[1], 0);
}

TEST_F(Clicks, TheRightButtonCancelsPendingStatesAndTargets) {
    f.SummonPending = true;
    f.oSummonType = kFire;
    f.StonePending = true;
    f.OverEnemyElement = true;
    f.eElementUnderCursor = 3;
    f.OverEnemyBuilding = true;
    f.StoneUnderCursor = 5;
    PointAt(400, 300);
    // One press does both jobs: it cancels the pending summon and stone, and it takes over what is
    // under the pointer as targets.
    Frame(false, true);
    EXPECT_FALSE(f.SummonPending);
    EXPECT_EQ(f.oSummonType, 0);
    EXPECT_FALSE(f.StonePending);
    EXPECT_EQ(f.eTargetStone, 5);
    // Without a selection the element target stays for the next order.
    EXPECT_EQ(f.eTargetElement, 3);
}

TEST_F(Clicks, HoldingTheRightButtonRepeatsTheOrderAndPaysEveryFrame) {
    int e = AddElement(f, kPlayerSide, kFire, 200, 200);
    f.oSelected = static_cast<Integer>(e);
    f.SelectionActive = true;
    f.PanelVisible = false;
    f.oMana = 5000;
    PointAt(420, 820); // the element's corner at (400, 800): 500 pixels from the citadel
    for (Single left : {3500.0f, 2000.0f, 500.0f}) {
        Frame(false, true);
        EXPECT_FLOAT_EQ(f.oMana, left);
    }
    Frame(false, true); // 500 cannot pay 1500 at the pointer: refused
    EXPECT_FLOAT_EQ(f.oMana, 500);
    EXPECT_EQ(f.ErrorNum, ErrorCue::NoMana);
    EXPECT_EQ(f.SndDrain, 1);
}

TEST_F(Clicks, TheRightButtonsOrderIsThePointersMapPointAndWhatTheHoverTestFound) {
    struct Case {
        const char* what;
        Integer mouseX, mouseY;
        bool panel;
        Long mapX, mapY;
        bool onPanel;
    };
    const Case cases[] = {
        {"above the panel", 420, 479, true, 1020, 779, false},
        {"on the panel", 420, 480, true, 1020, 780, true},
        {"left of the panel", 197, 560, true, 797, 860, false},
        {"the panel hidden", 420, 560, false, 1020, 860, false},
    };
    for (const Case& c : cases) {
        f.ViewRect = Rect{600, 300, 1400, 900};
        f.PanelVisible = c.panel;
        PointAt(c.mouseX, c.mouseY);
        const MoveAttackOrder o = RightButtonOrder(f);
        EXPECT_EQ(o.X, c.mapX) << c.what;
        EXPECT_EQ(o.Y, c.mapY) << c.what;
        EXPECT_EQ(o.OnPanel, c.onPanel) << c.what;
    }
    // What lies under the point: the slots only where the flags say so.
    f.oElementUnderCursor = 4;
    f.eElementUnderCursor = 6;
    f.StoneUnderCursor = 9;
    f.OverEnemyBuilding = f.OverEnemyCitadel = true;
    MoveAttackOrder o = RightButtonOrder(f);
    EXPECT_EQ(o.Under.OwnElement, 0);
    EXPECT_EQ(o.Under.EnemyElement, 0);
    EXPECT_FALSE(o.Under.OwnBuilding);
    EXPECT_TRUE(o.Under.EnemyBuilding && o.Under.EnemyCitadel);
    EXPECT_EQ(o.Under.Stone, 9);
    EXPECT_FALSE(o.KeepAim);
    f.OverOwnElement = f.OverEnemyElement = f.OverOwnBuilding = f.MiniMapDrag = true;
    o = RightButtonOrder(f);
    EXPECT_EQ(o.Under.OwnElement, 4);
    EXPECT_EQ(o.Under.EnemyElement, 6);
    EXPECT_TRUE(o.Under.OwnBuilding);
    EXPECT_TRUE(o.KeepAim);
}

TEST_F(Clicks, NothingIsClickedOutsideTheBattle) {
    f.BattleOn = false;
    f.OverEnemyElement = true;
    f.eElementUnderCursor = 4;
    // During a battle this point on the minimap would move the view to left 315.
    PointAt(50, 60);
    Frame(true);
    EXPECT_EQ(f.eTargetElement, 0);
    EXPECT_EQ(f.ViewRect.Left, 0);
    Frame(false);
    EXPECT_TRUE(f.MouseClicked); // the latches are kept for every screen
}

TEST(Cues, SetUpErrorRestartsTheDelayAndRequestsTheSound) {
    Form1 f;
    f.TimerClock = 5000;
    EnableTimer(f, f.tmErrorDelay);
    f.TimerClock = 6000;
    SetUpError(f, ErrorCue::CantPlace);
    EXPECT_TRUE(f.ErrorShown);
    EXPECT_EQ(f.ErrorNum, ErrorCue::CantPlace);
    EXPECT_EQ(f.tmErrorDelay.NextDue, 7500u);
    EXPECT_EQ(f.SndCantMove, 1);
    EXPECT_EQ(f.SndDrain, 0);
    SetUpError(f, ErrorCue::NoMana);
    EXPECT_EQ(f.SndDrain, 1);
    SetUpError(f, ErrorCue::GameSaved);
    EXPECT_EQ(f.ErrorNum, ErrorCue::GameSaved);
    tmErrorDelay_Timer(f);
    EXPECT_FALSE(f.ErrorShown);
}

} // namespace

/*
 * Draws the minimap, the inventory, the pressed buttons and the whole panel into painted pictures,
 * then compares single pixels and the written texts with what the world in Form1 calls for. A test
 * sets fields of that world, calls one drawing routine and reads the surface back. The press and
 * drag box flags are used up by the draw that shows them, and the surface keeps its pixels until
 * it is cleared, so the order of draws within a test matters. The minimap's scaling and the
 * overlay's fade are checked without drawing, the fade through state kept in Form1 between calls.
 */
#include "../battle/battle_fixture.h"
#include "../render/painted_pictures.h"
#include "interface/interface_panel.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

// Probe points depend on these sizes: button1.bmp at (189, 539) covers columns 189 to 264, so
// (200, 550) lies on it and (188, 550) just outside.
const std::map<std::string, std::pair<int, int>> kSizes = {
    {"minimapframe.bmp", {118, 118}}, {"interface_part4.bmp", {800, 127}},
    {"InvArrows.bmp", {36, 50}},      {"invelements.bmp", {50, 50}},
    {"button1.bmp", {76, 50}},        {"ManaMeter.bmp", {139, 100}}};

// The arc chooses the pictures and the panel is drawn only while PanelVisible is set, so both
// start at values that go with the plain picture names.
class Panel : public ::testing::Test {
  protected:
    Panel() : pictures(kSizes), f(MakeBattleWorld()) {
        f->PanelVisible = true;
        f->CampaignArc = kOpeningArc;
        // A blank key pixel in the top row of each icon frame shows whether the icon was
        // drawn with its colour key.
        Surface& icons = graphics.Pictures.SurfaceOf("invelements.bmp");
        // Frames lie side by side, 50 pixels apart. An icon drawn at x shows its key pixel at x +
        // 5: 0 if it was copied as is, the ground if the key was left out.
        for (int frame = 0; frame < kPaintedFrames; ++frame)
            icons.At(frame * 50 + 5, 0) = 0;
    }
    PaintedGraphics pictures;
    std::unique_ptr<Form1> f;
    // Bound to a member of pictures, which has to stay declared first so that it is already
    // constructed here.
    Graphics& graphics = pictures.graphics;
};

TEST(MiniMapCoordinate, ScalesTheMapByOneFifteenthInThirtyTwoBits) {
    struct Case {
        Long v, offset, expected;
    } cases[] = {
        {0, 0, 0},        {1500, 0, 100}, {15, 4, 5},
        {1490, 4, 103},   {400, 4, 31}, // 400 x 100 = 40000 does not fit an Integer
        {22, 0, 1},                     // 1.4667
        {23, 0, 2},                     // 1.5333
        {-5000, 0, -333},               // emptied slots lie off the minimap
    };
    // The quotient is rounded to the nearest whole number and the offset added: 1490 / 15 = 99.33
    // gives 99, and with 4 that is 103.
    for (const Case& c : cases)
        EXPECT_EQ(MiniMapCoordinate(c.v, c.offset), c.expected) << c.v;
}

TEST_F(Panel, MiniMapMarksCitadelsStonesAndElementsOfBothSides) {
    // On the minimap the pointer would add the white view outline, which could cover probed
    // points.
    f->MouseX = 400; // not on the minimap
    f->MouseY = 300;
    AddStone(*f, kPlayerSide, 600, 600);
    AddStone(*f, kComputerSide, 900, 300);
    AddElement(*f, kPlayerSide, 1, 750, 750);
    AddElement(*f, kComputerSide, 2, 1050, 450);

    DrawMiniMap(*f, graphics);

    const uint16_t green = NearestPixel(Rgb(0, 255, 0)), red = NearestPixel(Rgb(255, 0, 0));
    EXPECT_EQ(pictures.At(0, 0), pictures.Pixel("minimapframe.bmp"));
    EXPECT_EQ(pictures.At(50, 30), graphics.Pictures.Minimap.At(0, 0));
    // The player's citadel at (100, 1200): minimap point (7, 80); the outline's outermost
    // box lies one pixel inside (11, 84) .. (19, 92).
    EXPECT_EQ(pictures.At(12, 85), green);
    EXPECT_EQ(pictures.At(15, 88), green); // four pixels thick fills the small box
    // The computer's at (1200, 100): (80, 7).
    EXPECT_EQ(pictures.At(85, 12), red);
    // Stones: rounded boxes (44, 44) .. (50, 50) and (64, 24) .. (70, 30).
    EXPECT_EQ(pictures.At(46, 45), green);
    EXPECT_EQ(pictures.At(45, 45), graphics.Pictures.Minimap.At(0, 0)); // the rounded corner
    EXPECT_EQ(pictures.At(66, 25), red);
    // Elements: discs of radius 3 at the minimap point itself.
    EXPECT_EQ(pictures.At(50, 50), green);
    // The disc's centre is 750 / 15 = 50 with no offset, while stone boxes start 4 further on: 600
    // / 15 = 40 gives 44. Column 53 is the last within the radius of 3.
    EXPECT_EQ(pictures.At(53, 50), green);
    EXPECT_EQ(pictures.At(54, 50), graphics.Pictures.Minimap.At(0, 0));
    EXPECT_EQ(pictures.At(70, 30), red);
    // The computer's stone box reaches to (70, 30), this disc's centre, and is red too. Only a
    // point beyond the box, such as column 72, shows the disc itself.
    EXPECT_EQ(pictures.At(72, 30), red);
}

TEST_F(Panel, MiniMapOutlinesTheViewTheNextClickWouldChoose) {
    const uint16_t white = NearestPixel(Rgb(255, 255, 255));
    // The outline is 53 x 40, the 800 x 600 view divided by 15, with the pointer in its middle: 50
    // - 26 = 24 and 40 - 20 = 20. Left is held to at most 57 and top to at most 70, but neither is
    // held at 0, so a pointer at (3, 3) gives -23 and -17.
    struct Case {
        Integer mouseX, mouseY;
        Long left, top, right, bottom; // the outline's rectangle
    } cases[] = {
        {100, 100, 57, 70, 110, 110},
        {50, 40, 24, 20, 77, 60},
        {3, 3, -23, -17, 30, 23},
        {113, 113, 57, 70, 110, 110},
    };
    for (const Case& c : cases) {
        // Without this the outline of the case before would still be on the surface.
        pictures.Clear();
        f->MouseX = c.mouseX;
        f->MouseY = c.mouseY;
        DrawMiniMap(*f, graphics);
        // One box one pixel inside the rectangle.
        EXPECT_EQ(pictures.At(static_cast<int>(c.right - 2), static_cast<int>(c.bottom - 2)), white)
            << c.mouseX;
        // For the pointer at (3, 3) the top left corner lies off the surface, where there is no
        // pixel to read.
        if (c.left >= -1) {
            EXPECT_EQ(pictures.At(static_cast<int>(c.left + 1), static_cast<int>(c.top + 1)),
                      white);
            EXPECT_NE(pictures.At(static_cast<int>(c.left), static_cast<int>(c.top)), white);
        }
    }
    // Off the minimap: no outline.
    pictures.Clear();
    // MouseY is still 113 from the last case, so the column alone takes the pointer off the
    // minimap: 113 drew an outline and 114 does not. The probe at (108, 108) is where that outline
    // had its corner, 110 - 2.
    f->MouseX = 114;
    DrawMiniMap(*f, graphics);
    EXPECT_NE(pictures.At(108, 108), white);
}

TEST_F(Panel, InventoryShowsFourSlotsFromInvFirstWithTheirCounts) {
    // Type slot + 1 and count 10 + slot make each icon and number tell which slot it came from:
    // "15" can only be slot 5.
    for (int slot = 0; slot < kInventorySlots; ++slot) {
        f->oInvType[slot] = static_cast<Integer>(slot < 9 ? slot + 1 : 0);
        f->oInvCount[slot] = static_cast<Integer>(10 + slot);
    }
    f->oInvType[7] = 0; // an empty slot among them
    f->oInvCount[7] = 0;
    // Slots count from 0, so the four icons are slots 5 to 8, and slot 9 is not drawn although
    // InvLast names it.
    f->InvFirst = 5;
    f->InvLast = 9;

    DrawInventory(*f, graphics);

    for (int k = 0; k < 4; ++k) {
        const int x = 345 + 60 * k, slot = 5 + k;
        // Slot 7 is the third icon, at x 465: no picture is drawn there, but its count still is.
        if (f->oInvType[slot])
            EXPECT_EQ(pictures.At(x + 20, 540), pictures.Pixel("invelements.bmp", slot + 1)) << k;
        else
            EXPECT_EQ(pictures.At(x + 20, 540), kGround) << k;
    }
    // Counts: also "0" under the empty icon; slots 9 and 10 are never shown.
    EXPECT_EQ(pictures.text.Texts(), (std::vector<std::string>{"15", "16", "0", "18"}));
    // Icons 1 to 3 are drawn without their colour key, the fourth with it.
    EXPECT_EQ(pictures.At(350, 530), 0);
    // The third icon's key pixel, at column 470, is not probed because the empty slot draws no
    // icon.
    EXPECT_EQ(pictures.At(410, 530), 0);
    EXPECT_EQ(pictures.At(530, 530), kGround);
}

// Frames 1 and 2 are the right and left arrows at rest, 3 and 4 the same arrows pressed. Each draw
// clears the flag it has shown, so the next draw returns that arrow to its resting frame without
// any other call.
TEST_F(Panel, APressedArrowShowsForOneFrame) {
    f->InvRightFlash = true;
    DrawInventory(*f, graphics);
    EXPECT_EQ(pictures.At(590, 550), pictures.Pixel("InvArrows.bmp", 3));
    EXPECT_EQ(pictures.At(320, 550), pictures.Pixel("InvArrows.bmp", 2));
    EXPECT_FALSE(f->InvRightFlash);

    f->InvLeftFlash = true;
    DrawInventory(*f, graphics);
    EXPECT_EQ(pictures.At(590, 550), pictures.Pixel("InvArrows.bmp", 1));
    EXPECT_EQ(pictures.At(320, 550), pictures.Pixel("InvArrows.bmp", 4));
    EXPECT_FALSE(f->InvLeftFlash);

    DrawInventory(*f, graphics);
    EXPECT_EQ(pictures.At(320, 550), pictures.Pixel("InvArrows.bmp", 2));
}

TEST_F(Panel, ThePressesOfTheFramesInputAreDrawnOnceAfterIt) {
    // The manastone button pressed by a click: frame 2 at (189, 539).
    f->StoneButtonFlash = true;
    DrawPanelPresses(*f, graphics);
    EXPECT_EQ(pictures.At(200, 550), pictures.Pixel("button1.bmp", 2));
    EXPECT_EQ(pictures.At(188, 550), kGround);
    EXPECT_FALSE(f->StoneButtonFlash);
    // The SHIFT drag box, drawn over the button, from the press to the pointer.
    f->DragBoxShown = true;
    f->DragX = 210;
    f->DragY = 560;
    f->MouseX = 250;
    f->MouseY = 580;
    // The button's flag is already cleared; its picture is still there from the draw before. That
    // lets (230, 570), inside the box, show that the box is an outline and not filled.
    DrawPanelPresses(*f, graphics);
    const uint16_t orange = NearestPixel(Rgb(255, 130, 29));
    // The lines run one pixel inside the press point (210, 560), hence column 211 and row 561.
    EXPECT_EQ(pictures.At(211, 570), orange);
    EXPECT_EQ(pictures.At(230, 561), orange);
    EXPECT_EQ(pictures.At(230, 570), pictures.Pixel("button1.bmp", 2));
    EXPECT_FALSE(f->DragBoxShown);
    // Nothing pressed: nothing drawn.
    pictures.Clear();
    DrawPanelPresses(*f, graphics);
    EXPECT_EQ(pictures.At(200, 550), kGround);
    EXPECT_EQ(pictures.At(210, 570), kGround);
}

TEST_F(Panel, PanelPicturesFollowTheArcAndHidingKeepsTheMeterAndMinimap) {
    // Placing a stone changes the button to its gray picture. A hidden panel has no panel or
    // button picture to expect, so those names are null and must not be looked up.
    struct Case {
        Integer arc;
        bool visible, placing;
        const char *panel, *button, *meter;
    } cases[] = {
        {kOpeningArc, true, false, "interface_part4.bmp", "button1.bmp", "ManaMeter.bmp"},
        {kGoodArc, true, true, "interface_part4good.bmp", "button1gray.bmp", "manametergood.bmp"},
        {kEvilArc, true, false, "interface_part4evil.bmp", "button1.bmp", "manameterevil.bmp"},
        {kEvilArc, false, false, nullptr, nullptr, "manameterevil.bmp"},
    };
    for (const Case& c : cases) {
        pictures.Clear();
        f->CampaignArc = c.arc;
        f->PanelVisible = c.visible;
        f->oStonePlacing = c.placing;
        // Half the cap leaves the point probed below, 39 columns and 4 rows into the meter, on the
        // empty frame.
        f->oMana = 500;
        f->oManaCap = 1000;
        DrawInterface(*f, graphics);
        // The empty mana meter (frame 2) at (661, 466).
        EXPECT_EQ(pictures.At(700, 470), pictures.Pixel(c.meter, 2)) << c.meter;
        EXPECT_EQ(pictures.At(1, 1), pictures.Pixel("minimapframe.bmp"));
        if (c.visible) {
            EXPECT_EQ(pictures.At(100, 500), pictures.Pixel(c.panel));
            EXPECT_EQ(pictures.At(200, 550), pictures.Pixel(c.button, 1));
            EXPECT_EQ(pictures.At(320, 550), pictures.Pixel("InvArrows.bmp", 2));
        } else {
            EXPECT_EQ(pictures.At(100, 500), kGround);
            EXPECT_EQ(pictures.At(320, 550), kGround);
        }
    }
}

TEST(BPIFade, FadesInAndOutOverFifteenFramesWithTheOptionOn) {
    for (bool on : {true, false}) {
        Form1 f;
        f.OptIndicatorAlpha = true;
        f.CollisionOverlayOn = on;
        f.CollisionFading = true;
        // Fading in, the fourteen calls give 0, 10 and so on up to 130; fading out, they give 140
        // down to 10.
        for (int frame = 0; frame < 14; ++frame) {
            BPIFade(f);
            EXPECT_EQ(f.CollisionOverlayAlpha, on ? frame * 10 : 140 - frame * 10);
            EXPECT_TRUE(f.CollisionFading);
        }
        BPIFade(f); // the fifteenth frame ends the fade
        // The last call sets 140 in both directions, so after fading out the alpha jumps from 10
        // back to 140 and does not by itself tell whether the overlay is on.
        EXPECT_EQ(f.CollisionOverlayAlpha, 140);
        EXPECT_EQ(f.CollisionFadeStep, 0);
        EXPECT_FALSE(f.CollisionFading);
        // With the fade over, a further call must not start another.
        BPIFade(f);
        EXPECT_EQ(f.CollisionOverlayAlpha, 140);
    }
}

TEST(BPIFade, WithTheOptionOffNothingFadesAndTheFadeStaysSet) {
    Form1 f;
    f.CollisionOverlayOn = false;
    f.CollisionFading = true;
    f.CollisionOverlayAlpha = 140;
    // Twenty calls are more than the fifteen of a full fade, so a step that advanced at all would
    // show in the values below.
    for (int frame = 0; frame < 20; ++frame)
        BPIFade(f);
    EXPECT_EQ(f.CollisionOverlayAlpha, 140);
    EXPECT_EQ(f.CollisionFadeStep, 0);
    EXPECT_TRUE(f.CollisionFading);
}

} // namespace

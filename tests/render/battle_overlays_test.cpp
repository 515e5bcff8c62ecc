/*
 * Draws the battle's overlays into a small painted world and reads single pixels back: selection
 * circles, the rings that show who attacks whom, and the previews at the pointer. A test places
 * elements or stones, sets the view, the pointer and the options, calls one drawing function and
 * compares pixels. kGround at a place means that nothing was drawn there. Drawing and pulsing are
 * separate calls, and the circle is drawn with the alpha it has before the pulse moves on.
 */
#include "../battle/battle_fixture.h"
#include "painted_pictures.h"
#include "render/battle_overlays.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

// The width and height of one frame. The ring strips hold several frames side by side, so their
// surfaces are wider than this.
const std::map<std::string, std::pair<int, int>> kSizes = {{"selectioncircle.bmp", {195, 180}},
                                                           {"meleeindicator.bmp", {195, 180}},
                                                           {"collisionsquares.bmp", {20, 20}},
                                                           {"fireplacement.bmp", {74, 60}},
                                                           {"manastoneplacement.bmp", {189, 60}}};

uint16_t Blended(uint16_t over, uint16_t under, int alpha) {
    // Both colours are copies and the result is written over under. Expected values go through the
    // game's own BlendSpan, so these tests check the place, the frame and the alpha, not the
    // arithmetic of blending.
    BlendSpan(&over, &under, 1, alpha, 0);
    return under;
}

class Overlays : public ::testing::Test {
  protected:
    Overlays() : pictures(kSizes), f(MakeBattleWorld()) {}
    PaintedGraphics pictures;
    std::unique_ptr<Form1> f;
    // Refers to a member of pictures and therefore has to be declared after it, because members
    // are set up in the order of their declaration.
    Graphics& graphics = pictures.graphics;
};

TEST(IndicatorDirection, TheHeadingFromTargetToAttackerInStepsOf45Degrees) {
    // The heading runs clockwise from straight up, is rounded to a whole degree and then divided
    // by 45 without remainder. Straight up can therefore give 0 or 8: a heading of 359.6 becomes
    // 360, and 360 / 45 = 8.
    struct Case {
        Long targetX, targetY, elementX, elementY;
        Integer direction;
    } cases[] = {
        {100, 100, 200, 100, 2}, // straight to the right of its target: 90
        {100, 100, 0, 100, 6},   // to the left: 270
        {100, 100, 100, 200, 4}, // below: 180
        {100, 100, 100, 0, 0},   // above: 0
        {1000, 1000, 993, 0, 8}, // 359.6 rounds to 360
        {0, 1020, 1000, 0, 0},   // 44.4 rounds to 44
        {0, 1000, 1000, 0, 1},   // 45
        {0, 0, 1000, 1000, 3},   // 135
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndicatorDirection(c.targetX, c.targetY, c.elementX, c.elementY), c.direction)
            << c.elementX << ", " << c.elementY;
}

TEST_F(Overlays, TheSelectionCirclePulsesWithTheAlphaOption) {
    const int slot = AddElement(*f, kPlayerSide, 1, 300, 200);
    // A view that does not start at 0, 0 shows that map places are turned into screen places
    // before drawing.
    f->ViewRect = Rect{100, 50, 900, 650};
    ElementRecord& e = f->oElements[slot];
    e.Selected = true;
    e.SelectAnim = 248;
    e.SelectFrame = SelectionPulse::Brightening;
    f->OptIndicatorAlpha = true;

    DrawSelectionCircles(*f, graphics);
    AdvanceSelectionPulse(*f);

    // Centre (320, 220) on the map, (220, 170) on screen; the circle 97 left and 92 up.
    const uint16_t circle = pictures.Pixel("selectioncircle.bmp");
    // Drawn with 248, the alpha before the pulse moved on. The place is 220 - 97 = 123 and 170 -
    // 92 = 78. The 92 is not half of the frame's height of 180, so these offsets cannot be worked
    // out from the size.
    EXPECT_EQ(pictures.At(123, 78), Blended(circle, kGround, 248));
    EXPECT_EQ(pictures.At(122, 78), kGround);
    EXPECT_EQ(pictures.At(123, 77), kGround);
    EXPECT_EQ(e.SelectAnim, 255);
    EXPECT_EQ(e.SelectFrame, SelectionPulse::Dimming);

    // The pulse falls back to 73, rises again, and so on.
    e.SelectAnim = 80;
    e.SelectFrame = SelectionPulse::Brightening;
    std::vector<Integer> turns;
    // Up from 80 to 255, down to 73 and up to 255 again is 175 + 182 + 182 = 539 steps of alpha.
    // The 80 frames must cover that, but not the 721 that a fourth turn would need.
    for (int frame = 0; frame < 80; ++frame) {
        const SelectionPulse before = e.SelectFrame;
        DrawSelectionCircles(*f, graphics);
        AdvanceSelectionPulse(*f);
        // Noted after the pulse has moved, so the value is the end that was just reached: the
        // direction changes in the same frame.
        if (e.SelectFrame != before) turns.push_back(e.SelectAnim);
    }
    EXPECT_EQ(turns, (std::vector<Integer>{255, 73, 255}));
}

TEST_F(Overlays, WithoutTheAlphaOptionTheCircleIsBlittedAndDoesNotPulse) {
    const int slot = AddElement(*f, kPlayerSide, 1, 300, 200);
    AddElement(*f, kPlayerSide, 1, 600, 400); // not selected
    ElementRecord& e = f->oElements[slot];
    e.Selected = true;
    e.SelectAnim = 100;
    e.SelectFrame = SelectionPulse::Brightening;

    DrawSelectionCircles(*f, graphics);
    AdvanceSelectionPulse(*f);

    // No view is set here, so map and screen places are the same: 320 - 97 = 223 and 220 - 92 =
    // 128. The unselected element's circle would start at 523, 328.
    EXPECT_EQ(pictures.At(223, 128), pictures.Pixel("selectioncircle.bmp"));
    EXPECT_EQ(pictures.At(523, 328), kGround);
    EXPECT_EQ(e.SelectAnim, 100);
}

// Ring frames that show only one pixel each, in the top row at their own column, so that
// several rings drawn at one place can all be seen.
void MarkerRings(Graphics& graphics, std::string_view name) {
    Surface& s = graphics.Pictures.SurfaceOf(name);
    // Counted from 0, frame k keeps the pixel in column k of its top row: x = 196 lies in frame 1
    // at column 1 and stays. The rest becomes 0, which the drawing leaves out, so rings on top of
    // each other do not hide one another.
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (y != 0 || x % 195 != x / 195) s.At(x, y) = 0;
}

TEST_F(Overlays, EveryAttackOfAnElementGetsItsRing) {
    MarkerRings(graphics, "meleeindicator.bmp");
    MarkerRings(graphics, "meleeindicatorenemy.bmp");
    const int attacker = AddElement(*f, kPlayerSide, 3, 500, 300);
    const int target = AddElement(*f, kComputerSide, 1, 400, 300); // the attacker is right: 2
    const int stone = AddStone(*f, kComputerSide, 500, 500);       // the attacker is above: 0
    // One element is given three attacks at once, on an element, a stone and the citadel. A
    // drawing that stopped at the first would miss a ring.
    f->oElements[attacker].MeleeTarget = static_cast<Integer>(target);
    f->oElements[attacker].RangedStone = static_cast<Integer>(stone);
    f->oElements[attacker].MeleeCitadel = true; // seen from (1200, 100) at heading 254: 5
    // The computer's element attacks the player's citadel at (100, 1200): heading 18.4: 0.
    f->eElements[target].RangedCitadel = true;

    DrawFightingIndicator(*f, graphics);

    // Attacker centre (520, 320): rings at (423, 228); frame d shows its pixel at column d - 1.
    EXPECT_EQ(pictures.At(423 + 1, 228), pictures.Pixel("meleeindicator.bmp", 2));
    EXPECT_EQ(pictures.At(423 + 4, 228), pictures.Pixel("meleeindicator.bmp", 5));
    // Direction 0 draws nothing without the alpha option.
    EXPECT_EQ(pictures.At(420 - 97 - 1, 320 - 92), kGround);
    // Counts the whole screen, so a ring drawn at a wrong place is noticed too. Of the four
    // attacks two have direction 0 and draw nothing, which leaves two pixels.
    int inked = 0;
    for (int x = 0; x < 800; ++x)
        for (int y = 0; y < 600; ++y)
            inked += pictures.At(x, y) != kGround;
    EXPECT_EQ(inked, 2);
}

TEST_F(Overlays, WithTheAlphaOptionRingsBlendFromFrameIndexZero) {
    f->OptIndicatorAlpha = true;
    const int attacker = AddElement(*f, kComputerSide, 1, 500, 100);
    const int target = AddElement(*f, kPlayerSide, 1, 500, 300); // the attacker is above: 0
    f->eElements[attacker].MeleeTarget = static_cast<Integer>(target);

    DrawFightingIndicator(*f, graphics);

    // With the alpha option the frames count from 0, so direction 0 shows the first frame, which
    // Pixel calls 1. The same direction draws nothing without the option. The ring is blended with
    // an alpha of 160.
    EXPECT_EQ(pictures.At(423, 28),
              Blended(pictures.Pixel("meleeindicatorenemy.bmp", 1), kGround, 160));
}

TEST_F(Overlays, SummonAndManastonePreviewsShowWhetherThePlaceIsFree) {
    f->CollisionOverlayOn = true;
    f->SummonPending = true;
    f->MouseX = 400;
    f->MouseY = 300;
    struct Case {
        Integer type;
        bool occupied;
        uint16_t at380x280;
    } cases[] = {
        {1, false, pictures.Pixel("fireplacement.bmp", 1)},
        {1, true, pictures.Pixel("fireplacement.bmp", 2)},
        {10, false, kGround}, // Creation is never summoned
        {0, false, kGround},
    };
    for (const Case& c : cases) {
        pictures.Clear();
        f->oSummonType = c.type;
        // Type 0 marks a slot as empty. Without this the element placed by the occupied case would
        // still block the place in the cases after it.
        f->eElements[1].ElType = 0;
        if (c.occupied) AddElement(*f, kComputerSide, 2, 410, 310);
        DrawCollisionSquare(*f, graphics);
        // The preview starts 20 pixels left of and above the pointer: 400 - 20 = 380 and 300 - 20
        // = 280. Frame 1 means free and frame 2 occupied.
        EXPECT_EQ(pictures.At(380, 280), c.at380x280) << c.type;
        EXPECT_EQ(pictures.At(379, 280), kGround);
    }

    pictures.Clear();
    f->SummonPending = false;
    f->StonePending = true;
    f->eElements[1].ElType = 0;
    DrawCollisionSquare(*f, graphics);
    // A stone's preview has its own offsets, 30 to the left and 25 up: 400 - 30 = 370 and 300 - 25
    // = 275.
    EXPECT_EQ(pictures.At(370, 275), pictures.Pixel("manastoneplacement.bmp", 1));
    AddStone(*f, kPlayerSide, 350, 260);
    // Drawn without clearing first: the frame for an occupied place covers the one before it at
    // the same spot.
    DrawCollisionSquare(*f, graphics);
    EXPECT_EQ(pictures.At(370, 275), pictures.Pixel("manastoneplacement.bmp", 2));
}

TEST_F(Overlays, TheMovePreviewMarksTheCornersOfTheSelectedElementAtThePointer) {
    const int selected = AddElement(*f, kPlayerSide, 1, 100, 100);
    f->oSelected = static_cast<Integer>(selected);
    f->SelectionActive = true;
    // Clears the screen, moves the pointer, draws, and gives the pixels at the four corners 20
    // away from the pointer, clockwise from the top left. Four equal values mean that all corners
    // show the same mark.
    auto marks = [&](Integer mouseX, Integer mouseY) {
        pictures.Clear();
        f->MouseX = mouseX;
        f->MouseY = mouseY;
        DrawCollisionSquare(*f, graphics);
        std::vector<uint16_t> shown;
        for (auto [x, y] : {std::pair{mouseX - 20, mouseY - 20},
                            {mouseX + 20, mouseY - 20},
                            {mouseX + 20, mouseY + 20},
                            {mouseX - 20, mouseY + 20}})
            shown.push_back(pictures.At(x, y));
        return shown;
    };
    const uint16_t fits = pictures.Pixel("collisionsquares.bmp", 1);
    const uint16_t blocked = pictures.Pixel("collisionsquares.bmp", 2);
    EXPECT_EQ(marks(400, 300), std::vector<uint16_t>(4, fits));
    // Its own place counts as an obstacle.
    EXPECT_EQ(marks(120, 120), std::vector<uint16_t>(4, blocked));
    // Over an enemy a blocked spot shows nothing: the click attacks.
    const int enemy = AddElement(*f, kComputerSide, 1, 380, 280);
    f->OverEnemyElement = true;
    f->eElementUnderCursor = static_cast<Integer>(enemy);
    EXPECT_EQ(marks(400, 300), std::vector<uint16_t>(4, kGround));
    // The flags are set one at a time, so each is shown to hide the marks by itself. With both off
    // again the blocked marks return, which proves that the flags hid them and not the place.
    f->OverEnemyElement = false;
    f->OverEnemyCitadel = true;
    EXPECT_EQ(marks(400, 300), std::vector<uint16_t>(4, kGround));
    f->OverEnemyCitadel = false;
    EXPECT_EQ(marks(400, 300), std::vector<uint16_t>(4, blocked));
    // A free spot shows the fitting marks whatever is under the pointer.
    f->OverEnemyBuilding = true;
    EXPECT_EQ(marks(600, 300), std::vector<uint16_t>(4, fits));

    // With the cursor alpha option the marks blend with the overlay's alpha.
    f->OverEnemyBuilding = false;
    // From here on both kinds of mark are blended, with the alpha taken from
    // CollisionOverlayAlpha. The flags for things under the pointer are all off, or the blocked
    // spot would show nothing to compare.
    f->OptCursorAlpha = true;
    f->CollisionOverlayAlpha = 70;
    EXPECT_EQ(marks(600, 300), std::vector<uint16_t>(4, Blended(fits, kGround, 70)));
    EXPECT_EQ(marks(400, 300), std::vector<uint16_t>(4, Blended(blocked, kGround, 70)));
}

} // namespace

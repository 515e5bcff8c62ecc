#include "../battle/battle_fixture.h"
#include "../render/painted_pictures.h"
#include "interface/information_display.h"
#include "interface/pointing.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

// Meters are 60 x 10: W = 60.
const std::map<std::string, std::pair<int, int>> kMeterSizes = {{"Meter1.bmp", {60, 10}},
                                                                {"evasionmeter.bmp", {60, 10}}};

TEST(MeterFillWidth, IsTheShareOfTheMaximumHeldToTheMeter) {
    struct Case {
        Long W;
        Single v, m;
        Long width;
    } cases[] = {
        {60, 25, 50, 30},   // half
        {60, 50, 50, 60},   // full
        {60, 1, 50, 1},     // 1.2 shows 1
        {61, 1, 2, 31},     // 61 - nearest(30.5): the half goes to the even 30
        {60, 0, 50, 0},     // nothing
        {60, -5, 50, 0},    // below nothing
        {60, 80, 50, 60},   // more than the maximum: held to the meter, not 96
        {60, 5, 0, 60},     // a maximum of 0 divides by zero: held to the meter
        {60, 5, -10, 0},    // a negative maximum gives a negative share: held to 0
        {60, 32767, 1, 60}, // far past the maximum
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeterFillWidth(c.W, c.v, c.m), c.width) << c.v << " of " << c.m;
}

class InformationDisplay : public ::testing::Test {
  protected:
    InformationDisplay() : pictures(kMeterSizes), f(MakeBattleWorld()) {}
    // The first column of the meter at (x, y) that does not show the fill picture, along a
    // row below the numbers.
    int FillEnd(std::string_view fill, int x, int y) {
        y += 5;
        int end = x;
        while (end < 800 && pictures.At(end, y) == pictures.Pixel(fill))
            ++end;
        return end;
    }
    PaintedGraphics pictures;
    std::unique_ptr<Form1> f;
    Graphics& graphics = pictures.graphics;
};

TEST_F(InformationDisplay, AnEnemyLavaHalfAliveIsNamedAndShowsHalfALifeBar) {
    const int slot = AddElement(*f, kComputerSide, 4, 400, 300);
    f->eElements[slot].Life = 25; // of 50
    f->ViewRect = Rect{100, 50, 900, 650};
    f->OverEnemyElement = true;
    f->eElementUnderCursor = static_cast<Integer>(slot);

    DrawPointerBars(*f, graphics);
    WriteHighlights(*f, graphics);

    // The element stands at screen (300, 250): the life meter there, the defence meter 20
    // above, the evasion meter 20 below and the attack kind 38 to the left.
    EXPECT_EQ(FillEnd("meter1e.bmp", 300, 250), 330);
    EXPECT_EQ(pictures.At(330, 250), pictures.Pixel("meter1egray.bmp"));
    EXPECT_EQ(FillEnd("meter2e.bmp", 300, 230), 360); // defence 700 of 700
    EXPECT_EQ(pictures.At(300, 270), pictures.Pixel("evasionmeter.bmp"));
    EXPECT_EQ(pictures.At(262, 230),
              pictures.Pixel("meleeorrangede.bmp", Stored(AttackStyle::Melee)));

    // The numbers' shadows as given: the defence black at (x + 77, y - 19) and white at
    // (x + 76, y - 20); the computer's life black at (x + 60, y + 1) and white at (x + 59, y);
    // the evasion black at (x + 58, y + 18) and white at (x + 57, y + 17).
    EXPECT_EQ(pictures.At(377, 231), kBlackPixel);
    EXPECT_EQ(pictures.At(376, 230), kWhitePixel);
    EXPECT_EQ(pictures.At(360, 251), kBlackPixel);
    EXPECT_EQ(pictures.At(359, 250), kWhitePixel);
    EXPECT_EQ(pictures.At(358, 268), kBlackPixel);
    EXPECT_EQ(pictures.At(357, 267), kWhitePixel);
    // The caption, black one pixel down and right of the white.
    EXPECT_EQ(pictures.At(601, 451), kBlackPixel);
    EXPECT_EQ(pictures.At(600, 450), kWhitePixel);
    const std::vector<std::string> texts = pictures.text.Texts();
    EXPECT_EQ(texts, (std::vector<std::string>{"700", "700", "25", "25", "10%", "10%",
                                               "Enemy Lava Element", "Enemy Lava Element"}));
    for (const DotText::Drawn& d : pictures.text.texts) {
        EXPECT_EQ(d.Font, "Lucida Blackletter");
        EXPECT_EQ(d.Points, 12);
    }
}

TEST_F(InformationDisplay, ThePointerOnTheRightEdgeOfAFootprintStillNamesAndShowsIt) {
    // A Lava of the computer at (400, 300), 40 x 40: its right edge is x 440.
    const int slot = AddElement(*f, kComputerSide, 4, 400, 300);
    f->eElements[slot].Life = 25;
    struct Case {
        Integer mouseX, mouseY;
        bool shown;
    } cases[] = {
        {440, 320, true}, {420, 340, true}, {400, 300, true}, {441, 320, false}, {420, 341, false}};
    for (const Case& c : cases) {
        pictures.Clear();
        f->MouseX = c.mouseX;
        f->MouseY = c.mouseY;
        CheckMouseOver(*f);
        DrawPointerBars(*f, graphics);
        WriteHighlights(*f, graphics);
        EXPECT_EQ(f->OverEnemyElement, c.shown) << c.mouseX << ", " << c.mouseY;
        EXPECT_EQ(FillEnd("meter1e.bmp", 400, 300), c.shown ? 430 : 400);
        EXPECT_EQ(pictures.At(600, 450), c.shown ? kWhitePixel : kGround);
    }
}

TEST_F(InformationDisplay, OfTwoOverlappingEnemiesTheHigherSlotIsNamedAndShown) {
    AddElement(*f, kComputerSide, 4, 400, 300);                 // Lava
    const int ice = AddElement(*f, kComputerSide, 5, 420, 310); // Ice over it
    f->eElements[ice].Life = 16;                                // of 32
    f->MouseX = 430;
    f->MouseY = 320;
    CheckMouseOver(*f);
    DrawPointerBars(*f, graphics);
    WriteHighlights(*f, graphics);
    EXPECT_EQ(f->eElementUnderCursor, ice);
    EXPECT_EQ(FillEnd("meter1e.bmp", 420, 310), 450);
    const std::vector<std::string> texts = pictures.text.Texts();
    EXPECT_EQ(texts.back(), "Enemy Ice Element");
}

TEST_F(InformationDisplay, OwnElementBarsUseThePlayersPicturesAndShowADefenceOfZeroEmpty) {
    const int slot = AddElement(*f, kPlayerSide, 6, 200, 200);
    f->oElements[slot].Defence = 0;
    f->OverOwnElement = true;
    f->oElementUnderCursor = static_cast<Integer>(slot);

    DrawPointerBars(*f, graphics);

    EXPECT_EQ(pictures.At(200, 180), pictures.Pixel("meter2grey.bmp")); // empty defence
    EXPECT_EQ(FillEnd("Meter1.bmp", 200, 200), 260);                    // full life
    EXPECT_EQ(pictures.At(162, 180),
              pictures.Pixel("meleeorranged.bmp", Stored(AttackStyle::Melee)));
    // The player's life number: black at (x + 59, y), white at (x + 60, y + 1).
    EXPECT_EQ(pictures.At(259, 200), kBlackPixel);
    EXPECT_EQ(pictures.At(260, 201), kWhitePixel);
    EXPECT_EQ(pictures.text.Texts()[0], "0");
}

TEST_F(InformationDisplay, BuildingBarsShowTheStoneOrTheCitadelOfWhatIsPointedAt) {
    const int own = AddStone(*f, kPlayerSide, 300, 300, 250);
    const int enemy = AddStone(*f, kComputerSide, 500, 100, 500);
    f->oCitadelLife = 0;
    f->eCitadelLife = 750;
    f->eCitadelMaxLife = 1000;
    f->oCitadelMaxLife = 1000;
    struct Case {
        bool ownBuilding, ownCitadel, enemyBuilding, enemyCitadel;
        int stone;
        Long x, y;
        const char* fill;
        int fillEnd;
        const char* number;
    } cases[] = {
        {true, false, false, false, own, 300, 300, "Meter1.bmp", 330, "250"},
        {false, false, true, false, enemy, 500, 100, "meter1e.bmp", 560, "500"},
        {false, false, true, true, enemy, 1200, 100, "meter1e.bmp", 1245, "750"},
        // A fallen citadel shows its meter empty.
        {true, true, false, false, own, 100, 1200, "meter1grey.bmp", 0, "0"},
    };
    f->ViewRect = Rect{0, 0, 800, 600};
    for (const Case& c : cases) {
        pictures.Clear();
        f->OverOwnBuilding = c.ownBuilding;
        f->OverOwnCitadel = c.ownCitadel;
        f->OverEnemyBuilding = c.enemyBuilding;
        f->OverEnemyCitadel = c.enemyCitadel;
        f->StoneUnderCursor = static_cast<Integer>(c.stone);
        // Citadels lie off this view: move the view onto them.
        f->ViewRect = Rect{0, 0, 800, 600};
        if (c.x >= 800) f->ViewRect = Rect{1000, 0, 1800, 600};
        if (c.y >= 600) f->ViewRect = Rect{0, 1000, 800, 1600};
        const int sx = static_cast<int>(c.x - f->ViewRect.Left);
        const int sy = static_cast<int>(c.y - f->ViewRect.Top);

        DrawPointerBars(*f, graphics);

        if (c.fillEnd)
            EXPECT_EQ(FillEnd(c.fill, sx, sy), c.fillEnd - f->ViewRect.Left) << c.number;
        else
            EXPECT_EQ(pictures.At(sx, sy), pictures.Pixel(c.fill));
        EXPECT_EQ(pictures.text.Texts(), (std::vector<std::string>{c.number, c.number}));
        EXPECT_EQ(pictures.At(sx + 59, sy), kBlackPixel);
        EXPECT_EQ(pictures.At(sx + 60, sy + 1), kWhitePixel);
    }
}

TEST_F(InformationDisplay, NothingUnderThePointerOrADraggedViewDrawsNoBars) {
    const int slot = AddElement(*f, kPlayerSide, 1, 10, 10);
    DrawPointerBars(*f, graphics);
    EXPECT_TRUE(pictures.text.texts.empty());
    EXPECT_EQ(pictures.At(10, 10), kGround);

    f->OverOwnElement = true;
    f->oElementUnderCursor = static_cast<Integer>(slot);
    f->MiniMapDrag = true;
    DrawPointerBars(*f, graphics);
    EXPECT_TRUE(pictures.text.texts.empty());
    EXPECT_EQ(pictures.At(10, 10), kGround);
    f->MiniMapDrag = false;
    DrawPointerBars(*f, graphics);
    EXPECT_EQ(pictures.At(10, 10), pictures.Pixel("Meter1.bmp"));
}

TEST_F(InformationDisplay, CuesNameThePendingCommandOnceForEverySelectedElement) {
    AddElement(*f, kPlayerSide, 1, 100, 100);
    AddElement(*f, kPlayerSide, 2, 300, 100);
    AddElement(*f, kPlayerSide, 3, 500, 100);
    struct Case {
        bool summon, stone;
        std::vector<int> selected;
        bool overEnemyElement, overEnemyBuilding;
        std::vector<std::string> lines;
    } cases[] = {
        {false, false, {}, false, false, {}},
        {true, false, {}, false, false, {"Left-click to Summon element"}},
        {false, true, {}, false, false, {"Left-click to Build manastone"}},
        {false,
         false,
         {1, 3},
         false,
         false,
         {"Right-click to Move element", "Right-click to Move element"}},
        {false, false, {2}, true, false, {"Right-click to Attack"}},
        {false,
         false,
         {1, 2, 3},
         false,
         true,
         {"Right-click to Attack", "Right-click to Attack", "Right-click to Attack"}},
        {true,
         true,
         {2},
         false,
         false,
         {"Left-click to Summon element", "Left-click to Build manastone",
          "Right-click to Move element"}},
    };
    for (const Case& c : cases) {
        pictures.Clear();
        f->SummonPending = c.summon;
        f->StonePending = c.stone;
        for (int slot = 1; slot <= 3; ++slot)
            f->oElements[slot].Selected =
                std::find(c.selected.begin(), c.selected.end(), slot) != c.selected.end();
        f->OverEnemyElement = c.overEnemyElement;
        f->OverEnemyBuilding = c.overEnemyBuilding;

        WriteCues(*f, graphics);

        std::vector<std::string> expected;
        for (const std::string& line : c.lines) // black, then white
            expected.insert(expected.end(), {line, line});
        EXPECT_EQ(pictures.text.Texts(), expected);
        if (!c.lines.empty()) {
            EXPECT_EQ(pictures.At(11, 491), kBlackPixel);
            EXPECT_EQ(pictures.At(10, 490), kWhitePixel);
        }
    }
}

TEST_F(InformationDisplay, HighlightsNameEnemyBuildingsAndNoCaptionForTheTypesWithout) {
    const int creation = AddElement(*f, kComputerSide, 10, 100, 100);
    struct Case {
        bool element, building, citadel;
        std::vector<std::string> texts;
    } cases[] = {
        {false, true, false, {"Enemy Manastone", "Enemy Manastone"}},
        {false, true, true, {"Enemy Citadel", "Enemy Citadel"}},
        {true, false, false, {}}, // Creation has no caption
        {false, false, true, {}}, // the citadel flag alone names nothing
    };
    for (const Case& c : cases) {
        pictures.Clear();
        f->OverEnemyElement = c.element;
        f->eElementUnderCursor = static_cast<Integer>(creation);
        f->OverEnemyBuilding = c.building;
        f->OverEnemyCitadel = c.citadel;
        WriteHighlights(*f, graphics);
        EXPECT_EQ(pictures.text.Texts(), c.texts);
    }
}

} // namespace

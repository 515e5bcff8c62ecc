/*
 * Checks the element screen: loading and showing its description texts, finding the description
 * under the pointer, and drawing meters, inventory, alignment picture and stock buttons. The text
 * tests write real files to a temporary directory, load them into a Form1 and then show them from
 * there. The drawing tests set fields of a Form1, call a drawing function and compare back buffer
 * pixels with the painted colour of the expected picture and frame. Text is recorded in the order
 * drawn, and each one leaves a single pixel at its position.
 */
#include "../render/painted_pictures.h"
#include "core/fatal_error.h"
#include "pack/pack_files.h"
#include "screens/element_screen.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace zelk;
using namespace zelk::test_support;
namespace fs = std::filesystem;

namespace {

// The bar of the Life and Death meters is 20 x 100.
const std::map<std::string, std::pair<int, int>> kSizes = {{"lifedeathmeter.bmp", {20, 100}},
                                                           {"buildelementsscreen.bmp", {800, 600}},
                                                           {"faces.bmp", {314, 190}},
                                                           {"invelements.bmp", {50, 50}},
                                                           {"dln.bmp", {18, 126}},
                                                           {"ok.bmp", {52, 46}},
                                                           {"cursor1.bmp", {32, 32}}};

// An installation directory with description files of three lines each ("N line 1",
// "N line 2", "." never shown) and the eighteen button lines.
class Descriptions : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's directories.
        dir = fs::temp_directory_path() /
              ("zelk-descriptions-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "Descriptions");
        // Binary mode writes the \r\n pairs exactly as given, so the loader has to strip the \r
        // itself.
        for (int n = 0; n < 16; ++n)
            std::ofstream(dir / "Descriptions" / (std::to_string(n) + ".txt"), std::ios::binary)
                << n << " line 1\r\n"
                << n << " line 2\r\n.\r\n";
        // This stream closes when SetUp returns, so its lines are on disk before a test calls
        // Load.
        std::ofstream buttons(dir / "Descriptions" / "buttons.txt", std::ios::binary);
        for (int i = 0; i < 18; ++i)
            buttons << "button " << i << "\r\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    // The texts as the game reads them, from the installation directory's loose files.
    void Load(Form1& f) {
        // The PackFiles object lives only for this call, so whatever is shown later has to be held
        // in the form.
        PackFiles files(dir);
        LoadDescriptions(f, files);
    }
    fs::path dir;
};

TEST_F(Descriptions, ShownFromTheTextsReadOnceWithoutTheirLastLine) {
    // Opening the file again truncates it, so these lines replace the default ones. The final "."
    // is the line that must not appear.
    std::ofstream(dir / "Descriptions" / "6.txt", std::ios::binary)
        << "Shape one Fire\r\ninto Spirit.\r\nMoves you.\r\n.\r\n";
    Form1 f;
    Load(f);
    fs::remove_all(dir / "Descriptions"); // nothing is read again

    PaintedGraphics pictures;
    ShowDescription(f, pictures.graphics.Display, 6);
    EXPECT_EQ(pictures.text.Texts(),
              (std::vector<std::string>{"Shape one Fire", "into Spirit.", "Moves you.", "button 6",
                                        "button 7"}));
    for (const DotText::Drawn& d : pictures.text.texts) {
        EXPECT_EQ(d.Font, "Lucida Blackletter");
        EXPECT_EQ(d.Points, 10);
    }
    // Description lines start at y 355 and lie 20 pixels apart; the two button lines have fixed
    // places at y 475 and 495.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(pictures.At(108, 355 + 20 * k), kWhitePixel);
    EXPECT_EQ(pictures.At(280, 475), kWhitePixel);
    EXPECT_EQ(pictures.At(280, 495), kWhitePixel);

    // The element buttons' lines belong to 3 .. 11 only; every description has its own.
    struct Case {
        // 3 and 11 are the ends of the range with button lines: nine descriptions of two lines use
        // up all eighteen. 0, 12 and 15 lie outside it.
        int index;
        std::vector<std::string> texts;
    } cases[] = {
        {0, {"0 line 1", "0 line 2"}},
        {3, {"3 line 1", "3 line 2", "button 0", "button 1"}},
        {11, {"11 line 1", "11 line 2", "button 16", "button 17"}},
        {12, {"12 line 1", "12 line 2"}},
        {15, {"15 line 1", "15 line 2"}},
    };
    for (const Case& c : cases) {
        pictures.Clear();
        ShowDescription(f, pictures.graphics.Display, c.index);
        EXPECT_EQ(pictures.text.Texts(), c.texts) << c.index;
    }
}

TEST_F(Descriptions, AFileWithoutAFinalLineBreakLosesItsLastLineAndAnEmptyOneShowsNothing) {
    // The last line is dropped whether or not a line break ends it, so "two" is lost here. An
    // empty file is accepted and gives no lines.
    std::ofstream(dir / "Descriptions" / "1.txt", std::ios::binary) << "one\r\ntwo";
    std::ofstream(dir / "Descriptions" / "2.txt", std::ios::binary) << "";
    Form1 f;
    Load(f);
    EXPECT_EQ(f.DescriptionLines[1], (std::vector<std::string>{"one"}));
    EXPECT_TRUE(f.DescriptionLines[2].empty());
}

TEST_F(Descriptions, AMissingFileIsReportedAtLoadingNamingIt) {
    fs::remove(dir / "Descriptions" / "9.txt");
    Form1 f;
    // Runs the loading and returns the error's text, or an empty string on success. It loads again
    // at each call, so it reflects the files as they are at that moment.
    auto failure = [&] {
        try {
            Load(f);
        } catch (const FatalError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_NE(failure().find("Descriptions/9.txt\" cannot be read"), std::string::npos)
        << failure();
    // Putting 9.txt back, with nothing but its last line, lets loading get as far as the missing
    // buttons.txt.
    std::ofstream(dir / "Descriptions" / "9.txt") << ".\r\n";
    fs::remove(dir / "Descriptions" / "buttons.txt");
    EXPECT_NE(failure().find("Descriptions/buttons.txt\""), std::string::npos) << failure();
    // A directory spelled in other letter cases is found.
    std::ofstream(dir / "Descriptions" / "buttons.txt") << "a\r\n";
    // The rename also moves the new buttons.txt, whose single line is enough for loading to
    // succeed.
    fs::rename(dir / "Descriptions", dir / "DESCRIPTIONS");
    EXPECT_EQ(failure(), "");
    EXPECT_EQ(f.ButtonLines[0], "a");
}

// Areas include their edges: x 180 still hits the first one and 181 does not. A point in no area
// gives 0, which is a description of its own. The area at 739, 548 gives 14 while some element is
// in stock and 15 once none is.
TEST(DescriptionIndex, TheLastAreaThatHoldsThePointerWins) {
    // One unit of a single element is enough to count as stocked; the empty state relies on a new
    // WorldState having no stock.
    WorldState stocked, empty, negative;
    stocked.oWaterStock = 1;
    negative.oFireStock = -2;
    struct Case {
        const WorldState* w;
        Long x, y;
        int index;
    } cases[] = {
        {&stocked, 739, 548, 14},  {&stocked, 791, 594, 14}, {&empty, 750, 560, 15},
        {&negative, 750, 560, 15}, // a negative stock counts as used up, as for OK
        {&empty, 738, 560, 0},     {&empty, 156, 139, 1},    {&empty, 180, 240, 1},
        {&empty, 181, 240, 0},     {&empty, 192, 137, 2},    {&empty, 217, 242, 2},
        {&empty, 341, 258, 3},     {&empty, 408, 383, 4},    {&empty, 475, 300, 5},
        {&empty, 358, 300, 6}, // Death and Life of Fire overlap: Life is tested later
        {&empty, 376, 300, 9}, // Life and Take overlap: Take
        {&empty, 443, 300, 10},    {&empty, 527, 350, 0},    {&empty, 526, 350, 11},
        {&empty, 520, 313, 13}, // the alignment picture's area reaches over Earth's Take
        {&empty, 519, 313, 11},    {&empty, 341, 384, 0},    {&empty, 341, 257, 0},
        {&empty, 314, 386, 12},    {&empty, 776, 448, 12},   {&empty, 520, 0, 13},
        {&empty, 800, 313, 13},    {&empty, 600, 100, 13},   {&empty, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescriptionIndexAt(*c.w, c.x, c.y), c.index) << c.x << ", " << c.y;
}

// The top is height - height * power / max, so 100, 50 and 20 give 100 - 40 = 60. Rounding applies
// to the top row and not to the bar's height: 5 - 2.5 gives 2 and 7 - 3.5 gives 4, where rounding
// the height first would give 3 in both cases.
TEST(MeterBarTop, ShowsTheShareOfTheMaximumFromTheBottomHeldToTheBar) {
    struct Case {
        Long height;
        Integer max, power;
        Long top;
    } cases[] = {
        {100, 50, 20, 60},                                 // 40 % of the height, at the bottom
        {100, 50, 50, 0},  {100, 50, 1, 98}, {5, 2, 1, 2}, // 2.5 goes to the even row
        {7, 2, 1, 4},                                      // 3.5 goes to the even row
        {100, 50, 55, 0}, // more than the full scale: the whole bar, not a top of -10
        {100, 0, 48, 0},  // a full scale of 0 after a load: the whole bar
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeterBarTop(c.height, c.max, c.power), c.top) << c.max << " " << c.power;
}

class ElementScreenDrawing : public ::testing::Test {
  protected:
    ElementScreenDrawing() : pictures(kSizes) {
        // Both meters start full, so a test changes only the values it is about.
        f.oDeathMax = f.oLifeMax = 50;
        f.oDeathPower = f.oLifePower = 50;
    }
    Form1 f;
    PaintedGraphics pictures;
    // Members are initialised in the order they are declared, so pictures has to come before this
    // reference into it.
    Graphics& graphics = pictures.graphics;
};

TEST_F(ElementScreenDrawing, MetersShowTheirPowersAndAPowerOfZeroOnlyItsNumber) {
    f.oDeathPower = 20;
    f.oLifePower = 0;
    // Each number is drawn twice, first in black one pixel right and down, then in white, which
    // gives it a shadow. That is why every text appears twice in the list.
    DrawLDMeters(f, graphics);
    const uint16_t bar = pictures.Pixel("lifedeathmeter.bmp");
    // 40 % of the bar, at the bottom: rows 60 .. 99 of the picture at y 201 .. 240.
    EXPECT_EQ(pictures.At(160, 201), bar);
    EXPECT_EQ(pictures.At(160, 240), bar);
    EXPECT_EQ(pictures.At(160, 200), kGround);
    EXPECT_EQ(pictures.At(160, 241), kGround);
    EXPECT_EQ(pictures.At(197, 200), kGround); // no Life bar
    EXPECT_EQ(pictures.text.Texts(), (std::vector<std::string>{" 20", " 20", " 0", " 0"}));
    EXPECT_EQ(pictures.At(156, 221), kBlackPixel);
    EXPECT_EQ(pictures.At(155, 220), kWhitePixel);
    EXPECT_EQ(pictures.At(191, 221), kBlackPixel);
    EXPECT_EQ(pictures.At(190, 220), kWhitePixel);
}

TEST_F(ElementScreenDrawing, APowerAboveItsFullScaleShowsTheWholeBar) {
    f.oDeathPower = 55;
    f.oLifePower = 48;
    f.oLifeMax = 0; // the full scale of a loaded game whose carry was 0
    // Neither value may push the bar out of its place. 55 of 50 would start at row -10, and a full
    // scale of 0 cannot be divided by; both show all 100 rows, y 141 to 240.
    DrawLDMeters(f, graphics);
    const uint16_t bar = pictures.Pixel("lifedeathmeter.bmp");
    EXPECT_EQ(pictures.At(160, 141), bar);
    EXPECT_EQ(pictures.At(160, 240), bar);
    EXPECT_EQ(pictures.At(197, 141), bar);
}

// Slots are 50 pixels apart from x 319, and an element's type picks its frame. A slot of type 0
// ends the row, so in {4, 0, 1} the third slot stays hidden although it is filled. At most nine
// slots are shown.
TEST_F(ElementScreenDrawing, TheInventoryShowsUpToTheFirstEmptySlot) {
    struct Case {
        std::vector<Integer> types;
        std::vector<int> shownAt;
    } cases[] = {
        {{4, 7, 1}, {319, 369, 419}},
        {{4, 0, 1}, {319}},
        {{}, {}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}, {319, 369, 419, 469, 519, 569, 619, 669, 719}},
    };
    for (const Case& c : cases) {
        pictures.Clear();
        // The form is shared by all cases, so slots left from the one before have to be emptied
        // first.
        f.oInvType.fill(0);
        f.oInvCount.fill(0);
        for (size_t slot = 0; slot < c.types.size(); ++slot) {
            f.oInvType[slot] = c.types[slot];
            f.oInvCount[slot] = static_cast<Integer>(slot + 1);
        }
        DrawElementScreenInventory(f, graphics);
        std::vector<std::string> counts;
        for (size_t i = 0; i < c.shownAt.size(); ++i) {
            EXPECT_EQ(pictures.At(c.shownAt[i] + 10, 400),
                      pictures.Pixel("invelements.bmp", c.types[i]));
            counts.push_back(" " + std::to_string(i + 1));
        }
        // The place right after the last shown slot must still be bare ground; after nine slots
        // that is x 779.
        EXPECT_EQ(pictures.At(static_cast<int>(319 + 50 * c.shownAt.size()) + 10, 400), kGround);
        EXPECT_EQ(pictures.text.Texts(), counts);
    }
}

// The evil or good picture is laid over the neutral one with an alpha of 6 for each point of
// alignment, so 10 gives 60 and 43 gives 258, held to 255. Without translucency a single point
// either way already shows the full picture.
TEST_F(ElementScreenDrawing, TheAlignmentPictureShiftsTowardsGoodOrEvil) {
    const uint16_t neutral = pictures.Pixel("faces.bmp", 1), good = pictures.Pixel("faces.bmp", 2),
                   evil = pictures.Pixel("faces.bmp", 3);
    auto blended = [](uint16_t over, uint16_t under, int alpha) {
        uint16_t out = under;
        BlendSpan(&over, &out, 1, alpha, 0);
        return out;
    };
    struct Case {
        Integer alignment;
        bool translucent;
        uint16_t shown;
    } cases[] = {
        {0, true, neutral},
        {-10, true, blended(evil, neutral, 60)},
        {10, true, blended(good, neutral, 60)},
        {43, true, good},   // 258 is held to 255
        {6000, true, good}, // 36000 does not fit an Integer: formed in 32 bits
        {-6000, true, evil},
        {-1, false, evil},
        {1, false, good},
    };
    for (const Case& c : cases) {
        f.Alignment = c.alignment;
        f.OptCursorAlpha = c.translucent;
        pictures.Clear();
        DrawElementsScreen(f, graphics);
        EXPECT_EQ(pictures.At(700, 100), c.shown) << c.alignment;
    }
}

// An element with stock left shows frames 1, 4 and 7 on its three buttons; one at zero or below
// shows 3, 6 and 9. OK shows frame 2 while any element is left and frame 1 afterwards.
TEST_F(ElementScreenDrawing, StockButtonsAndOkShowWhatCanStillBePressed) {
    f.oFireStock = 2;
    f.oWaterStock = 0;
    f.oEarthStock = -1;
    // The pointer is parked in the corner, away from the buttons whose frames are compared.
    f.MouseX = 5;
    f.MouseY = 5;
    DrawElementsScreen(f, graphics);
    EXPECT_FALSE(f.MapViewOn);
    EXPECT_FALSE(f.BattleOn);
    const uint16_t shown[] = {pictures.At(342, 300), pictures.At(359, 300), pictures.At(375, 300),
                              pictures.At(409, 300), pictures.At(426, 300), pictures.At(442, 300),
                              pictures.At(476, 300), pictures.At(493, 300), pictures.At(509, 300)};
    const int frames[] = {1, 4, 7, 3, 6, 9, 3, 6, 9};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(shown[i], pictures.Pixel("dln.bmp", frames[i])) << i;
    EXPECT_EQ(pictures.At(760, 570), pictures.Pixel("ok.bmp", 2));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(pictures.At(345 + 65 * c, 210), pictures.Pixel("invelements.bmp", c + 1));
    const std::vector<std::string> texts = pictures.text.Texts();
    ASSERT_GE(texts.size(), 7u);
    // The first four texts are the two meter numbers, each drawn twice; the stocks follow. A
    // number that is not negative has a space where the minus sign would stand.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 4, texts.begin() + 7),
              (std::vector<std::string>{" 2", " 0", "-1"}));

    // The stocks are now 0, 0 and -1: none is positive, although not all of them are zero.
    f.oFireStock = 0;
    pictures.Clear();
    DrawElementsScreen(f, graphics);
    EXPECT_EQ(pictures.At(760, 570), pictures.Pixel("ok.bmp", 1)); // a negative stock is used up
}

} // namespace

#include "platform/paths.h"
#include "platform/whole_file.h"
#include "screen_fixture.h"
#include "screens/menu.h"
#include "shell/save_slot.h"
#include "shell/screen_flow.h"
#include "shell/settings.h"
#include "world/save_game.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;
namespace fs = std::filesystem;

namespace {

class MenuTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        f->MenuOn = true;
        f->MenuPage = kMainPage;
    }
    MenuClick ClickAt(Integer x, Integer y) {
        f->MouseX = x;
        f->MouseY = y;
        GameMenuServices services(*f, files);
        return intMenuClick(*f, graphics, services);
    }
    std::string Ini() { return ReadWholeFile(dir_ / "zelk.ini").value_or("(none)"); }
};

// A click at a point of a page, and what it must have done.
struct ClickCase {
    const char* what;
    Integer page;
    bool gameInProgress;
    Integer x, y;
    bool hit;
    std::function<void(const Form1&)> check;
};

TEST_F(MenuTest, ClicksActOnTheAreasOfThePageShown) {
    auto onPage = [](Integer page) {
        return [page](const Form1& f) {
            EXPECT_EQ(f.MenuPage, page);
            EXPECT_TRUE(f.MenuOn);
        };
    };
    auto nothing = [](const Form1& f) {
        EXPECT_TRUE(f.MenuOn);
        EXPECT_TRUE(f.LoopRunning);
        EXPECT_EQ(f.OptionButtons, (std::array<Integer, 6>{}));
    };
    const ClickCase cases[] = {
        {"Load or Save without a battle: the load page", 1, false, 402, 315, true,
         onPage(kLoadPage)},
        {"Load or Save over a paused battle: the save page", 1, true, 170, 285, true,
         onPage(kSavePage)},
        {"Options, at its top edge", 1, false, 170, 348, true, onPage(kOptionsPage)},
        {"left of the buttons", 1, false, 169, 300, false, nothing},
        {"between New Game and Load or Save", 1, false, 300, 270, false, nothing},
        {"on the New Game picture below its area", 1, false, 300, 256, false, nothing},
        {"Exit's picture right of its area", 1, false, 399, 450, false, nothing},
        {"Exit ends the loop", 1, false, 398, 465, true,
         [](const Form1& f) { EXPECT_FALSE(f.LoopRunning); }},
        {"Credits", 1, true, 400, 425, true,
         [](const Form1& f) {
             EXPECT_FALSE(f.MenuOn);
             EXPECT_TRUE(f.CreditsOn);
             EXPECT_EQ(f.CreditsTop, 0);
             EXPECT_EQ(f.CreditsBottom, 600);
         }},
        {"Back on the load page", 2, false, 675, 443, true, onPage(kMainPage)},
        {"Load's picture below its area: no saved game to load", 2, false, 300, 420, true,
         [](const Form1& f) {
             EXPECT_TRUE(f.MenuOn);
             EXPECT_NE(f.MenuNotice, "");
         }},
        {"below Load's picture", 2, false, 300, 427, false, onPage(kLoadPage)},
        {"Back on the save page", 3, true, 785, 465, true, onPage(kMainPage)},
        {"left of Save", 3, true, 324, 400, false, onPage(kSavePage)},
        {"toggle 5 at its corner", 4, false, 194, 342, true,
         [](const Form1& f) {
             EXPECT_TRUE(f.OptCitadelGlow);
             EXPECT_EQ(f.OptionButtons, (std::array<Integer, 6>{0, 0, 0, 0, 1, 0}));
             EXPECT_EQ(f.MenuPage, kOptionsPage);
         }},
        {"toggle 1, whose area lies left of the others", 4, false, 175, 215, true,
         [](const Form1& f) { EXPECT_TRUE(f.OptIndicatorAlpha); }},
        {"New Game's spot on the options page", 4, false, 300, 240, false, onPage(kOptionsPage)},
        {"a page that does not exist", 7, false, 300, 240, false, nothing},
    };
    for (const ClickCase& c : cases) {
        f = std::make_unique<Form1>();
        f->LoopRunning = true;
        f->MenuOn = true;
        f->MenuPage = c.page;
        f->GameInProgress = c.gameInProgress;
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClickAt(c.x, c.y).ButtonHit, c.hit);
        c.check(*f);
    }
}

// Every button answers on the middle of what the player sees of it (its picture, less what
// another button's area takes of it) and still on every corner and the middle of the page's
// own area for it; the highlight agrees with the click.
TEST_F(MenuTest, EveryButtonAnswersOnItsPictureAndOnItsOwnArea) {
    for (Integer page : {kMainPage, kLoadPage, kSavePage, kOptionsPage}) {
        std::span<const MenuButton> buttons = MenuButtons(page);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const MenuButton& b = buttons[i];
            // The visible rows of the picture: those no other button's area covers.
            Integer top = b.DrawY, bottom = b.DrawY + b.Height - 1;
            for (size_t j = 0; j < buttons.size(); ++j) {
                const MenuButton& n = buttons[j];
                if (j == i || n.Right < b.DrawX || n.Left >= b.DrawX + b.FrameWidth) continue;
                if (n.Top <= top && n.Bottom >= top) top = n.Bottom + 1;
                if (n.Bottom >= bottom && n.Top <= bottom) bottom = n.Top - 1;
            }
            ASSERT_LE(top, bottom) << b.Picture << " is hidden by its neighbours";
            const Integer right = std::min<Integer>(b.DrawX + b.FrameWidth - 1, 799);
            const std::pair<Integer, Integer> spots[] = {
                {(b.DrawX + right) / 2, (top + bottom) / 2}, // the middle of the picture
                {b.Left, b.Top},
                {b.Right, b.Top},
                {b.Left, b.Bottom},
                {b.Right, b.Bottom},
                {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2},
            };
            for (auto [x, y] : spots) {
                SCOPED_TRACE(std::string(b.Picture) + " on page " + std::to_string(page) + " at " +
                             std::to_string(x) + "," + std::to_string(y));
                EXPECT_EQ(MenuButtonAt(page, x, y), static_cast<int>(i));
                f = std::make_unique<Form1>();
                f->LoopRunning = true;
                f->MenuOn = true;
                f->MenuPage = page;
                f->GameInProgress = page == kSavePage;
                f->MouseX = x;
                f->MouseY = y;
                CheckMenuMouseOver(*f);
                if (page == kMainPage) {
                    EXPECT_EQ(f->MainMenuButtons[i], 1);
                }
                if (page == kOptionsPage && i == 5) {
                    EXPECT_EQ(f->OptionButtons[5], 1);
                }
                if (page == kOptionsPage && i < 5) {
                    // A toggle shows its option, not the pointer: a click turns it on.
                    EXPECT_EQ(f->OptionButtons[i], 0);
                    EXPECT_TRUE(ClickAt(x, y).ButtonHit);
                    EXPECT_EQ(f->OptionButtons[i], 1);
                }
                if (page == kLoadPage || page == kSavePage) {
                    auto& states = page == kLoadPage ? f->LoadPageButtons : f->SavePageButtons;
                    EXPECT_EQ(states[i], 1);
                    if (i == 1) { // Back
                        EXPECT_TRUE(ClickAt(x, y).ButtonHit);
                        EXPECT_EQ(f->MenuPage, kMainPage);
                    }
                }
            }
        }
    }
}

// Just outside a button's area and picture nothing answers.
TEST_F(MenuTest, NothingAnswersBesideTheButtons) {
    const struct {
        Integer page, x, y;
    } spots[] = {
        {kMainPage, 169, 240},    {kMainPage, 300, 256},    {kMainPage, 300, 377},
        {kMainPage, 399, 470},    {kLoadPage, 284, 415},    {kLoadPage, 300, 427},
        {kSavePage, 440, 420},    {kSavePage, 674, 460},    {kOptionsPage, 174, 220},
        {kOptionsPage, 217, 230}, {kOptionsPage, 234, 380}, {kOptionsPage, 300, 455},
    };
    for (auto s : spots)
        EXPECT_EQ(MenuButtonAt(s.page, s.x, s.y), -1) << s.page << " at " << s.x << "," << s.y;
}

TEST_F(MenuTest, AClickIsTestedAgainstThePageItWasMadeOn) {
    // Options' area overlaps toggle 5's: the click opens the page and toggles nothing,
    // and the highlight pass that follows leaves the toggle alone.
    ClickAt(200, 360);
    EXPECT_EQ(f->MenuPage, kOptionsPage);
    EXPECT_FALSE(f->OptCitadelGlow);
    CheckMenuMouseOver(*f);
    EXPECT_EQ(f->OptionButtons, (std::array<Integer, 6>{}));
    ClickAt(370, 405); // OK stores the option as it is: off
    EXPECT_EQ(Ini(), "\"//ZELK Startup Information\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    // The next click on the same spot toggles it.
    f->MenuPage = kOptionsPage;
    ClickAt(200, 360);
    EXPECT_TRUE(f->OptCitadelGlow);
}

TEST_F(MenuTest, OptionsTakeEffectAtOnceAndOnlyOkStoresThem) {
    Write("zelk.ini", "old");
    f->MenuPage = kOptionsPage;
    ClickAt(180, 200); // option 1 on
    ClickAt(200, 300); // option 3 on
    ClickAt(200, 320); // option 4 on
    ClickAt(200, 300); // option 3 off again
    EXPECT_TRUE(f->OptIndicatorAlpha);
    EXPECT_FALSE(f->OptElementAlpha);
    EXPECT_TRUE(f->OptCursorAlpha);
    EXPECT_EQ(Ini(), "old");
    ClickAt(340, 420);
    EXPECT_EQ(f->MenuPage, kMainPage);
    EXPECT_EQ(Ini(), "\"//ZELK Startup Information\"\r\n1\r\n0\r\n0\r\n1\r\n0\r\n");
    auto reader = std::make_unique<Form1>();
    ASSERT_EQ(ReadSettings(*reader, dir_ / "zelk.ini"), std::nullopt);
    EXPECT_EQ(reader->OptionButtons, (std::array<Integer, 6>{1, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(reader->OptCursorAlpha);
}

TEST_F(MenuTest, OptionsThatCannotBeStoredStayInEffectAndThePlayerIsTold) {
    fs::create_directories(dir_ / "zelk.ini" / "keep"); // nothing can replace a folder
    f->MenuPage = kOptionsPage;
    ClickAt(200, 250);
    ClickAt(340, 420);
    EXPECT_TRUE(f->OptExplosionAlpha);
    EXPECT_EQ(f->MenuPage, kOptionsPage);
    EXPECT_NE(f->MenuNotice.find("zelk.ini"), std::string::npos) << f->MenuNotice;
    EXPECT_TRUE(fs::is_directory(dir_ / "zelk.ini" / "keep"));
    // Leaving the page clears the notice.
    fs::remove_all(dir_ / "zelk.ini");
    ClickAt(340, 420);
    EXPECT_EQ(f->MenuPage, kMainPage);
    EXPECT_EQ(f->MenuNotice, "");
}

TEST_F(MenuTest, ALoadThatFailsLeavesTheMenuOnItsPageNamingTheFile) {
    f->MenuPage = kLoadPage;
    ClickAt(300, 390);
    EXPECT_TRUE(f->MenuOn);
    EXPECT_FALSE(f->StartBattle);
    EXPECT_EQ(f->MenuPage, kLoadPage);
    EXPECT_NE(f->MenuNotice.find("save001.sav"), std::string::npos) << f->MenuNotice;

    fs::create_directories(dir_ / "Saves");
    Write("Saves/save001.sav", "3\r\n");
    ClickAt(300, 390);
    EXPECT_TRUE(f->MenuOn);
    EXPECT_NE(f->MenuNotice.find("save001.sav, line"), std::string::npos) << f->MenuNotice;
    ClickAt(700, 450); // Back
    EXPECT_EQ(f->MenuNotice, "");
}

TEST_F(MenuTest, SaveResumesTheBattleAndAFailedSaveKeepsItPaused) {
    f->GameInProgress = true;
    f->MenuPage = kSavePage;
    Write("Saves", "a file where the folder should be");
    ClickAt(330, 400);
    EXPECT_TRUE(f->MenuOn);
    EXPECT_FALSE(f->BattleOn);
    EXPECT_NE(f->MenuNotice.find("Saves"), std::string::npos) << f->MenuNotice;

    fs::remove(dir_ / "Saves");
    ClickAt(330, 400);
    EXPECT_FALSE(f->MenuOn);
    EXPECT_TRUE(f->BattleOn && f->MapViewOn);
    EXPECT_EQ(f->MenuNotice, "");
    EXPECT_EQ(ReadWholeFile(dir_ / "Saves" / "save001.sav"), SaveGameText(*f));
}

TEST_F(MenuTest, TheHighlightFollowsThePointerOverTheButtonsOfThePage) {
    struct {
        Integer page;
        Integer x, y;
        std::vector<Integer> states; // the page's entries afterwards
    } cases[] = {
        {1, 170, 220, {1, 0, 0, 0, 0}},
        {1, 398, 438, {0, 0, 0, 0, 1}},
        {1, 401, 440, {0, 0, 0, 0, 0}},
        {2, 410, 407, {1, 0}},
        {2, 675, 465, {0, 1}},
        {3, 325, 385, {1, 0}},
        {3, 320, 385, {0, 0}},
        {4, 200, 250, {1, 0, 0, 0, 0, 0}}, // a toggle keeps its option's state
        {4, 315, 405, {1, 0, 0, 0, 0, 1}},
        {4, 371, 405, {1, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        f->MainMenuButtons = {1, 1, 1, 1, 1};
        f->LoadPageButtons = f->SavePageButtons = {1, 1};
        f->OptionButtons = {1, 0, 0, 0, 0, 1};
        f->MenuPage = c.page;
        f->MouseX = c.x;
        f->MouseY = c.y;
        CheckMenuMouseOver(*f);
        std::vector<Integer> states;
        switch (c.page) {
        case 1:
            states.assign(f->MainMenuButtons.begin(), f->MainMenuButtons.end());
            break;
        case 2:
            states.assign(f->LoadPageButtons.begin(), f->LoadPageButtons.end());
            break;
        case 3:
            states.assign(f->SavePageButtons.begin(), f->SavePageButtons.end());
            break;
        default:
            states.assign(f->OptionButtons.begin(), f->OptionButtons.end());
        }
        EXPECT_EQ(states, c.states) << c.page << " at " << c.x << "," << c.y;
    }
}

TEST_F(MenuTest, EachPageDrawsItsBackgroundAndButtonsWithTheirStates) {
    Plain("interface_mainmenu.bmp", 800, 400, 0x0010);
    Plain("interface_options.bmp", 800, 400, 0x0020);
    for (int page : {1, 4})
        for (const MenuButton& b : MenuButtons(static_cast<Integer>(page)))
            Strip(b.Picture, b.FrameWidth, 2, 20, 0x0100);
    FillArea(graphics.Display.BackBuffer, 0, 0, 800, 600, 0x7777);
    f->MainMenuButtons = {0, 1, 0, 0, 0};
    DrawMenu(*f, graphics);
    EXPECT_EQ(At(0, 99), 0); // black outside the page
    EXPECT_EQ(At(0, 100), 0x0010);
    EXPECT_EQ(At(170, 230), 0x0101); // New Game, frame 1, where its picture is drawn
    EXPECT_EQ(At(401, 249), 0x0101);
    EXPECT_EQ(At(170, 295), 0x0102); // Load or Save under the pointer: frame 2
    EXPECT_EQ(At(170, 455), 0x0101);

    f->MenuPage = kOptionsPage;
    f->OptionButtons = {0, 1, 0, 0, 0, 0};
    f->MenuNotice = "The options stay in effect for this game but were not stored";
    DrawMenu(*f, graphics);
    EXPECT_EQ(At(180, 205), 0x0101);
    EXPECT_EQ(At(197, 253), 0x0102); // an option that is on
    EXPECT_EQ(At(315, 425), 0x0101);
    EXPECT_EQ(text.texts.back(), f->MenuNotice);
    EXPECT_EQ(At(20, 510), 0xFFFF);
}

TEST_F(MenuTest, ALongNoticeIsBrokenIntoLinesAtBlanks) {
    Plain("interface_loadgame.bmp", 800, 400, 0x0010);
    f->MenuPage = kLoadPage;
    std::string path = "/a/long/installation/directory/Saves/save001.sav";
    f->MenuNotice = "There is no saved game to load: " + path + " cannot be opened, " +
                    std::string(40, 'x') + " and then some more words";
    DrawMenu(*f, graphics);
    ASSERT_GE(text.texts.size(), 2u);
    std::string joined;
    for (const std::string& line : text.texts) {
        EXPECT_LE(line.size(), 96u) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, f->MenuNotice);
    EXPECT_EQ(At(20, 530), 0xFFFF); // the second line 20 pixels lower
}

} // namespace

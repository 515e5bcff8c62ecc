/*
 * Checks how the Main, Load, Save and Options menu pages react to clicks and to the pointer, and
 * how they are drawn. A test puts the page and the pointer position into the form f, runs the
 * click, the highlight pass or DrawMenu, then reads the outcome from the same form, from files
 * under dir_, or from pixels and recorded texts. The page has to be set before the click, since a
 * click is judged by the page shown at that moment. Because f carries state from one step to the
 * next, the two tests that click through long tables build a new form for each entry.
 */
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

// Button looks from the numbers they store: 0 normal, 1 highlighted.
template <size_t N> std::array<ButtonLook, N> Looks(const int (&stored)[N]) {
    // N is deduced from the braced list, so a list whose length differs from the array it is
    // assigned to or compared with fails to compile instead of leaving entries at 0.
    std::array<ButtonLook, N> looks{};
    for (size_t i = 0; i < N; ++i)
        looks[i] = static_cast<ButtonLook>(stored[i]);
    return looks;
}

class MenuTest : public ScreenTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first: the lines after it write through f.
        ScreenTest::SetUp();
        f->MenuOn = true;
        f->MenuPage = MenuScreenPage::Main;
    }
    // Takes the same route as a real click: the position goes into the form and intMenuClick reads
    // it there. The services are built anew on each call because they are bound to *f, and some
    // tests replace f between clicks.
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
    // Shown through SCOPED_TRACE when a check fails, to tell which entry of the table it was.
    const char* what;
    MenuScreenPage page;
    bool gameInProgress;
    Integer x, y;
    // Whether a button took the click, not whether its action succeeded: Load without a saved game
    // still counts as a hit.
    bool hit;
    std::function<void(const Form1&)> check;
};

TEST_F(MenuTest, ClicksActOnTheAreasOfThePageShown) {
    // The page is captured by value because the returned check runs long after this call, and its
    // parameter, are gone.
    auto onPage = [](MenuScreenPage page) {
        return [page](const Form1& f) {
            EXPECT_EQ(f.MenuPage, page);
            EXPECT_TRUE(f.MenuOn);
        };
    };
    // For clicks that must miss: the menu stays open, the loop keeps running and no toggle
    // changes. The empty braces give six entries of stored value 0, which is Normal.
    auto nothing = [](const Form1& f) {
        EXPECT_TRUE(f.MenuOn);
        EXPECT_TRUE(f.LoopRunning);
        EXPECT_EQ(f.OptionButtons, (std::array<ButtonLook, 6>{}));
    };
    // Many points come in pairs on either side of an edge. On the main page x = 170 hits and 169
    // misses, which fixes the left edge; Exit answers at 398 but not at 399, which fixes its right
    // edge.
    const ClickCase cases[] = {
        {"Load or Save without a battle: the load page", MenuScreenPage::Main, false, 402, 315,
         true, onPage(MenuScreenPage::Load)},
        {"Load or Save over a paused battle: the save page", MenuScreenPage::Main, true, 170, 285,
         true, onPage(MenuScreenPage::Save)},
        {"Options, at its top edge", MenuScreenPage::Main, false, 170, 348, true,
         onPage(MenuScreenPage::Options)},
        {"left of the buttons", MenuScreenPage::Main, false, 169, 300, false, nothing},
        {"between New Game and Load or Save", MenuScreenPage::Main, false, 300, 270, false,
         nothing},
        {"on the New Game picture below its area", MenuScreenPage::Main, false, 300, 256, false,
         nothing},
        {"Exit's picture right of its area", MenuScreenPage::Main, false, 399, 450, false, nothing},
        {"Exit ends the loop", MenuScreenPage::Main, false, 398, 465, true,
         [](const Form1& f) { EXPECT_FALSE(f.LoopRunning); }},
        {"Credits", MenuScreenPage::Main, true, 400, 425, true,
         [](const Form1& f) {
             EXPECT_FALSE(f.MenuOn);
             EXPECT_TRUE(f.CreditsOn);
             EXPECT_EQ(f.CreditsTop, 0);
             EXPECT_EQ(f.CreditsBottom, 600);
         }},
        {"Back on the load page", MenuScreenPage::Load, false, 675, 443, true,
         onPage(MenuScreenPage::Main)},
        {"Load's picture below its area: no saved game to load", MenuScreenPage::Load, false, 300,
         420, true,
         [](const Form1& f) {
             EXPECT_TRUE(f.MenuOn);
             EXPECT_NE(f.MenuNotice, "");
         }},
        {"below Load's picture", MenuScreenPage::Load, false, 300, 427, false,
         onPage(MenuScreenPage::Load)},
        {"Back on the save page", MenuScreenPage::Save, true, 785, 465, true,
         onPage(MenuScreenPage::Main)},
        {"left of Save", MenuScreenPage::Save, true, 324, 400, false, onPage(MenuScreenPage::Save)},
        {"toggle 5 at its corner", MenuScreenPage::Options, false, 194, 342, true,
         [](const Form1& f) {
             // Toggle 5 is the fifth entry, index 4. The form starts with the option off, so one
             // click turns on both the option and the look that shows it.
             EXPECT_TRUE(f.OptCitadelGlow);
             EXPECT_EQ(f.OptionButtons, Looks({0, 0, 0, 0, 1, 0}));
             EXPECT_EQ(f.MenuPage, MenuScreenPage::Options);
         }},
        {"toggle 1, whose area lies left of the others", MenuScreenPage::Options, false, 175, 215,
         true, [](const Form1& f) { EXPECT_TRUE(f.OptIndicatorAlpha); }},
        {"New Game's spot on the options page", MenuScreenPage::Options, false, 300, 240, false,
         onPage(MenuScreenPage::Options)},
        {"a page that does not exist", static_cast<MenuScreenPage>(7), false, 300, 240, false,
         nothing},
    };
    for (const ClickCase& c : cases) {
        // A new form for each case, so that a page, notice or toggle changed by one click cannot
        // reach the next. LoopRunning is set to true because otherwise the Exit case could not
        // show that the click cleared it.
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
    for (MenuScreenPage page : {MenuScreenPage::Main, MenuScreenPage::Load, MenuScreenPage::Save,
                                MenuScreenPage::Options}) {
        // A button's position in this span is its identity below: MenuButtonAt returns it, and the
        // look arrays are indexed by it.
        std::span<const MenuButton> buttons = MenuButtons(page);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const MenuButton& b = buttons[i];
            // The visible rows of the picture: those no other button's area covers.
            Integer top = b.DrawY, bottom = b.DrawY + b.Height - 1;
            for (size_t j = 0; j < buttons.size(); ++j) {
                const MenuButton& n = buttons[j];
                // Skips the button itself and neighbours that share no column with its picture.
                // Right is the last column of an area, hence <, while DrawX + FrameWidth is the
                // first column past the picture, hence >=.
                if (j == i || n.Right < b.DrawX || n.Left >= b.DrawX + b.FrameWidth) continue;
                // A neighbour lying over the first visible row pushes the top below it. With rows
                // 230 to 249 and a neighbour's area on 220 to 235, top becomes 236; the next line
                // does the same from below, so an area on 245 to 260 makes bottom 244.
                if (n.Top <= top && n.Bottom >= top) top = n.Bottom + 1;
                if (n.Bottom >= bottom && n.Top <= bottom) bottom = n.Top - 1;
            }
            // Stops the test here, since with top beyond bottom the middle computed below would
            // not be a visible point.
            ASSERT_LE(top, bottom) << b.Picture << " is hidden by its neighbours";
            // The screen is 800 wide, so a picture that runs past it is cut at column 799. Drawn
            // at 700 with a width of 120 it would end at 819; the middle of the part seen is then
            // 749, not 759.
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
                SCOPED_TRACE(std::string(b.Picture) + " on page " + std::to_string(Stored(page)) +
                             " at " + std::to_string(x) + "," + std::to_string(y));
                // The cast makes the types agree: MenuButtonAt returns a signed value because -1
                // means that no button was found.
                EXPECT_EQ(MenuButtonAt(page, x, y), static_cast<int>(i));
                // Each spot needs its own form. On a shared one, the click at the second spot of a
                // toggle would turn off what the first had turned on.
                f = std::make_unique<Form1>();
                f->LoopRunning = true;
                f->MenuOn = true;
                f->MenuPage = page;
                f->GameInProgress = page == MenuScreenPage::Save;
                f->MouseX = x;
                f->MouseY = y;
                CheckMenuMouseOver(*f);
                if (page == MenuScreenPage::Main) {
                    EXPECT_EQ(f->MainMenuButtons[i], ButtonLook::Highlighted);
                }
                // Entry 5 is the OK button. It follows the pointer, unlike the five toggles before
                // it in the same array.
                if (page == MenuScreenPage::Options && i == 5) {
                    EXPECT_EQ(f->OptionButtons[5], ButtonLook::Highlighted);
                }
                if (page == MenuScreenPage::Options && i < 5) {
                    // A toggle shows its option, not the pointer: a click turns it on.
                    EXPECT_EQ(f->OptionButtons[i], ButtonLook::Normal);
                    // The highlight pass has already run with the pointer on the toggle and left
                    // it Normal, so the Highlighted look checked next can only come from the
                    // click.
                    EXPECT_TRUE(ClickAt(x, y).ButtonHit);
                    EXPECT_EQ(f->OptionButtons[i], ButtonLook::Highlighted);
                }
                if (page == MenuScreenPage::Load || page == MenuScreenPage::Save) {
                    auto& looks =
                        page == MenuScreenPage::Load ? f->LoadPageButtons : f->SavePageButtons;
                    EXPECT_EQ(looks[i], ButtonLook::Highlighted);
                    // Only Back is clicked here; entry 0 would start a real load or save, which
                    // other tests cover.
                    if (i == 1) { // Back
                        EXPECT_TRUE(ClickAt(x, y).ButtonHit);
                        EXPECT_EQ(f->MenuPage, MenuScreenPage::Main);
                    }
                }
            }
        }
    }
}

// Just outside a button's area and picture nothing answers.
TEST_F(MenuTest, NothingAnswersBesideTheButtons) {
    // Several points lie one pixel off a spot that answers elsewhere in these tests: Options has
    // toggle 1 at x = 175 and nothing at 174, and Back answers at 675 on the load page while 674
    // misses on the save page.
    const struct {
        MenuScreenPage page;
        Integer x, y;
    } spots[] = {
        {MenuScreenPage::Main, 169, 240},    {MenuScreenPage::Main, 300, 256},
        {MenuScreenPage::Main, 300, 377},    {MenuScreenPage::Main, 399, 470},
        {MenuScreenPage::Load, 284, 415},    {MenuScreenPage::Load, 300, 427},
        {MenuScreenPage::Save, 440, 420},    {MenuScreenPage::Save, 674, 460},
        {MenuScreenPage::Options, 174, 220}, {MenuScreenPage::Options, 217, 230},
        {MenuScreenPage::Options, 234, 380}, {MenuScreenPage::Options, 300, 455},
    };
    for (auto s : spots)
        EXPECT_EQ(MenuButtonAt(s.page, s.x, s.y), -1)
            << Stored(s.page) << " at " << s.x << "," << s.y;
}

TEST_F(MenuTest, AClickIsTestedAgainstThePageItWasMadeOn) {
    // Options' area overlaps toggle 5's: the click opens the page and toggles nothing,
    // and the highlight pass that follows leaves the toggle alone.
    ClickAt(200, 360);
    // The point (200, 360) belongs to Options on the main page and to toggle 5 on the options
    // page. If the click were tested again after the page changed, it would also turn on
    // OptCitadelGlow.
    EXPECT_EQ(f->MenuPage, MenuScreenPage::Options);
    EXPECT_FALSE(f->OptCitadelGlow);
    // The pointer still rests on toggle 5 and the page is now Options, so this is where a
    // highlight that treated toggles like ordinary buttons would show.
    CheckMenuMouseOver(*f);
    EXPECT_EQ(f->OptionButtons, (std::array<ButtonLook, 6>{}));
    ClickAt(370, 405); // OK stores the option as it is: off
    // A heading, then one line for each of the five toggles in page order, 0 for off and 1 for on,
    // each ended by a carriage return and line feed.
    EXPECT_EQ(Ini(), "\"//ZELK Startup Information\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    // The next click on the same spot toggles it.
    f->MenuPage = MenuScreenPage::Options;
    ClickAt(200, 360);
    EXPECT_TRUE(f->OptCitadelGlow);
}

TEST_F(MenuTest, OptionsTakeEffectAtOnceAndOnlyOkStoresThem) {
    // Known contents to compare with: while the toggles are clicked the file must still read
    // "old".
    Write("zelk.ini", "old");
    f->MenuPage = MenuScreenPage::Options;
    ClickAt(180, 200); // option 1 on
    ClickAt(200, 300); // option 3 on
    ClickAt(200, 320); // option 4 on
    // A second click undoes the first, so options 1 and 4 remain on and the stored lines become 1,
    // 0, 0, 1, 0.
    ClickAt(200, 300); // option 3 off again
    EXPECT_TRUE(f->OptIndicatorAlpha);
    EXPECT_FALSE(f->OptElementAlpha);
    EXPECT_TRUE(f->OptCursorAlpha);
    EXPECT_EQ(Ini(), "old");
    ClickAt(340, 420);
    EXPECT_EQ(f->MenuPage, MenuScreenPage::Main);
    EXPECT_EQ(Ini(), "\"//ZELK Startup Information\"\r\n1\r\n0\r\n0\r\n1\r\n0\r\n");
    // Reading into a new form proves that the values come from the file and not from the form that
    // was clicked.
    auto reader = std::make_unique<Form1>();
    ASSERT_EQ(ReadSettings(*reader, dir_ / "zelk.ini"), std::nullopt);
    // The looks are rebuilt from the stored options; the sixth entry is the OK button, which has
    // no line in the file and stays 0.
    EXPECT_EQ(reader->OptionButtons, Looks({1, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(reader->OptCursorAlpha);
}

TEST_F(MenuTest, OptionsThatCannotBeStoredStayInEffectAndThePlayerIsTold) {
    fs::create_directories(dir_ / "zelk.ini" / "keep"); // nothing can replace a folder
    f->MenuPage = MenuScreenPage::Options;
    ClickAt(200, 250);
    ClickAt(340, 420);
    EXPECT_TRUE(f->OptExplosionAlpha);
    // The failed store keeps the page open, so the player can press OK again, as the second click
    // below does once the folder is gone.
    EXPECT_EQ(f->MenuPage, MenuScreenPage::Options);
    EXPECT_NE(f->MenuNotice.find("zelk.ini"), std::string::npos) << f->MenuNotice;
    // The failed attempt must not have removed what stood in its way.
    EXPECT_TRUE(fs::is_directory(dir_ / "zelk.ini" / "keep"));
    // Leaving the page clears the notice.
    fs::remove_all(dir_ / "zelk.ini");
    ClickAt(340, 420);
    EXPECT_EQ(f->MenuPage, MenuScreenPage::Main);
    EXPECT_EQ(f->MenuNotice, "");
}

TEST_F(MenuTest, ALoadThatFailsLeavesTheMenuOnItsPageNamingTheFile) {
    f->MenuPage = MenuScreenPage::Load;
    ClickAt(300, 390);
    EXPECT_TRUE(f->MenuOn);
    EXPECT_FALSE(f->StartBattle);
    EXPECT_EQ(f->MenuPage, MenuScreenPage::Load);
    EXPECT_NE(f->MenuNotice.find("save001.sav"), std::string::npos) << f->MenuNotice;

    fs::create_directories(dir_ / "Saves");
    // This file exists but its contents are refused, so the notice has to give a line as well as
    // the name. The first click, with no file there, gave only the name.
    Write("Saves/save001.sav", "3\r\n");
    ClickAt(300, 390);
    EXPECT_TRUE(f->MenuOn);
    EXPECT_NE(f->MenuNotice.find("save001.sav, line"), std::string::npos) << f->MenuNotice;
    ClickAt(700, 450); // Back
    EXPECT_EQ(f->MenuNotice, "");
}

TEST_F(MenuTest, SaveResumesTheBattleAndAFailedSaveKeepsItPaused) {
    f->GameInProgress = true;
    f->MenuPage = MenuScreenPage::Save;
    // A plain file with the folder's name keeps the save from creating the folder or writing
    // inside it.
    Write("Saves", "a file where the folder should be");
    ClickAt(330, 400);
    EXPECT_TRUE(f->MenuOn);
    EXPECT_FALSE(f->BattleOn);
    EXPECT_NE(f->MenuNotice.find("Saves"), std::string::npos) << f->MenuNotice;

    fs::remove(dir_ / "Saves");
    // Nothing in the test creates the Saves folder after the blocking file is removed, so the save
    // itself has to make it.
    ClickAt(330, 400);
    EXPECT_FALSE(f->MenuOn);
    EXPECT_TRUE(f->BattleOn && f->MapViewOn);
    EXPECT_EQ(f->MenuNotice, "");
    // The text is built from the form after the battle has resumed, so resuming must not alter
    // anything that is saved.
    EXPECT_EQ(ReadWholeFile(dir_ / "Saves" / "save001.sav"), SaveGameText(*f));
}

TEST_F(MenuTest, TheHighlightFollowsThePointerOverTheButtonsOfThePage) {
    struct {
        MenuScreenPage page;
        Integer x, y;
        std::vector<Integer> states; // the page's entries afterwards
    } cases[] = {
        {MenuScreenPage::Main, 170, 220, {1, 0, 0, 0, 0}},
        {MenuScreenPage::Main, 398, 438, {0, 0, 0, 0, 1}},
        {MenuScreenPage::Main, 401, 440, {0, 0, 0, 0, 0}},
        {MenuScreenPage::Load, 410, 407, {1, 0}},
        {MenuScreenPage::Load, 675, 465, {0, 1}},
        {MenuScreenPage::Save, 325, 385, {1, 0}},
        {MenuScreenPage::Save, 320, 385, {0, 0}},
        {MenuScreenPage::Options,
         200,
         250,
         {1, 0, 0, 0, 0, 0}}, // a toggle keeps its option's state
        {MenuScreenPage::Options, 315, 405, {1, 0, 0, 0, 0, 1}},
        {MenuScreenPage::Options, 371, 405, {1, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The buttons start highlighted, so the pass must also clear the ones the pointer is not
        // on; starting from 0 would hide a highlight that is never removed.
        f->MainMenuButtons = Looks({1, 1, 1, 1, 1});
        f->LoadPageButtons = f->SavePageButtons = Looks({1, 1});
        // Toggle 1 and OK both start at 1 to show the difference between them: with the pointer at
        // (371, 405), just right of OK, the toggle keeps its 1 and OK drops to 0.
        f->OptionButtons = Looks({1, 0, 0, 0, 0, 1});
        f->MenuPage = c.page;
        f->MouseX = c.x;
        f->MouseY = c.y;
        CheckMenuMouseOver(*f);
        std::vector<Integer> states;
        // Copies out the array of the page under test as plain numbers, so that arrays of two,
        // five and six entries can be compared with one vector type.
        switch (c.page) {
        case MenuScreenPage::Main:
            for (ButtonLook look : f->MainMenuButtons)
                states.push_back(Stored(look));
            break;
        case MenuScreenPage::Load:
            for (ButtonLook look : f->LoadPageButtons)
                states.push_back(Stored(look));
            break;
        case MenuScreenPage::Save:
            for (ButtonLook look : f->SavePageButtons)
                states.push_back(Stored(look));
            break;
        default:
            for (ButtonLook look : f->OptionButtons)
                states.push_back(Stored(look));
        }
        EXPECT_EQ(states, c.states) << Stored(c.page) << " at " << c.x << "," << c.y;
    }
}

TEST_F(MenuTest, EachPageDrawsItsBackgroundAndButtonsWithTheirStates) {
    Plain("interface_mainmenu.bmp", 800, 400, 0x0010);
    Plain("interface_options.bmp", 800, 400, 0x0020);
    // Each strip holds two frames in colours that differ by one, 0x0101 for frame 1 and 0x0102 for
    // frame 2, so a single pixel tells which frame was drawn.
    for (MenuScreenPage page : {MenuScreenPage::Main, MenuScreenPage::Options})
        for (const MenuButton& b : MenuButtons(page))
            Strip(b.Picture, b.FrameWidth, 2, 20, 0x0100);
    // A colour that no picture uses, so that black at row 99 proves the menu cleared the area
    // outside its page.
    FillArea(graphics.Display.BackBuffer, 0, 0, 800, 600, 0x7777);
    f->MainMenuButtons = Looks({0, 1, 0, 0, 0});
    DrawMenu(*f, graphics);
    EXPECT_EQ(At(0, 99), 0); // black outside the page
    EXPECT_EQ(At(0, 100), 0x0010);
    EXPECT_EQ(At(170, 230), 0x0101); // New Game, frame 1, where its picture is drawn
    EXPECT_EQ(At(401, 249), 0x0101);
    EXPECT_EQ(At(170, 295), 0x0102); // Load or Save under the pointer: frame 2
    EXPECT_EQ(At(170, 455), 0x0101);

    f->MenuPage = MenuScreenPage::Options;
    f->OptionButtons = Looks({0, 1, 0, 0, 0, 0});
    f->MenuNotice = "The options stay in effect for this game but were not stored";
    DrawMenu(*f, graphics);
    EXPECT_EQ(At(180, 205), 0x0101);
    EXPECT_EQ(At(197, 253), 0x0102); // an option that is on
    EXPECT_EQ(At(315, 425), 0x0101);
    // The notice is the last text drawn, and it is short enough to stay on one line.
    EXPECT_EQ(text.texts.back(), f->MenuNotice);
    EXPECT_EQ(At(20, 510), 0xFFFF);
}

TEST_F(MenuTest, ALongNoticeIsBrokenIntoLinesAtBlanks) {
    Plain("interface_loadgame.bmp", 800, 400, 0x0010);
    f->MenuPage = MenuScreenPage::Load;
    std::string path = "/a/long/installation/directory/Saves/save001.sav";
    // The notice comes to 164 characters, so with at most 96 to a line it needs two or more. The
    // long path and the run of 40 letters have no blanks in them and must move to a line whole.
    f->MenuNotice = "There is no saved game to load: " + path + " cannot be opened, " +
                    std::string(40, 'x') + " and then some more words";
    DrawMenu(*f, graphics);
    ASSERT_GE(text.texts.size(), 2u);
    std::string joined;
    for (const std::string& line : text.texts) {
        EXPECT_LE(line.size(), 96u) << line;
        // Putting one blank back between lines must restore the notice exactly, which shows that a
        // break replaces a single blank and that no word is split, lost or drawn twice.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, f->MenuNotice);
    EXPECT_EQ(At(20, 530), 0xFFFF); // the second line 20 pixels lower
}

} // namespace

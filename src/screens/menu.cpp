/*
 * Runs the menu: it finds the button under the pointer, highlights it, draws the page shown and
 * carries out clicks. A button's position in its page's table is the key throughout: MenuButtonAt
 * returns it, the form's look arrays are indexed by it and the click handlers branch on it.
 * CheckMenuMouseOver writes the looks that DrawMenu turns into frames, so it should run before the
 * drawing for the highlight to match the pointer. Requests to MenuServices return an error text on
 * failure, which is kept in MenuNotice and drawn under the page.
 */
#include "screens/menu.h"

#include "platform/font_files.h"
#include "screens/story_screens.h"
#include "world/options.h"

#include <array>

namespace zelk {

namespace {

// The order is fixed by the case numbers in MainPageClick and by the looks in MainMenuButtons; a
// button moved here has to move there too.
constexpr MenuButton kMainButtons[] = {
    {"interface_mainmenu_button1.bmp", 232, 22, 170, 230, 170, 402, 220, 255}, // New Game
    {"interface_mainmenu_button2.bmp", 232, 22, 170, 295, 170, 402, 285, 315}, // Load or Save
    {"interface_mainmenu_button3.bmp", 230, 22, 170, 355, 170, 400, 348, 372}, // Options
    {"interface_mainmenu_button4.bmp", 230, 22, 170, 410, 170, 400, 400, 425}, // Credits
    {"interface_mainmenu_button5.bmp", 228, 22, 170, 455, 170, 398, 438, 465}, // Exit
};
// Stands second on both the load and the save page, which is why their click handlers take button
// 1 as the way back.
constexpr MenuButton kBackButton = {
    "interface_loadgame_button2.bmp", 115, 22, 680, 450, 675, 785, 443, 465};
constexpr MenuButton kLoadButtons[] = {
    {"interface_loadgame_button1.bmp", 145, 22, 285, 405, 285, 410, 385, 407},
    kBackButton,
};
constexpr MenuButton kSaveButtons[] = {
    {"interface_savegame_button1.bmp", 110, 22, 330, 405, 325, 440, 385, 407},
    kBackButton,
};
constexpr MenuButton kOptionButtons[] = {
    {"interface_options_button1.bmp", 37, 30, 180, 205, 175, 210, 185, 215}, // OptIndicatorAlpha
    {"interface_options_button2.bmp", 37, 30, 197, 253, 194, 225, 235, 263}, // OptExplosionAlpha
    {"interface_options_button3.bmp", 37, 30, 197, 291, 194, 225, 270, 303}, // OptElementAlpha
    {"interface_options_button4.bmp", 37, 30, 197, 327, 194, 225, 307, 335}, // OptCursorAlpha
    {"interface_options_button5.bmp", 37, 30, 197, 362, 194, 225, 342, 372}, // OptCitadelGlow
    {"interface_options_button6.bmp", 65, 30, 315, 425, 315, 370, 405, 440}, // OK
};
// Splits the options page: the indexes below it are toggles and are passed to SetOption as they
// are, so a new toggle has to go before OK and raise this number.
constexpr int kOptionsOk = 5;

// The looks of a page's buttons, in the order of MenuButtons.
std::span<ButtonLook> ButtonLooks(Form1& f, MenuScreenPage page) {
    // The spans refer to the form's own arrays, so writing through them changes the stored looks.
    // A page without buttons gets an empty span, matching the empty one from MenuButtons.
    switch (page) {
    case MenuScreenPage::Main:
        return f.MainMenuButtons;
    case MenuScreenPage::Load:
        return f.LoadPageButtons;
    case MenuScreenPage::Save:
        return f.SavePageButtons;
    case MenuScreenPage::Options:
        return f.OptionButtons;
    default:
        return {};
    }
}

void GoToPage(Form1& f, MenuScreenPage page) {
    f.MenuPage = page;
    // Cleared on each page change, so that a failure reported on one page is not shown under the
    // next.
    f.MenuNotice.clear();
}

// The notice under the page, broken into lines that fit the screen.
void DrawNotice(Graphics& graphics, const std::string& notice) {
    constexpr size_t kLineLength = 96;
    SetTextFont(graphics.Display, kGameTextFont, 12, Rgb(255, 255, 255));
    Long y = 510;
    size_t at = 0;
    // Rows 510 to 590 give room for five lines; text beyond them is dropped.
    while (at < notice.size() && y < 600) {
        size_t end = std::min(notice.size(), at + kLineLength);
        if (end < notice.size()) {
            size_t blank = notice.rfind(' ', end);
            // Breaks at the last blank within reach, or cuts a longer word at 96 characters. A
            // blank at or before `at` must not count, as it belongs to text already drawn and
            // would send the loop backwards.
            if (blank != std::string::npos && blank > at) end = blank;
        }
        DrawText(graphics.Display, 20, y, notice.substr(at, end - at));
        at = end;
        while (at < notice.size() && notice[at] == ' ')
            ++at;
        y += 20;
    }
}

void MainPageClick(Form1& f, Graphics& graphics, MenuServices& services, int button) {
    switch (button) {
    case 0:
        services.NewGame();
        break;
    case 1:
        // The same button leads to saving while a game is in progress and to loading otherwise.
        GoToPage(f, f.GameInProgress ? MenuScreenPage::Save : MenuScreenPage::Load);
        break;
    case 2:
        GoToPage(f, MenuScreenPage::Options);
        break;
    case 3:
        StartCredits(f, graphics);
        break;
    case 4:
        // The loop ends after this frame; the program then releases the pictures, the sound
        // and the devices, closes the display and leaves with status 0.
        f.LoopRunning = false;
        break;
    }
}

// A load that fails leaves the menu on its page, saying why.
void LoadPageClick(Form1& f, MenuServices& services, int button) {
    if (button == 1) return GoToPage(f, MenuScreenPage::Main);
    // The optional holds the reason for a failure, so an empty one means that the load succeeded.
    if (auto error = services.LoadGame()) {
        f.MenuNotice = *error;
        return;
    }
    f.MenuNotice.clear();
}

// A save that fails leaves the battle paused on the save page, saying why.
void SavePageClick(Form1& f, MenuServices& services, int button) {
    if (button == 1) return GoToPage(f, MenuScreenPage::Main);
    if (auto error = services.SaveGame()) {
        f.MenuNotice = *error;
        return;
    }
    f.MenuNotice.clear();
}

// The options take effect at once; only OK stores them. When they cannot be stored, the old
// file stays as it was and the options stay in effect for this run.
void OptionsPageClick(Form1& f, MenuServices& services, int button) {
    if (button < kOptionsOk) {
        // A toggle's look stands for its option's state, so this passes the opposite: a
        // highlighted toggle is switched off and any other is switched on.
        SetOption(f, button,
                  f.OptionButtons[static_cast<size_t>(button)] != ButtonLook::Highlighted);
        return;
    }
    if (auto error = services.StoreSettings()) {
        f.MenuNotice = "The options stay in effect for this game but were not stored: " + *error;
        return;
    }
    GoToPage(f, MenuScreenPage::Main);
}

} // namespace

std::span<const MenuButton> MenuButtons(MenuScreenPage page) {
    switch (page) {
    case MenuScreenPage::Main:
        return kMainButtons;
    case MenuScreenPage::Load:
        return kLoadButtons;
    case MenuScreenPage::Save:
        return kSaveButtons;
    case MenuScreenPage::Options:
        return kOptionButtons;
    default:
        return {};
    }
}

// Goes through all areas before any picture, because a picture can reach into a neighbour's area.
// On the options page (200, 275) lies in the picture of button 1 and in the area of button 2; the
// answer is 2, where a single pass would give 1.
int MenuButtonAt(MenuScreenPage page, Integer x, Integer y) {
    std::span<const MenuButton> buttons = MenuButtons(page);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].InArea(x, y)) return static_cast<int>(i);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].InPicture(x, y)) return static_cast<int>(i);
    return -1;
}

const char* MenuBackground(MenuScreenPage page) {
    switch (page) {
    case MenuScreenPage::Main:
        return "interface_mainmenu.bmp";
    case MenuScreenPage::Load:
        return "interface_loadgame.bmp";
    case MenuScreenPage::Save:
        return "interface_savegame.bmp";
    case MenuScreenPage::Options:
        return "interface_options.bmp";
    default:
        return nullptr;
    }
}

void DrawMenu(Form1& f, Graphics& graphics) {
    DisplayDevice& d = graphics.Display;
    AssetCatalogue& pictures = graphics.Pictures;
    FillArea(d.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0);
    const char* background = MenuBackground(f.MenuPage);
    // A page without a background stays black, with neither buttons nor notice.
    if (!background) return;
    Integer x = 0, y = 100;
    BlitSurface(d, pictures.SurfaceOf(background), pictures.RectOf(background), x, y, false, true);
    std::span<const MenuButton> buttons = MenuButtons(f.MenuPage);
    std::span<const ButtonLook> looks = ButtonLooks(f, f.MenuPage);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const MenuButton& b = buttons[i];
        Integer bx = b.DrawX, by = b.DrawY;
        // Frames count from 1, so the normal look, stored as 0, selects frame 1. The page's look
        // array needs an entry for each button in its table.
        BlitFrame(d, pictures.SurfaceOf(b.Picture), pictures.RectOf(b.Picture), bx, by,
                  static_cast<Integer>(Stored(looks[i]) + 1), b.FrameWidth, false, true);
    }
    if (!f.MenuNotice.empty()) DrawNotice(graphics, f.MenuNotice);
}

void CheckMenuMouseOver(Form1& f) {
    std::span<ButtonLook> looks = ButtonLooks(f, f.MenuPage);
    std::span<const MenuButton> buttons = MenuButtons(f.MenuPage);
    // The toggles' entries are their options' state; only the OK button highlights.
    size_t first = f.MenuPage == MenuScreenPage::Options ? kOptionsOk : 0;
    // Off the buttons this is -1, which equals no index, so all the looks handled below return to
    // normal.
    const int under = MenuButtonAt(f.MenuPage, f.MouseX, f.MouseY);
    for (size_t i = first; i < buttons.size(); ++i)
        looks[i] = static_cast<int>(i) == under ? ButtonLook::Highlighted : ButtonLook::Normal;
}

MenuClick intMenuClick(Form1& f, Graphics& graphics, MenuServices& services) {
    // Taken before the click is handled, since the handlers may move the form to another page.
    const MenuScreenPage page = f.MenuPage;
    int button = MenuButtonAt(page, f.MouseX, f.MouseY);
    if (button < 0) return {};
    switch (page) {
    case MenuScreenPage::Main:
        MainPageClick(f, graphics, services, button);
        break;
    case MenuScreenPage::Load:
        LoadPageClick(f, services, button);
        break;
    case MenuScreenPage::Save:
        SavePageClick(f, services, button);
        break;
    case MenuScreenPage::Options:
        OptionsPageClick(f, services, button);
        break;
    case MenuScreenPage::None:
        break;
    }
    // Reports a hit even when the request behind the button failed, so the click still sounds.
    return {true};
}

} // namespace zelk

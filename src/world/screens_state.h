#pragma once
#include "world/button_look.h"
#include "world/types.h"

#include <array>
#include <string>
#include <vector>

namespace zelk {

// The message box's script holds entries 1..150; a block shows at most ten lines.
constexpr int kMessageScriptEntries = 150;
constexpr int kShownMessageLines = 10;

// The page the menu shows. None until the start values open the main page.
enum class MenuScreenPage : Integer {
    None = 0,
    Main = 1,
    Load = 2,
    Save = 3,
    Options = 4,
};

// State of the menu and story screens.
struct ScreensState {
    MenuScreenPage MenuPage = MenuScreenPage::None;
    // The looks of the menu pages' buttons: highlighted under the pointer.
    std::array<ButtonLook, 5> MainMenuButtons{};
    std::array<ButtonLook, 2> LoadPageButtons{}; // Load, Back
    std::array<ButtonLook, 2> SavePageButtons{}; // Save, Back
    // Why the last load, save or settings write from the menu failed; shown on its page
    // until the player leaves the page.
    std::string MenuNotice;

    Long EpilogueScroll = 0;
    Long BriefingScroll = 0;

    // The element-selection screen's texts, read once at start-up: the shown lines of the
    // descriptions 0..15 (each file's last line is not shown) and the two lines of each of
    // the nine element buttons, descriptions 3..11 in order.
    std::array<std::vector<std::string>, 16> DescriptionLines{};
    std::array<std::string, 18> ButtonLines{};

    bool EpilogueMusicStarted = false;
    // The rows of "credits.bmp" the next credits frame shows.
    Integer CreditsTop = 0;
    Integer CreditsBottom = 0;

    // The current level's message script (entries 1..150, empty after its end), the entry
    // where the next block starts and the step the player has reached.
    std::array<std::string, kMessageScriptEntries + 1> MessageScript{};
    Integer MessageCursor = 0;
    Integer MessageClock = 0;
    // The block on show (lines 1..10) and the box's text cursor after the last draw.
    std::array<std::string, kShownMessageLines + 1> ShownMessages{};
    Integer MessageLineCount = 0;
    Integer MessageY = 0;

    bool operator==(const ScreensState&) const = default;
};

} // namespace zelk

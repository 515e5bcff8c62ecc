#pragma once
#include "render/graphics.h"
#include "world/form1.h"

#include <optional>
#include <span>
#include <string>

namespace zelk {

// A button of a menu page: its picture strip (frame 1 normal, frame 2 highlighted or on) and
// its frames' height, where it is drawn, and the page's own area for clicks and the pointer,
// both bounds included. Those areas lie partly off the pictures, so a button also answers on
// the part of its picture that no other button's area claims.
struct MenuButton {
    const char* Picture;
    Integer FrameWidth, Height;
    Integer DrawX, DrawY;
    Integer Left, Right, Top, Bottom;

    bool InArea(Integer x, Integer y) const {
        return x >= Left && x <= Right && y >= Top && y <= Bottom;
    }
    bool InPicture(Integer x, Integer y) const {
        return x >= DrawX && x < DrawX + FrameWidth && y >= DrawY && y < DrawY + Height;
    }
};

// The buttons of each page in the order of their looks (MainMenuButtons and the like).
std::span<const MenuButton> MenuButtons(MenuScreenPage page);
// The button of the page that answers at (x, y), or -1: the one whose area holds the point,
// else the one whose picture does (the areas of a page do not overlap, nor do its pictures).
int MenuButtonAt(MenuScreenPage page, Integer x, Integer y);
// The page's background picture; null for a page that does not exist.
const char* MenuBackground(MenuScreenPage page);

// Draws the page shown over a black screen (its background, then each button in the frame
// its look selects), and the notice of a load, save or settings write that failed.
void DrawMenu(Form1& f, Graphics& graphics);

// The highlight pass, each frame while the menu is shown: the button that answers under the
// pointer is drawn highlighted. On the options page only the OK button follows the pointer; the
// toggles show their options.
void CheckMenuMouseOver(Form1& f);

// What a menu click asks of the program around the menu.
struct MenuClick {
    bool ButtonHit = false; // a button was pressed: its click sound plays
};

// What the menu asks of the program around it: the game files and the screen changes it does
// not make itself. A request that fails returns why; the menu then says so under its page.
class MenuServices {
  public:
    virtual ~MenuServices() = default;
    // A new campaign from its first level; the menu closes.
    virtual void NewGame() = 0;
    // The saved game replaces the world and its battle starts; the menu closes.
    virtual std::optional<std::string> LoadGame() = 0;
    // The paused battle is saved and resumed.
    virtual std::optional<std::string> SaveGame() = 0;
    // The options in effect are stored in the settings.
    virtual std::optional<std::string> StoreSettings() = 0;
};

// One counted left press at (MouseX, MouseY), tested against the buttons of the page shown.
// New Game, Load, Save and the options' OK ask `services`.
MenuClick intMenuClick(Form1& f, Graphics& graphics, MenuServices& services);

} // namespace zelk

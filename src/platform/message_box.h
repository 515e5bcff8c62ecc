#pragma once
#include <string_view>

namespace zelk {

// Tells the player about an error the game cannot go on from: always on standard error, and
// in a message box when a display is available.
void ShowErrorMessage(std::string_view title, std::string_view text);

// The same for a player who may have started the game from a desktop (`onTheDesktop`: the
// run is not headless): a message box too whenever a display can be reached, also before
// the game has opened its window.
void ShowErrorMessage(std::string_view title, std::string_view text, bool onTheDesktop);

// The message of a fatal error, told after the game has closed its display: on standard
// error, and in a message box (wrapped to fit the screen) when `onTheDesktop` and a display
// can be reached.
void ShowFatalMessage(std::string_view text, bool onTheDesktop);

} // namespace zelk

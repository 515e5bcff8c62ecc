#pragma once
#include <string_view>

namespace zelk {

// Tells the player about an error the game cannot go on from: always on standard error, and
// in a message box when a display is available.
void ShowErrorMessage(std::string_view title, std::string_view text);

// The message of a fatal error, told after the game has closed its display: on standard
// error, and in a message box when the display had been open.
void ShowFatalMessage(std::string_view text, bool displayWasOpen);

} // namespace zelk

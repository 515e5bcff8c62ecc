#pragma once
#include <string_view>

namespace zelk {

// Tells the player about an error the game cannot go on from: always on standard error, and
// in a message box when a display is available.
void ShowErrorMessage(std::string_view title, std::string_view text);

// Reports a fatal error (a missing data file, pack entry or device) and ends the program with
// exit status 1. The text names the file and what is wrong.
[[noreturn]] void ExitWithError(std::string_view text);

} // namespace zelk

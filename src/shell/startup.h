#pragma once
#include <string>

#include "shell/launch_options.h"
#include "world/form1.h"

namespace zelk {

// Sets the start values of the game state that are not zero, false or empty.
void SetStartValues(Form1& f);

// The startup procedure: sets up the game state, reads the settings files and runs the game.
// Returns the process's exit status; a startup failure is reported to the player by name of
// the file and what is wrong, before any display is opened.
int Form_Load(Form1& f, const LaunchOptions& options);

} // namespace zelk

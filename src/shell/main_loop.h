#pragma once
#include "shell/game.h"
#include "world/step_sounds.h"

#include <optional>
#include <string>

namespace zelk {

// Runs frames while LoopRunning.
void Game_Loop(Game& g);
// One frame.
void RunFrame(Game& g);
// One world step on the back buffer: draws the world and advances it and, once the battle is
// joined, runs the combat passes. Returns the sounds it requests for the frame's sound pass.
StepSounds UpdateMap(Game& g);

// The yield to the event queue: the frame's key events, then the timers that are due.
void DoEvents(Game& g);

// Saves the back buffer as a PNG picture. Returns why, naming the file, when it cannot be
// written.
std::optional<std::string> SaveScreenshot(const Surface& back, const std::filesystem::path& file);

} // namespace zelk

#pragma once
#include "shell/game.h"
#include "world/step_sounds.h"

namespace zelk {

// The bar widths of the start-up loading screen and the group each step loads (7 the map
// group, 0 none).
struct LoadingStep {
    Long BarWidth;
    int Group;
};
inline constexpr LoadingStep kLoadingSteps[] = {{50, 1},  {142, 2}, {220, 3}, {300, 4},
                                                {356, 5}, {403, 6}, {480, 7}, {552, 0}};

// Runs frames while LoopRunning.
void Game_Loop(Game& g);
// One frame.
void RunFrame(Game& g);
// One world step on the back buffer: draws the world and advances it and, once the battle is
// joined, runs the combat passes. Returns the sounds it requests for the frame's sound pass.
StepSounds UpdateMap(Game& g);

// The yield to the event queue: the frame's key events, then the timers that are due.
void DoEvents(Game& g);

// Saves the back buffer as a PNG picture; false with `error` set when it cannot be written.
bool SaveScreenshot(const Surface& back, const std::filesystem::path& file, std::string& error);

} // namespace zelk

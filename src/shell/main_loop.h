#pragma once
#include "shell/game.h"

#include <optional>
#include <string>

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
// One world step: draws the world and, once the battle is joined, runs the combat passes.
void UpdateMap(Game& g);

// The yield to the event queue: the frame's key events, then the timers that are due.
void DoEvents(Game& g);

// Saves the back buffer as a PNG picture. Returns why, naming the file, when it cannot be
// written.
std::optional<std::string> SaveScreenshot(const Surface& back, const std::filesystem::path& file);

} // namespace zelk

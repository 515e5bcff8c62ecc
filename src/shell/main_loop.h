#pragma once
#include "shell/game.h"
#include "world/step_sounds.h"

#include <optional>
#include <string>

namespace zelk {

// The battle stands still: paused, or the list of commands is shown.
inline bool BattleHeld(const Form1& f) {
    return f.Paused || f.HelpShown;
}
// The length of a frame at the preferred game speed; the normal speed's is FrameDelay + 4.
int FrameLength(const Game& g);
// The time of the rules' timers now (see RulesClock).
uint32_t RulesMillis(Game& g);

// Writes the stored preferences to their file, telling on standard error when that fails.
void StorePreferences(Game& g);

// Runs frames while LoopRunning.
void Game_Loop(Game& g);
// One frame.
void RunFrame(Game& g);
// The world step (UpdateMap, battle/world_step.h) painted on the back buffer: draws the world
// and advances it and, once the battle is joined, runs the combat passes. Returns the sounds
// it requests for the frame's sound pass.
StepSounds StepWorldOnScreen(Game& g);

// The yield to the event queue: the frame's key events, then the timers that are due.
void DoEvents(Game& g);

// Saves the back buffer as a PNG picture. Returns why, naming the file, when it cannot be
// written.
std::optional<std::string> SaveScreenshot(const Surface& back, const std::filesystem::path& file);

} // namespace zelk

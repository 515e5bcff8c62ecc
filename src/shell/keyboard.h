#pragma once
#include "platform/keyboard_codes.h"
#include "shell/game.h"

namespace zelk {

// Any character key ends a running cinematic.
void Form_KeyPress(Form1& f, int KeyAscii);
// The keyboard commands: save and load, the menu and skip key, the interface toggles, the
// manastone shortcut and the debug keys. `Shift` is not used.
void Form_KeyDown(Game& g, int KeyCode, int Shift);

// The timer handlers.
void tmTimeLimit_Timer(Form1& f);

// Runs the tick of every enabled timer whose time has come, at most one tick each (ticks
// that fell due while the game was busy are not made up). Returns the number of ticks.
int RunDueTimers(Game& g, uint32_t now);

} // namespace zelk

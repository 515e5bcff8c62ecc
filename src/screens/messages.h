#pragma once
#include "render/graphics.h"
#include "world/form1.h"

namespace zelk {

// The tmMessages tick: when the step at the script's cursor equals the step the player has
// reached, the next block goes on show; once the script is behind the player the box hides.
void tmMessages_Timer(Form1& f);

// Whether the pointer is on the box's OK button (just below the text of the last draw).
bool OverMessageOk(const Form1& f);
// A counted left press of the live battle without SHIFT: on the OK button it moves the step
// on by 15 (from 1 to 15 after set-up), whether or not the box is shown.
void MessageOkClick(Form1& f);

// Draws the message box at the top of the screen: its heading, the lines on show, the OK
// button below them and the frame around it all. Leaves MessageY below the last line.
void ShowtheMessages(Form1& f, Graphics& gfx);

} // namespace zelk

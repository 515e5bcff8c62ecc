#pragma once
#include "render/graphics.h"
#include "world/form1.h"

namespace zelk {

// The tmMessages tick: when the step at the script's cursor equals the step the player has
// reached, the next block goes on show; once the script is behind the player the box hides.
void tmMessages_Timer(Form1& f);

// The box's OK button takes its clicks in the interface (interface/message_ok.h).

// Draws the message box at the top of the screen: its heading, the lines on show, the OK
// button below them and the frame around it all. Leaves MessageY below the last line.
void ShowtheMessages(Form1& f, Graphics& graphics);

} // namespace zelk

#pragma once
#include "world/form1.h"

namespace zelk {

// The frame's clicks are dispatched to the screen shown by the shell (shell/click_dispatch.h).

// The buttons as the mouse read of this frame left them, and the left button's latches:
// whether a press is counted this frame (it is then latched until the release), and the
// release at the end of the frame.
bool LeftButtonDown(const Form1& f);
bool RightButtonDown(const Form1& f);
bool CountPress(Form1& f);
void LatchRelease(Form1& f);

} // namespace zelk

#pragma once
#include "pack/pack_files.h"
#include "render/graphics.h"
#include "world/form1.h"

namespace zelk {

// The mouse commands of one frame, after the devices were read: dispatches to the screen
// that is shown (the battle's branch while BattleOn), then keeps the left button's latches.
// The menu's buttons use the installation's files.
void CheckClicks(Form1& f, Graphics& gfx, PackFiles& files);

// The buttons as the mouse read of this frame left them, and the left button's latches:
// whether a press is counted this frame (it is then latched until the release), and the
// release at the end of the frame.
bool LeftButtonDown(const Form1& f);
bool RightButtonDown(const Form1& f);
bool CountPress(Form1& f);
void LatchRelease(Form1& f);

} // namespace zelk

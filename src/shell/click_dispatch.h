#pragma once
#include "pack/pack_files.h"
#include "render/graphics.h"
#include "world/form1.h"

namespace zelk {

// The mouse commands of one frame, after the devices were read: dispatches to the screen
// that is shown (the battle's branch while BattleOn), then keeps the left button's latches.
// The menu's requests are served from the installation's and the player's files.
void CheckClicks(Form1& f, Graphics& graphics, PackFiles& files);

} // namespace zelk

#include "shell/click_dispatch.h"

#include "interface/battle_clicks.h"
#include "interface/check_clicks.h"
#include "interface/element_transform.h"
#include "screens/menu.h"
#include "shell/screen_flow.h"

namespace zelk {

void CheckClicks(Form1& f, Graphics& graphics, PackFiles& files) {
    f.MouseClicked = false;
    // A left press is counted once, for the screen shown when the frame's input was read,
    // even when a menu button resumes the battle or OK starts it.
    const bool press = CountPress(f);
    const bool menu = f.MenuOn, elements = f.ElementScreenOn, battle = f.BattleOn;
    GameMenuServices services(f, files);
    if (menu && press && intMenuClick(f, graphics, services).ButtonHit) f.SndClick1 = 1;
    if (elements && press) ElementScreenPress(f, graphics);
    if (battle) BattleClicks(f, press);
    LatchRelease(f);
}

} // namespace zelk

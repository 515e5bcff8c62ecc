#include "interface/check_clicks.h"

#include "interface/battle_clicks.h"
#include "interface/element_transform.h"
#include "screens/menu.h"

namespace zelk {

bool LeftButtonDown(const Form1& f) {
    return f.MouseState.rgbButtons[0] & 0x80;
}
bool RightButtonDown(const Form1& f) {
    return f.MouseState.rgbButtons[1] & 0x80;
}

bool CountPress(Form1& f) {
    if (!LeftButtonDown(f) || !f.MouseReady) return false;
    f.MouseHeld = true;
    f.MouseReady = false;
    return true;
}

void LatchRelease(Form1& f) {
    if (LeftButtonDown(f)) return;
    if (f.MouseHeld) {
        f.MouseClicked = true;
        f.MiniMapDrag = false;
        f.MouseHeld = false;
    }
    f.MouseReady = true;
}

void CheckClicks(Form1& f, Graphics& gfx, PackFiles& files) {
    f.MouseClicked = false;
    // A left press is counted once, for the screen shown when the frame's input was read,
    // even when a menu button resumes the battle or OK starts it.
    const bool press = CountPress(f);
    const bool menu = f.MenuOn, elements = f.ElementScreenOn, battle = f.BattleOn;
    if (menu && press && intMenuClick(f, gfx, files).ButtonHit) f.SndClick1 = 1;
    if (elements && press) ElementScreenPress(f, gfx);
    if (battle) BattleClicks(f, press);
    LatchRelease(f);
}

} // namespace zelk

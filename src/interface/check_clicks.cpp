/*
 * Counts a held left button as one press: CountPress latches it, and LatchRelease must see the
 * button up before the next one counts.
 */
#include "interface/check_clicks.h"

namespace zelk {

bool LeftButtonDown(const Form1& f) {
    // The high bit is set while the button is down.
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

} // namespace zelk

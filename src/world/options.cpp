/*
 * Maps an option index to its settings flag and switches that flag together with the look of the
 * matching button, so the options page shows what is in force.
 */
#include "world/options.h"

namespace zelk {

namespace {

bool* OptionFlag(Form1& f, int index) {
    switch (index) {
    case 0:
        return &f.OptIndicatorAlpha;
    case 1:
        return &f.OptExplosionAlpha;
    case 2:
        return &f.OptElementAlpha;
    case 3:
        return &f.OptCursorAlpha;
    case 4:
        return &f.OptCitadelGlow;
    default:
        return nullptr;
    }
}

} // namespace

void SetOption(Form1& f, int index, bool on) {
    // An index outside 0 to 4 changes neither the flags nor the buttons.
    if (bool* flag = OptionFlag(f, index)) {
        *flag = on;
        f.OptionButtons[index] = on ? ButtonLook::Highlighted : ButtonLook::Normal;
    }
}

} // namespace zelk

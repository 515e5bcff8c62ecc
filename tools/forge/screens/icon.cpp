// The desktop icon: the game's emblem, the world orb of the two gods ringed by the element
// gems, on a transparent square. Desktops scale it down from 256 x 256.
#include "pieces.h"
#include "screens.h"

namespace forge {

void ForgeDesktopIcon(Forge& forge) {
    constexpr int kSize = 256;
    Canvas icon(kSize, kSize);
    // The emblem fills the square but for its rim's shadow and a margin desktops expect.
    screens::Emblem(icon, kSize / 2.0f, kSize / 2.0f, kSize * 0.46f, 11);
    forge.AddPng("desktop", "zelk.png", icon);
}

} // namespace forge

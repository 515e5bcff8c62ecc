#pragma once
#include "core/forge.h"

namespace forge::screens {

// Each family draws one share of its pictures per `part`, so that the parts run in parallel.
void ForgeMenus(Forge& forge, int part);
constexpr int kMenuParts = 4;
void ForgePanel(Forge& forge, int part);
constexpr int kPanelParts = 4;
void ForgeScreenPictures(Forge& forge, int part);
constexpr int kScreenParts = 8;

} // namespace forge::screens

namespace forge {
// The screens, menus and interface pictures of "interface.pck" and "interface2.pck".
void ForgeScreens(Forge& forge);
// The desktop icon "zelk.png" in the folder "desktop", which is installed and not packed.
void ForgeDesktopIcon(Forge& forge);
} // namespace forge

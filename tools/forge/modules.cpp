/*
 * Ties each module name to its drawing function.
 */
#include "modules.h"

#include "screens/screens.h"
#include "sprites/sprites.h"

namespace forge {

void ForgeMaps(Forge& forge);

// Without the header's extern, const would make this file-local.
const std::vector<Module> kModules = {
    {"screens", &ForgeScreens},
    {"sprites", &ForgeSprites},
    {"maps", &ForgeMaps},
    {"desktop", &ForgeDesktopIcon},
};

} // namespace forge

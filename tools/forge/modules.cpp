#include "modules.h"

#include "screens/screens.h"
#include "sprites/sprites.h"

namespace forge {

const std::vector<Module> kModules = {
    {"screens", &ForgeScreens},
    {"sprites", &ForgeSprites},
};

} // namespace forge

#include "modules.h"

#include "screens/screens.h"

namespace forge {

void ForgeMaps(Forge& forge);

const std::vector<Module> kModules = {
    {"screens", &ForgeScreens},
    {"maps", &ForgeMaps},
};

} // namespace forge

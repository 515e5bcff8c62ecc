#include "modules.h"

#include "screens/screens.h"

namespace forge {

const std::vector<Module> kModules = {
    {"screens", &ForgeScreens},
};

} // namespace forge

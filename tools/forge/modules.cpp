#include "modules.h"

namespace forge {

void ForgeSprites(Forge& forge);

const std::vector<Module> kModules = {
    {"sprites", &ForgeSprites},
};

} // namespace forge

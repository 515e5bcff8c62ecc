#include "modules.h"

namespace forge {

void ForgeMaps(Forge& forge);

const std::vector<Module> kModules = {
    {"maps", &ForgeMaps},
};

} // namespace forge

#include "modules.h"

namespace forge {

const std::vector<Module> kModules = {};

} // namespace forge

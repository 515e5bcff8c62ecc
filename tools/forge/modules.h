#pragma once
#include "core/forge.h"

namespace forge {

// The drawing modules, each in its own folder.
extern const std::vector<Module> kModules;

} // namespace forge

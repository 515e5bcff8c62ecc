#pragma once
#include "core/forge.h"

namespace forge {
// The element, building and explosion packs and the sprite-like pictures of "interface.pck".
void ForgeSprites(Forge& forge);
} // namespace forge

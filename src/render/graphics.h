#pragma once
#include "render/asset_catalogue.h"
#include "render/display.h"
#include "world/types.h"

namespace zelk {

// The module-wide drawing values that live beside the game state: the display, the
// pictures and the scrolling cursor's animation counter. (The view rectangle, which the map
// picture shares, is part of the game state.)
struct Graphics {
    DisplayDevice Display;
    AssetCatalogue Pictures;
    Integer CursorFrame = 0;
};

} // namespace zelk

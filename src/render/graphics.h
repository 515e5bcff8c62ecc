#pragma once
#include "render/asset_catalogue.h"
#include "render/display.h"
#include "world/types.h"

namespace zelk {

// The module-wide drawing values that live beside the game state: the display, the
// pictures, the view rectangle (shared with the map picture) and the scrolling cursor's
// animation counter.
struct Graphics {
    DisplayDevice Display;
    AssetCatalogue Pictures;
    Rect ViewRect;
    Integer CursorFrame = 0;
};

} // namespace zelk

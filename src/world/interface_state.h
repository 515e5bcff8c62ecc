#pragma once
#include "world/types.h"

namespace zelk {

// State of the interface panel and the map view's cursor.
struct InterfaceState {
    bool PanelVisible = false;
    bool CollisionOverlayOn = false;
    Integer CollisionOverlayAlpha = 0; // 0..140, the alpha of the placement previews
    Integer CollisionFadeStep = 0;     // 0..14, the frame of the running fade
    bool CollisionFading = false;
    bool ErrorShown = false;
    bool MessagesVisible = false;
    Integer CursorKind = 0;
    // The visible part of the map in map pixels; Right = Left + 800, Bottom = Top + 600.
    Rect ViewRect{};

    bool operator==(const InterfaceState&) const = default;
};

} // namespace zelk

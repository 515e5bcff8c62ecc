#pragma once
#include "world/types.h"

namespace zelk {

// State of the interface panel and the map view's cursor.
// The pointer's picture: the arrow, the command cross, the pointing hand, or a scrolling
// arrow (animated) while the view scrolls at an edge. None before the first frame sets it.
enum class PointerCursor : Integer {
    None = 0,
    Normal = 1,
    Command = 2,
    Up = 3,
    Down = 4,
    Left = 5,
    Right = 6,
    Pointing = 7,
};

struct InterfaceState {
    bool PanelVisible = false;
    bool CollisionOverlayOn = false;
    Integer CollisionOverlayAlpha = 0; // 0..140, the alpha of the placement previews
    Integer CollisionFadeStep = 0;     // 0..14, the frame of the running fade
    bool CollisionFading = false;
    bool ErrorShown = false;
    bool MessagesVisible = false;
    PointerCursor CursorKind = PointerCursor::None;
    // The visible part of the map in map pixels; Right = Left + 800, Bottom = Top + 600.
    Rect ViewRect{};

    bool operator==(const InterfaceState&) const = default;
};

} // namespace zelk

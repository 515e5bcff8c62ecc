#pragma once
#include "platform/window_cursor.h"
#include "render/display.h"
#include "world/interface_state.h"
#include "world/map_size.h"
#include "world/types.h"

namespace zelk {

class AssetCatalogue;

// Copies the view's part of the map picture to the whole back buffer, opaque.
void BlitMap(DisplayDevice& d, const Surface& map, const Rect& view);

// Where and how far the view scrolls at the screen edges: Step pixels a frame with the
// pointer at or beyond a zone line, half of it in the band of Step pixels inside the line.
struct ScrollEdges {
    Integer Step = 16;
    Integer LeftZone = 8, TopZone = 8, RightZone = 784, BottomZone = 584;
    Integer MapWidth = static_cast<Integer>(kMapSize), MapHeight = static_cast<Integer>(kMapSize);
};
// The battle's: 16 pixels a frame within 8 pixels of an edge, 8 in the band beyond.
constexpr ScrollEdges kBattleScrollEdges{};

// Moves the view when the mouse is at a screen edge and sets the cursor kind, never onto the
// map's border.
void EdgeScroll(PointerCursor& cursorKind, Integer mouseX, Integer mouseY, Rect& view,
                const ScrollEdges& edges);

// Draws the cursor picture of the kind; the scrolling cursors animate through eight frames.
// Notes the picture and its place in d.Cursor, and draws it only while d.DrawsCursor.
void DrawCursor(DisplayDevice& d, AssetCatalogue& pictures, Integer& cursorFrame, Integer x,
                Integer y, PointerCursor cursor);

// The cursor picture noted by DrawCursor as the window's pointer: its pixels, and as hot spot
// the picture pixel that the frame drew on the pointer (pointerX, pointerY, the game pixel
// the frame drew it for).
CursorPicture CursorPictureAt(const CursorPlacement& placed, Integer pointerX, Integer pointerY);

// Draws the mana meter at (661, 466): the empty meter, then the full one from the bottom up
// to value / cap of its height.
void DrawFillMeter(DisplayDevice& d, const Surface& meter, const Rect& rect, Single value,
                   Single cap, Single rate);

} // namespace zelk

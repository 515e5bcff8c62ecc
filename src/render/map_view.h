#pragma once
#include "platform/window_cursor.h"
#include "render/display.h"
#include "world/map_size.h"
#include "world/types.h"

namespace zelk {

class AssetCatalogue;

// Cursor kinds.
constexpr Integer kCursorNormal = 1;
constexpr Integer kCursorCommand = 2;
constexpr Integer kCursorUp = 3;
constexpr Integer kCursorDown = 4;
constexpr Integer kCursorLeft = 5;
constexpr Integer kCursorRight = 6;
constexpr Integer kCursorPointing = 7;

// Copies the view's part of the map picture to the whole back buffer, opaque.
void BlitMap(DisplayDevice& d, const Surface& map, const Rect& view);

// Moves the view when the mouse is at a screen edge and sets the cursor kind: 16 pixels a
// frame within 8 pixels of an edge, 8 in the band beyond, never onto the map's border.
void EdgeScroll(Integer& cursorKind, Integer mouseX, Integer mouseY, Rect& view, Integer step,
                Integer leftZone, Integer topZone, Integer rightZone, Integer bottomZone,
                Integer mapWidth, Integer mapHeight);

// Draws the cursor picture of the kind; the scrolling cursors animate through eight frames.
// Notes the picture and its place in d.Cursor, and draws it only while d.DrawsCursor.
void DrawCursor(DisplayDevice& d, AssetCatalogue& pictures, Integer& cursorFrame, Integer x,
                Integer y, Integer& cursorType);

// The cursor picture noted by DrawCursor as the window's pointer: its pixels, and as hot spot
// the picture pixel that the frame drew on the pointer (pointerX, pointerY, the game pixel
// the frame drew it for).
CursorPicture CursorPictureAt(const CursorPlacement& placed, Integer pointerX, Integer pointerY);

// Draws the mana meter at (661, 466): the empty meter, then the full one from the bottom up
// to value / cap of its height.
void DrawFillMeter(DisplayDevice& d, const Surface& meter, const Rect& rect, Single value,
                   Single cap, Single rate);

} // namespace zelk

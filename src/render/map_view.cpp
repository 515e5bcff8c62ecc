/*
 * Turns the view rectangle, the pointer and the mana value into drawing calls on the back buffer.
 * EdgeScroll moves the view that BlitMap copies from and picks the cursor kind that DrawCursor
 * takes. DrawCursor notes its picture and place in the display whether or not it draws them, and
 * CursorPictureAt turns such a note into pixels with a hot spot for the window's own pointer. The
 * meter is drawn as two layered frames of one strip.
 */
#include "render/map_view.h"

#include "render/asset_catalogue.h"

#include <algorithm>
#include <cmath>

namespace zelk {

// The blit is not clipped, so a view reaching outside the map or larger than the back buffer draws
// nothing at all.
void BlitMap(DisplayDevice& d, const Surface& map, const Rect& view) {
    Integer x = 0, y = 0;
    BlitSurface(d, map, view, x, y, false, false);
}

void EdgeScroll(PointerCursor& cursorKind, Integer mx, Integer my, Rect& view,
                const ScrollEdges& edges) {
    const Integer s = edges.Step, zl = edges.LeftZone, zt = edges.TopZone, zr = edges.RightZone,
                  zb = edges.BottomZone, W = edges.MapWidth, H = edges.MapHeight;
    const Integer h = static_cast<Integer>(s / 2);
    // Both edges move by the same amount, which keeps the view's size. The kind is set only when
    // the view moves, so at the map's border the cursor stays Normal.
    auto horizontal = [&](Long by, PointerCursor kind) {
        view.Left += by;
        view.Right += by;
        cursorKind = kind;
    };
    auto vertical = [&](Long by, PointerCursor kind) {
        view.Top += by;
        view.Bottom += by;
        cursorKind = kind;
    };
    cursorKind = PointerCursor::Normal;
    // The strict comparison keeps Left above 0: with a step of 16, Left = 17 moves to 1, but 16
    // stays.
    if (mx <= zl && view.Left > s) horizontal(-s, PointerCursor::Left);
    if (mx >= zr && view.Right < W - s) horizontal(s, PointerCursor::Right);
    // In a corner both axes scroll, and the vertical cursor wins because it is set later.
    if (my <= zt && view.Top > s) vertical(-s, PointerCursor::Up);
    if (my >= zb && view.Bottom < H - s) vertical(s, PointerCursor::Down);
    if (mx >= zl && mx <= zl + s && view.Left > h) horizontal(-h, PointerCursor::Left);
    if (mx >= zr - s && mx <= zr && view.Right < W - h) horizontal(h, PointerCursor::Right);
    if (my >= zt && my <= zt + s && view.Top > h) vertical(-h, PointerCursor::Up);
    if (my >= zb - s && my <= zb && view.Bottom < H - h) vertical(h, PointerCursor::Down);
}

void DrawCursor(DisplayDevice& d, AssetCatalogue& pictures, Integer& cursorFrame, Integer x,
                Integer y, PointerCursor t) {
    if (t == PointerCursor::Normal || t == PointerCursor::Command || t == PointerCursor::Pointing) {
        const char* name = t == PointerCursor::Normal    ? "cursor1.bmp"
                           : t == PointerCursor::Command ? "cursor2.bmp"
                                                         : "cursor7.bmp";
        Integer cx = static_cast<Integer>(x + 8), cy = static_cast<Integer>(y - 10);
        const Surface& picture = pictures.SurfaceOf(name);
        const Rect& rect = pictures.RectOf(name);
        // Noted before the blit, which may change cx and cy when it clips; CursorPictureAt needs
        // the unclipped place.
        d.Cursor = CursorPlacement{&picture, name, {0, 0, rect.Right, rect.Bottom}, cx, cy};
        if (d.DrawsCursor) BlitSurface(d, picture, rect, cx, cy, true, true);
        return;
    }
    if (t < PointerCursor::Up || t > PointerCursor::Right) return;
    const char* names[] = {"cursor3.bmp", "cursor4.bmp", "cursor5.bmp", "cursor6.bmp"};
    // Relies on the enum values from Up to Right being consecutive and in the order of the names.
    const char* name = names[Stored(t) - Stored(PointerCursor::Up)];
    Integer cx = x, cy = t == PointerCursor::Down ? static_cast<Integer>(y - 45) : y;
    const Surface& picture = pictures.SurfaceOf(name);
    // A copy, because BlitFrame overwrites Left and Right.
    Rect rect = pictures.RectOf(name);
    // cursorFrame counts from 0 and BlitFrame from 1: frame 3 is noted as columns 135 to 180 and
    // drawn as n = 4.
    const Long frameLeft = Long{45} * cursorFrame;
    d.Cursor = CursorPlacement{&picture,
                               std::string(name) + "#" + std::to_string(cursorFrame),
                               {frameLeft, 0, frameLeft + 45, rect.Bottom},
                               cx,
                               cy};
    if (d.DrawsCursor)
        BlitFrame(d, picture, rect, cx, cy, static_cast<Integer>(cursorFrame + 1), 45, true, true);
    // Advances even when only noting, so the window's pointer animates as well.
    cursorFrame = static_cast<Integer>(cursorFrame + 1 == 8 ? 0 : cursorFrame + 1);
}

CursorPicture CursorPictureAt(const CursorPlacement& placed, Integer pointerX, Integer pointerY) {
    CursorPicture c;
    if (!placed.Picture) return c;
    const Surface& s = *placed.Picture;
    const Long left = std::clamp<Long>(placed.Source.Left, 0, s.Width());
    // Using left as the lower bound keeps the width from going negative.
    const Long right = std::clamp<Long>(placed.Source.Right, left, s.Width());
    const Long top = std::clamp<Long>(placed.Source.Top, 0, s.Height());
    const Long bottom = std::clamp<Long>(placed.Source.Bottom, top, s.Height());
    c.Width = static_cast<int>(right - left);
    c.Height = static_cast<int>(bottom - top);
    c.ColourKey = s.ColourKey;
    c.Pixels.reserve(static_cast<size_t>(c.Width) * c.Height);
    for (Long y = top; y < bottom; ++y)
        c.Pixels.insert(c.Pixels.end(), s.Row(static_cast<int>(y)) + left,
                        s.Row(static_cast<int>(y)) + right);
    // The picture pixel on the pointer, kept on the picture (a scrolling cursor drawn above
    // the pointer ends one row short of it).
    c.HotX =
        static_cast<int>(std::clamp<Long>(Long{pointerX} - placed.X, 0, std::max(c.Width - 1, 0)));
    // The inner max keeps the clamp's bounds in order for an empty picture. A Normal cursor lies
    // 10 pixels above the pointer, so its hot row is 10 if the picture is tall enough.
    c.HotY =
        static_cast<int>(std::clamp<Long>(Long{pointerY} - placed.Y, 0, std::max(c.Height - 1, 0)));
    c.Key = placed.Name + "@" + std::to_string(c.HotX) + "," + std::to_string(c.HotY);
    return c;
}

void DrawFillMeter(DisplayDevice& d, const Surface& meter, const Rect& rect, Single value,
                   Single cap, Single /*rate*/) {
    const Long H = rect.Bottom;
    Rect empty = rect;
    Integer x = 661, y = 466;
    BlitFrame(d, meter, empty, x, y, 2, 139, true, false);
    if (value == 0) return;
    // The fill's top row; more mana than the cap (or a cap of 0) shows the full meter, and
    // a negative value none.
    double top = H - H / (static_cast<double>(cap) / value);
    // NaN would pass through the clamp and has no valid conversion to an integer.
    if (std::isnan(top)) return;
    top = std::clamp(top, 0.0, static_cast<double>(H));
    Rect full = rect;
    full.Top = static_cast<Long>(std::nearbyint(top));
    x = 661;
    // Moving down by the skipped rows lines the fill up with the empty meter beneath it.
    y = static_cast<Integer>(466 + full.Top);
    BlitFrame(d, meter, full, x, y, 1, 139, true, false);
}

} // namespace zelk

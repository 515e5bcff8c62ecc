/*
 * Draws the battle's meters, numbers and hint lines over the map. DrawPointerBars reads the
 * pointing flags and slot numbers in Form1, turns map positions into screen positions by
 * subtracting the view's corner, and passes them to ShowElementBars or ShowBuildingBars, which
 * both build on DrawMeter and DrawShadowText. WriteCues and WriteHighlights write their lines from
 * the same flags. Form1 is only read here, so CheckMouseOver has to set the flags before these
 * functions run.
 */
#include "interface/information_display.h"

#include "platform/font_files.h"
#include "world/element_catalogue.h"
#include "world/text_values.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zelk {

namespace {

constexpr std::string_view kFont = kGameTextFont;
constexpr Integer kFontSize = 12;

struct MeterPictures {
    std::string_view Background, Fill;
};
constexpr MeterPictures kLifeMeter[] = {{"meter1grey.bmp", "Meter1.bmp"},
                                        {"meter1egray.bmp", "meter1e.bmp"}};
constexpr MeterPictures kDefenceMeter[] = {{"meter2grey.bmp", "Meter2.bmp"},
                                           {"meter2egrey.bmp", "meter2e.bmp"}};

// A side other than kPlayerSide gets the second entry, so each pair must keep the player's
// pictures first.
const MeterPictures& OfSide(const MeterPictures (&pair)[2], int side) {
    return pair[side == kPlayerSide ? 0 : 1];
}

void BlitPart(Graphics& graphics, std::string_view name, Rect source, Long x, Long y) {
    Integer sx = static_cast<Integer>(x), sy = static_cast<Integer>(y);
    BlitSurface(graphics.Display, graphics.Pictures.SurfaceOf(name), source, sx, sy, true, true);
}

// The screen position of a map point.
Long ScreenX(const Form1& f, Long x) {
    return x - f.ViewRect.Left;
}
Long ScreenY(const Form1& f, Long y) {
    return y - f.ViewRect.Top;
}

// Slot 0 stands for no element under the pointer, and the range test keeps it and numbers above
// kMaxElements away from the table.
void DrawElementBarsOf(const Form1& f, Graphics& graphics, const ElementTable& table, int slot,
                       int side) {
    if (slot < 1 || slot > kMaxElements) return;
    const ElementRecord& e = table[static_cast<size_t>(slot)];
    ShowElementBars(graphics, e, side, ScreenX(f, e.X), ScreenY(f, e.Y));
}

void DrawStoneBars(const Form1& f, Graphics& graphics) {
    if (f.StoneUnderCursor < 1 || f.StoneUnderCursor > kMaxManastones) return;
    const ManastoneRecord& s = f.Manastones[static_cast<size_t>(f.StoneUnderCursor)];
    // StoneUnderCursor is shared by both sides, so the stone's own owner picks the pictures, not
    // the flag that led here.
    ShowBuildingBars(graphics, s.Life, s.MaxLife,
                     s.Owner == kPlayerSide ? kPlayerSide : kComputerSide, ScreenX(f, s.X),
                     ScreenY(f, s.Y));
}

} // namespace

Long MeterFillWidth(Long W, Single v, Single m) {
    // Written as a negation so that a NaN value also gives an empty meter.
    if (!(v > 0)) return 0;
    const Single w = static_cast<Single>(W);
    // With W = 100, v = 30 and m = 120, m / v is 4, W / 4 is 25, the rounded rest is 75 and the
    // fill is 25 wide. With v = 200 and m = 100 the result is 200, which the clamp below cuts to
    // 100.
    const Single shown = w - static_cast<Single>(Nearest(w - w / (m / v)));
    // A NaN has to be caught before the clamp: its comparisons are all false, so it would pass
    // through to the integer conversion.
    if (std::isnan(shown)) return W;
    return static_cast<Long>(std::clamp(shown, Single{0}, w));
}

// Both blits take their size from the fill picture, so the background is cut to that size too. The
// right edge serves as the full width, which holds for a rectangle that starts at 0.
void DrawMeter(Graphics& graphics, std::string_view background, std::string_view fill, Long x,
               Long y, Single v, Single m) {
    Rect whole = graphics.Pictures.RectOf(fill);
    BlitPart(graphics, background, whole, x, y);
    const Long width = MeterFillWidth(whole.Right, v, m);
    if (width <= 0) return;
    Rect cut = whole;
    // Only the right edge moves, so the meter empties from right to left and the fill is cut, not
    // squeezed.
    cut.Right = width;
    BlitPart(graphics, fill, cut, x, y);
}

void DrawShadowText(DisplayDevice& d, Long blackX, Long blackY, Long whiteX, Long whiteY,
                    std::string_view text) {
    SetTextFont(d, kFont, kFontSize, Rgb(0, 0, 0));
    DrawText(d, blackX, blackY, text);
    SetTextFont(d, kFont, kFontSize, Rgb(255, 255, 255));
    DrawText(d, whiteX, whiteY, text);
}

// The rows lie 20 pixels apart around y: defence at y - 20, life at y and evasion at y + 20. The
// number offsets are fixed pixel distances from the meter's left edge, so they depend on the width
// of the pictures.
void ShowElementBars(Graphics& graphics, const ElementRecord& e, int side, Long x, Long y) {
    DisplayDevice& d = graphics.Display;
    const MeterPictures& defence = OfSide(kDefenceMeter, side);
    DrawMeter(graphics, defence.Background, defence.Fill, x, y - 20, e.Defence, e.MaxDefence);
    DrawShadowText(d, x + 77, y - 19, x + 76, y - 20, PlainNumber(e.Defence));

    const MeterPictures& life = OfSide(kLifeMeter, side);
    DrawMeter(graphics, life.Background, life.Fill, x, y, e.Life, e.MaxLife);
    // The two sides swap the points: the player's white text lies one pixel right of and below its
    // black, the computer's one pixel left of and above it.
    if (side == kPlayerSide)
        DrawShadowText(d, x + 59, y, x + 60, y + 1, PlainNumber(e.Life));
    else
        DrawShadowText(d, x + 60, y + 1, x + 59, y, PlainNumber(e.Life));

    BlitPart(graphics, "evasionmeter.bmp", graphics.Pictures.RectOf("evasionmeter.bmp"), x, y + 20);
    DrawShadowText(d, x + 58, y + 18, x + 57, y + 17, PlainNumber(e.Evasion) + "%");

    const std::string_view kind = side == kPlayerSide ? "meleeorranged.bmp" : "meleeorrangede.bmp";
    Rect frame = graphics.Pictures.RectOf(kind);
    // The frames are 38 wide, so starting at x - 38 puts the picture directly left of the meters,
    // level with the defence row. The stored number of the attack kind is the frame number.
    Integer fx = static_cast<Integer>(x - 38), fy = static_cast<Integer>(y - 20);
    BlitFrame(d, graphics.Pictures.SurfaceOf(kind), frame, fx, fy, Stored(e.AttackKind), 38, true,
              true);
}

void ShowBuildingBars(Graphics& graphics, Integer life, Integer maxLife, int side, Long x, Long y) {
    const MeterPictures& meter = OfSide(kLifeMeter, side);
    DrawMeter(graphics, meter.Background, meter.Fill, x, y, life, maxLife);
    DrawShadowText(graphics.Display, x + 59, y, x + 60, y + 1, PlainNumber(life));
}

// The tests do not exclude each other, so overlapping things can show several sets of bars in one
// frame.
void DrawPointerBars(const Form1& f, Graphics& graphics) {
    if (f.MiniMapDrag) return; // the view is being dragged: the pointing state is stale
    if (f.OverOwnElement) DrawElementBarsOf(f, graphics, f.oElements, f.oElementUnderCursor, 1);
    if (f.OverEnemyElement) DrawElementBarsOf(f, graphics, f.eElements, f.eElementUnderCursor, 2);
    // A citadel wins over a manastone at the same point. It has no slot, so its life and place
    // come straight from Form1, while a stone is found through StoneUnderCursor.
    if (f.OverOwnBuilding) {
        if (!f.OverOwnCitadel)
            DrawStoneBars(f, graphics);
        else
            ShowBuildingBars(graphics, f.oCitadelLife, f.oCitadelMaxLife, kPlayerSide,
                             ScreenX(f, f.oCitadelX), ScreenY(f, f.oCitadelY));
    }
    if (f.OverEnemyBuilding) {
        if (f.OverEnemyCitadel)
            ShowBuildingBars(graphics, f.eCitadelLife, f.eCitadelMaxLife, kComputerSide,
                             ScreenX(f, f.eCitadelX), ScreenY(f, f.eCitadelY));
        else
            DrawStoneBars(f, graphics);
    }
}

void WriteCues(const Form1& f, Graphics& graphics) {
    auto write = [&](std::string_view text) {
        DrawShadowText(graphics.Display, 11, 491, 10, 490, text);
    };
    if (f.SummonPending) write("Left-click to Summon element");
    if (f.StonePending) write("Left-click to Build manastone");
    const bool overEnemy = f.OverEnemyElement || f.OverEnemyBuilding || f.OverEnemyCitadel;
    // The count is held to kMaxElements so that the loop stays inside the table. The text is the
    // same for each selected element, so further selections only draw it again in the same place.
    for (int slot = 1; slot <= std::min<int>(f.oElementCount, kMaxElements); ++slot)
        if (f.oElements[static_cast<size_t>(slot)].Selected)
            write(overEnemy ? "Right-click to Attack" : "Right-click to Move element");
}

void WriteHighlights(const Form1& f, Graphics& graphics) {
    auto write = [&](std::string_view text) {
        DrawShadowText(graphics.Display, 601, 451, 600, 450, text);
    };
    if (f.OverEnemyElement && f.eElementUnderCursor >= 1 && f.eElementUnderCursor <= kMaxElements)
        write(EnemyCaption(f.eElements[static_cast<size_t>(f.eElementUnderCursor)].ElType));
    // Pointing at the computer's citadel also sets OverEnemyBuilding, so the citadel flag is what
    // tells the two captions apart.
    if (f.OverEnemyBuilding && !f.OverEnemyCitadel) write("Enemy Manastone");
    if (f.OverEnemyBuilding && f.OverEnemyCitadel) write("Enemy Citadel");
}

} // namespace zelk

/*
 * Draws the battle interface: the panel, mana meter, minimap, inventory strip and the marks of
 * presses. DrawInterface sets the order and leaves out the panel, its button and the inventory
 * while PanelVisible is off. The flash flags and DragBoxShown in Form1 last for one drawing:
 * DrawPanelPresses and DrawInventory clear them as they use them, so a second call in the same
 * frame would not show the press again. BPIFade draws nothing and only steps the alpha of the
 * collision overlay.
 */
#include "interface/interface_panel.h"

#include "interface/screen_layout.h"
#include "render/map_view.h"
#include "world/campaign_state.h"
#include "world/map_size.h"
#include "world/text_values.h"

#include <algorithm>
#include <string_view>

namespace zelk {

namespace {

constexpr uint32_t kGreen = Rgb(0, 255, 0);
constexpr uint32_t kRed = Rgb(255, 0, 0);

// Any arc other than kGoodArc and kEvilArc gets the plain picture, as in ManaMeterPicture.
std::string_view PanelPicture(Integer arc) {
    if (arc == kGoodArc) return "interface_part4good.bmp";
    if (arc == kEvilArc) return "interface_part4evil.bmp";
    return "interface_part4.bmp";
}

std::string_view ManaMeterPicture(Integer arc) {
    if (arc == kGoodArc) return "manametergood.bmp";
    if (arc == kEvilArc) return "manameterevil.bmp";
    return "ManaMeter.bmp";
}

void BlitPicture(Graphics& graphics, std::string_view name, Integer x, Integer y, bool keyed) {
    BlitSurface(graphics.Display, graphics.Pictures.SurfaceOf(name), graphics.Pictures.RectOf(name),
                x, y, keyed, true);
}

// Frame n of a strip; the strip's rectangle (shared by its variants) is left alone.
void Frame(Graphics& graphics, std::string_view name, Integer x, Integer y, Integer n, Integer w,
           bool keyed) {
    Rect r = graphics.Pictures.RectOf(name);
    BlitFrame(graphics.Display, graphics.Pictures.SurfaceOf(name), r, x, y, n, w, keyed, true);
}

} // namespace

Long MiniMapCoordinate(Long v, Long offset) {
    // A point halfway across the map gives 50 plus the offset. The offset is added before
    // rounding, so the sum is rounded once.
    return static_cast<Long>(Nearest(static_cast<double>(v) * 100.0 / kMapSize + offset));
}

void DrawInterface(Form1& f, Graphics& graphics) {
    if (f.PanelVisible) {
        // The panel goes down first because the button and, later, the inventory lie on top of it.
        BlitPicture(graphics, PanelPicture(f.CampaignArc), 0, kPanelTop, true);
        Frame(graphics, f.oStonePlacing ? "button1gray.bmp" : "button1.bmp", kStoneButtonX,
              kStoneButtonY, 1, kStoneButtonFrame, true);
    }
    const std::string_view meter = ManaMeterPicture(f.CampaignArc);
    DrawFillMeter(graphics.Display, graphics.Pictures.SurfaceOf(meter),
                  graphics.Pictures.RectOf(meter), f.oMana, f.oManaCap, f.oManaRate);
    DrawMiniMap(f, graphics);
    if (f.PanelVisible) DrawInventory(f, graphics);
}

void DrawManaReadout(const Form1& f, Graphics& graphics) {
    const std::string text = PlainNumber(static_cast<int64_t>(f.oMana)) + " / " +
                             PlainNumber(static_cast<int64_t>(f.oManaCap));
    DrawText(graphics.Display, kManaReadoutX, kManaReadoutY, text);
}

void DrawPanelPresses(Form1& f, Graphics& graphics) {
    if (f.StoneButtonFlash) {
        // Frame 2 of the button's strip, not clipped to the screen.
        Integer x = kStoneButtonX, y = kStoneButtonY;
        BlitFrame(graphics.Display, graphics.Pictures.SurfaceOf("button1.bmp"),
                  graphics.Pictures.RectOf("button1.bmp"), x, y, 2, kStoneButtonFrame, true, false);
        f.StoneButtonFlash = false;
    }
    if (f.DragBoxShown) {
        // The drag may run in any direction from its start, so the minimum and maximum put the
        // corners in order: a drag from x 300 to x 120 still gives a box from 120 to 300.
        DrawBoxes(graphics.Display.BackBuffer, std::min(f.DragX, f.MouseX),
                  std::min(f.DragY, f.MouseY), std::max(f.DragX, f.MouseX),
                  std::max(f.DragY, f.MouseY), 2, Rgb(255, 130, 29));
        f.DragBoxShown = false;
    }
}

void DrawInventory(Form1& f, Graphics& graphics) {
    // The strip holds both arrows: the left one rests on frame 2 and shows 4 when pressed, the
    // right one rests on 1 and shows 3.
    Integer left = 2, right = 1;
    if (f.InvRightFlash) {
        right = 3;
        f.InvRightFlash = false;
    }
    if (f.InvLeftFlash) {
        left = 4;
        f.InvLeftFlash = false;
    }
    Frame(graphics, "InvArrows.bmp", kInvArrowLeftX, kInvRow, left, kInvArrowFrame, true);
    Frame(graphics, "InvArrows.bmp", kInvArrowRightX, kInvRow, right, kInvArrowFrame, true);
    for (int k = 0; k <= 3; ++k) {
        const int slot = f.InvFirst + k;
        // InvFirst may lie so near either end that some icons have no slot. Those places stay
        // empty: with InvFirst = -1 the first icon is skipped and the second shows slot 0.
        if (slot < 0 || slot >= kInventorySlots) continue;
        const Integer x = static_cast<Integer>(kInvIconX + kInvIconStep * k);
        // The slot's stored type is used directly as the frame number of the icon strip.
        Frame(graphics, "invelements.bmp", x, kInvRow, f.oInvType[static_cast<size_t>(slot)],
              kInvIconSize, k == 3);
        DrawText(graphics.Display, x, kInvRow, PlainNumber(f.oInvCount[static_cast<size_t>(slot)]));
    }
}

void DrawMiniMap(const Form1& f, Graphics& graphics) {
    DisplayDevice& d = graphics.Display;
    Surface& screen = d.BackBuffer;
    // The order is the layering: frame, map picture, citadels, manastones, elements and last the
    // view outline, each over what came before.
    BlitPicture(graphics, "minimapframe.bmp", 0, 0, false);
    Integer mx = kMiniMapPictureX, my = kMiniMapPictureY;
    BlitSurface(d, graphics.Pictures.Minimap, graphics.Pictures.MinimapRect, mx, my, false, true);

    // Only the corner scales with the map; from and to are distances in minimap pixels. A citadel
    // at map x 0 covers 4 to 12, starting at the picture's own corner, and is 8 wide wherever it
    // stands.
    auto box = [&](Long x, Long y, Long from, Long to, Integer thickness, uint32_t colour,
                   bool rounded) {
        const Long l = MiniMapCoordinate(x, from), t = MiniMapCoordinate(y, from);
        const Long r = MiniMapCoordinate(x, to), b = MiniMapCoordinate(y, to);
        if (rounded)
            DrawRoundedBoxes(screen, l, t, r, b, thickness, colour);
        else
            DrawBoxes(screen, l, t, r, b, thickness, colour);
    };
    box(f.oCitadelX, f.oCitadelY, 4, 12, 4, kGreen, false);
    box(f.eCitadelX, f.eCitadelY, 4, 12, 4, kRed, false);

    for (int slot = 1; slot <= std::min<int>(f.ManastoneCount, kMaxManastones); ++slot) {
        const ManastoneRecord& s = f.Manastones[static_cast<size_t>(slot)];
        // A slot owned by neither side draws nothing, so unowned slots within the count do no
        // harm.
        if (s.Owner == kPlayerSide) box(s.X, s.Y, 4, 10, 3, kGreen, true);
        if (s.Owner == kComputerSide) box(s.X, s.Y, 4, 10, 3, kRed, true);
    }

    auto discs = [&](const ElementTable& table, Integer count, uint32_t colour) {
        for (int slot = 1; slot <= std::min<int>(count, kMaxElements); ++slot) {
            const ElementRecord& e = table[static_cast<size_t>(slot)];
            DrawDisc(screen, MiniMapCoordinate(e.X, 0), MiniMapCoordinate(e.Y, 0), 4, colour);
        }
    };
    discs(f.oElements, f.oElementCount, kGreen);
    discs(f.eElements, f.eElementCount, kRed);

    // The range matches the minimap's press range, which is above 2 and up to 113. The outline is
    // 53 by 40 and stops at 110: at MouseX 50 it spans 24 to 77, and from 83 on it stays at 57 to
    // 110.
    if (f.MouseX >= 3 && f.MouseX <= 113 && f.MouseY >= 3 && f.MouseY <= 113) {
        const Long right = f.MouseX < 84 ? f.MouseX + 27 : 110;
        const Long bottom = std::min<Long>(f.MouseY + 20, 110);
        DrawBoxes(screen, right - 53, bottom - 40, right, bottom, 1, kWhite);
    }
}

void BPIFade(Form1& f) {
    if (!f.CollisionFading || !f.OptIndicatorAlpha) return;
    // Steps 0 to 14 give 0 to 140 when fading in and 140 down to 0 when fading out.
    f.CollisionOverlayAlpha = static_cast<Integer>(
        f.CollisionOverlayOn ? f.CollisionFadeStep * 10 : 140 - f.CollisionFadeStep * 10);
    f.CollisionFadeStep = static_cast<Integer>(f.CollisionFadeStep + 1);
    // The call that handles step 14 also ends the fade. It replaces the alpha just computed with
    // 140, so a fade out leaves 140 as well, and the step returns to 0 for the next fade.
    if (f.CollisionFadeStep > 14) {
        f.CollisionFadeStep = 0;
        f.CollisionOverlayAlpha = 140;
        f.CollisionFading = false;
    }
}

} // namespace zelk

/*
 * Draws the marks laid over the battlefield: circles around selected elements, rings that point
 * from fighters to their targets, and previews under the pointer. Elements and targets are kept in
 * map coordinates, so the corner of ViewRect is subtracted to draw them, while the pointer is a
 * screen position and has that corner added before IsBlocked tests it. Options choose between a
 * keyed copy and an alpha blend. AdvanceSelectionPulse alone changes the game's state, moving the
 * value that DrawSelectionCircles uses as alpha.
 */
#include "render/battle_overlays.h"

#include "battle/geometry.h"
#include "battle/movement.h"
#include "render/picture_names.h"
#include "world/text_values.h"

#include <algorithm>
#include <string_view>

namespace zelk {

namespace {

// Circles and rings are 195-pixel frames placed this far up and left of the centre.
constexpr Integer kRingWidth = 195;
constexpr Long kRingLeft = 97, kRingUp = 92;

void KeyedFrame(Graphics& graphics, Picture& picture, Long x, Long y, Integer n, Integer w) {
    // BlitFrame gets local copies, so the rectangle in the catalogue, which variants may share,
    // stays as loaded.
    Rect r = graphics.Pictures.RectOf(picture);
    Integer sx = static_cast<Integer>(x), sy = static_cast<Integer>(y);
    BlitFrame(graphics.Display, picture.Pixels, r, sx, sy, n, w, true, true);
}

void BlendedFrame(Graphics& graphics, Picture& picture, Long x, Long y, Integer index, Integer w,
                  Long alpha) {
    AlphaBlendFrame(graphics.Display, picture.Pixels, graphics.Pictures.RectOf(picture), x, y,
                    alpha, w, index, true);
}

// The attacks of one element, in the order their rings are drawn, as target positions.
void ForEachAttack(const Form1& f, const ElementRecord& e, int side, auto&& draw) {
    // The player's elements aim at the computer's table and the computer's at the player's.
    const ElementTable& foes = side == kPlayerSide ? f.eElements : f.oElements;
    // A slot outside 1 to kMaxElements means no target and is skipped. With stones and citadel
    // counted, one element can give up to six marks, and a target set for both melee and ranged
    // attack is drawn twice.
    for (Integer slot : {e.MeleeTarget, e.RangedTarget})
        if (slot >= 1 && slot <= kMaxElements) draw(foes[slot].X, foes[slot].Y);
    for (Integer slot : {e.MeleeStone, e.RangedStone})
        if (slot >= 1 && slot <= kMaxManastones) draw(f.Manastones[slot].X, f.Manastones[slot].Y);
    const Long cx = side == kPlayerSide ? f.eCitadelX : f.oCitadelX;
    const Long cy = side == kPlayerSide ? f.eCitadelY : f.oCitadelY;
    for (bool set : {e.MeleeCitadel, e.RangedCitadel})
        if (set) draw(cx, cy);
}

// Frame 1 of a placement strip where an object of size w x h fits at the pointer, frame 2
// where it is blocked.
void PlacementPreview(const Form1& f, Graphics& graphics, std::string_view strip, Long w, Long h) {
    const Long mx = f.MouseX, my = f.MouseY;
    // Centres the object on the pointer. With the pointer at 300, the view's left edge at 1000 and
    // a width of 40, the test starts at map x 1280 and the strip is drawn at screen x 280.
    const int blocked =
        IsBlocked(f, mx + f.ViewRect.Left - w / 2, my + f.ViewRect.Top - h / 2, w, h, 0, 0);
    Picture& picture = graphics.Pictures.Entry(strip);
    KeyedFrame(graphics, picture, mx - w / 2, my - h / 2, blocked ? 2 : 1, picture.FrameWidth);
}

void MovePreview(const Form1& f, Graphics& graphics) {
    // Guards the table access below, since the caller only checks that the selection is not 0.
    if (f.oSelected < 1 || f.oSelected > kMaxElements) return;
    const Rect size = GetElementRect(f, f.oElements[f.oSelected].ElType);
    const Long w = size.Right, h = size.Bottom, mx = f.MouseX, my = f.MouseY;
    const int blocked =
        IsBlocked(f, mx + f.ViewRect.Left - w / 2, my + f.ViewRect.Top - h / 2, w, h, 0, 0);
    // Over an enemy a click attacks, so a blocked spot there shows no marks.
    if (blocked && (f.OverEnemyElement || f.OverEnemyBuilding || f.OverEnemyCitadel)) return;
    // Counted from 1 for KeyedFrame; BlendedFrame counts from 0, hence the frame - 1 below.
    const Integer frame = blocked ? 2 : 1;
    Picture& squares = graphics.Pictures.Entry("collisionsquares.bmp");
    const ScreenPoint corners[] = {{mx - w / 2, my - h / 2},
                                   {mx + w / 2, my - h / 2},
                                   {mx + w / 2, my + h / 2},
                                   {mx - w / 2, my + h / 2}};
    for (const ScreenPoint& c : corners) {
        if (f.OptCursorAlpha)
            BlendedFrame(graphics, squares, c.X, c.Y, static_cast<Integer>(frame - 1), 20,
                         f.CollisionOverlayAlpha);
        else
            KeyedFrame(graphics, squares, c.X, c.Y, frame, 20);
    }
}

} // namespace

ScreenPoint ElementCentre(const Form1& f, const ElementRecord& e) {
    const Rect size = GetElementRect(f, e.ElType);
    // An element at x 500 that is 60 wide, seen with the view's left edge at 200, has its centre
    // at 330.
    return {e.X + size.Right / 2 - f.ViewRect.Left, e.Y + size.Bottom / 2 - f.ViewRect.Top};
}

Integer IndicatorDirection(Long targetX, Long targetY, Long elementX, Long elementY) {
    const double heading = AngleTo(targetX, targetY, elementX, elementY);
    // Rounds to a whole number first, then cuts into steps of 45: a heading of 134.6 becomes 135
    // and gives 3, where cutting alone would give 2.
    return static_cast<Integer>(static_cast<Long>(Nearest(heading)) / 45);
}

void DrawSelectionCircles(const Form1& f, Graphics& graphics) {
    Picture& circle = graphics.Pictures.Entry("selectioncircle.bmp");
    // Slots start at 1, and the cap keeps the loop inside the table whatever the count says.
    for (int slot = 1; slot <= std::min<int>(f.oElementCount, kMaxElements); ++slot) {
        const ElementRecord& e = f.oElements[slot];
        if (!e.Selected) continue;
        const ScreenPoint c = ElementCentre(f, e);
        if (!f.OptIndicatorAlpha) {
            Integer x = static_cast<Integer>(c.X - kRingLeft),
                    y = static_cast<Integer>(c.Y - kRingUp);
            BlitSurface(graphics.Display, circle.Pixels, graphics.Pictures.RectOf(circle), x, y,
                        true, true);
            continue;
        }
        BlendedFrame(graphics, circle, c.X - kRingLeft, c.Y - kRingUp, 0, kRingWidth, e.SelectAnim);
    }
}

void AdvanceSelectionPulse(Form1& f) {
    // Without blending the circles do not use SelectAnim, so the pulse stands still.
    if (!f.OptIndicatorAlpha) return;
    for (int slot = 1; slot <= std::min<int>(f.oElementCount, kMaxElements); ++slot) {
        ElementRecord& e = f.oElements[slot];
        if (!e.Selected) continue;
        e.SelectAnim = static_cast<Integer>(
            e.SelectAnim + (e.SelectFrame == SelectionPulse::Brightening ? 7 : -7));
        // The direction turns after the step that passes a limit: rising from 248 gives 255 and
        // starts dimming, falling from 80 gives 73 and starts brightening.
        if (e.SelectAnim >= 250) e.SelectFrame = SelectionPulse::Dimming;
        if (e.SelectAnim < 80) e.SelectFrame = SelectionPulse::Brightening;
    }
}

void DrawFightingIndicator(const Form1& f, Graphics& graphics) {
    for (int side : {kPlayerSide, kComputerSide}) {
        const ElementTable& table = side == kPlayerSide ? f.oElements : f.eElements;
        const int count = side == kPlayerSide ? f.oElementCount : f.eElementCount;
        Picture& ring = graphics.Pictures.Entry(side == kPlayerSide ? "meleeindicator.bmp"
                                                                    : "meleeindicatorenemy.bmp");
        for (int slot = 1; slot <= std::min(count, kMaxElements); ++slot) {
            const ElementRecord& e = table[slot];
            const ScreenPoint c = ElementCentre(f, e);
            ForEachAttack(f, e, side, [&](Long tx, Long ty) {
                // The direction runs between the stored positions of element and target, while the
                // ring itself is placed around the element's centre.
                const Integer d = IndicatorDirection(tx, ty, e.X, e.Y);
                if (f.OptIndicatorAlpha)
                    BlendedFrame(graphics, ring, c.X - kRingLeft, c.Y - kRingUp, d, kRingWidth,
                                 160);
                else
                    KeyedFrame(graphics, ring, c.X - kRingLeft, c.Y - kRingUp, d, kRingWidth);
            });
        }
    }
}

void DrawCollisionSquare(const Form1& f, Graphics& graphics) {
    // The range test protects the lookup below, where types 1 to 9 become entries 0 to 8.
    if (f.SummonPending && f.oSummonType >= 1 && f.oSummonType <= 9) {
        const Rect size = GetElementRect(f, f.oSummonType);
        PlacementPreview(f, graphics,
                         kElementPictures[static_cast<size_t>(f.oSummonType - 1)].placement,
                         size.Right, size.Bottom);
    }
    if (f.SelectionActive && f.oSelected != 0) MovePreview(f, graphics);
    // The three tests are independent, so previews can be drawn together, with the manastone's on
    // top.
    if (f.StonePending)
        PlacementPreview(f, graphics, "manastoneplacement.bmp", f.ManastoneSize.Right,
                         f.ManastoneSize.Bottom);
}

} // namespace zelk

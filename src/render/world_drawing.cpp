/*
 * Draws the sprites of the world into the back buffer, each at its map position less the view's
 * corner. The constructor looks up the pictures by name once and keeps pointers to them, so the
 * catalogue's entries must stay in place while the painter is used. Draw then picks a picture by
 * the sprite's kind and side and passes it to one of three helpers: a whole picture, a keyed frame
 * counted from 1, or a blended frame counted from 0. Each helper drops what lies wholly off the
 * screen before it calls the display.
 */
#include "render/world_drawing.h"

#include "render/picture_names.h"

namespace zelk {

namespace {

constexpr Long kWaterAlpha = 185;
// Must equal the move and attack widths of type 2 in kElementPictures. It is given separately
// because the standing picture, which is blended too, has no frame width in the table.
constexpr Integer kWaterFrameWidth = 195;
// The table lists the glow picture without a frame width, so the width for BlendFrame comes from
// here.
constexpr Integer kGlowFrameWidth = 172;

// The screen position of a map position, when a picture of that size placed there shows at
// all; a picture wholly off the screen is not drawn, so the position always fits an Integer.
bool OnScreen(Long mapX, Long mapY, const Rect& view, Long w, Long h, Integer& x, Integer& y) {
    // Widening before the subtraction keeps far-apart coordinates from overflowing. The edges are
    // exclusive: a picture 195 wide at sx = -194 still shows one column, while at -195 it is
    // rejected. On false, x and y are not written.
    const int64_t sx = int64_t{mapX} - view.Left, sy = int64_t{mapY} - view.Top;
    if (sx >= kScreenWidth || sy >= kScreenHeight || sx + w <= 0 || sy + h <= 0) return false;
    x = static_cast<Integer>(sx);
    y = static_cast<Integer>(sy);
    return true;
}

} // namespace

BackBufferPainter::BackBufferPainter(DisplayDevice& display, AssetCatalogue& pictures,
                                     const SettingsState& options, const Rect& view)
    : display_(display), pictures_(pictures), options_(options), view_(view) {
    // Types count from 1 and the table from 0, so type 1 reads row 0 and element slot 0 is not
    // filled.
    for (size_t type = 1; type <= kElementPictures.size(); ++type) {
        const ElementPictures& n = kElementPictures[type - 1];
        ElementArt& art = elements_[type];
        // These arrays are indexed by side, with the null filling the unused place 0; the player's
        // picture must sit at kPlayerSide and the other at kComputerSide.
        art.Attack = {nullptr, &pictures.Entry(n.attack), &pictures.Entry(n.enemyAttack)};
        art.Move = {nullptr, &pictures.Entry(n.move), &pictures.Entry(n.enemyMove)};
        art.Standing = {nullptr, &pictures.Entry(n.standing), &pictures.Entry(n.enemyStanding)};
    }
    // Types 10 and 11 get a standing picture for the player's side only; DrawElement draws nothing
    // where it finds a null picture.
    elements_[10].Standing[kPlayerSide] = &pictures.Entry("Creation.bmp");
    elements_[11].Standing[kPlayerSide] = &pictures.Entry("Oblivion.bmp");
    stone_ = {nullptr, &pictures.Entry("manastone.bmp"), &pictures.Entry("manastoneenemy.bmp")};
    construction_ = {nullptr, &pictures.Entry("manastoneconstruction.bmp"),
                     &pictures.Entry("manastoneenemyconstruction.bmp")};
    // Indexed by the explosion's kind less one, so this order gives kinds 1, 2 and 3 their
    // pictures.
    explosion_ = {&pictures.Entry("expl1.bmp"), &pictures.Entry("meleeexplosion.bmp"),
                  &pictures.Entry("evadedexplosion.bmp")};
    playerCitadel_ = &pictures.Entry("PlayerCitadel1.bmp");
    enemyCitadel_ = &pictures.Entry("EnemyCitadel1.bmp");
    glow_ = &pictures.Entry("citadel1shadow.bmp");
    projectile_ = &pictures.Entry("lavaprojectile.bmp");
}

// Frame `frame` (from 1) of a strip; frames the strip does not have draw nothing.
void BackBufferPainter::DrawStrip(Picture& picture, Long frame, Long x, Long y) {
    const Integer w = picture.FrameWidth;
    // The width is tested first because it divides next: a picture without frames has width 0. A
    // strip 390 wide with frames of 195 accepts frames 1 and 2.
    if (w <= 0 || frame < 1 || frame > picture.Pixels.Width() / w) return;
    Rect& rect = pictures_.RectOf(picture);
    Integer sx, sy;
    if (!OnScreen(x, y, view_, w, rect.Bottom, sx, sy)) return;
    BlitFrame(display_, picture.Pixels, rect, sx, sy, static_cast<Integer>(frame), w, true, true);
}

void BackBufferPainter::DrawWhole(Picture& picture, Long x, Long y) {
    const Rect& rect = pictures_.RectOf(picture);
    Integer sx, sy;
    if (!OnScreen(x, y, view_, rect.Right, rect.Bottom, sx, sy)) return;
    BlitSurface(display_, picture.Pixels, rect, sx, sy, true, true);
}

// Frame `index` (from 0) of a strip blended over the back buffer.
void BackBufferPainter::BlendFrame(Picture& picture, Integer frameWidth, Integer index, Long alpha,
                                   Long x, Long y) {
    // The frame width must not be zero here, as it divides without a test.
    if (index < 0 || index >= picture.Pixels.Width() / frameWidth) return;
    const Rect& rect = pictures_.RectOf(picture);
    Integer sx, sy;
    if (!OnScreen(x, y, view_, frameWidth, rect.Bottom, sx, sy)) return;
    Long bx = sx, by = sy;
    AlphaBlendFrame(display_, picture.Pixels, rect, bx, by, alpha, frameWidth, index, true);
}

void BackBufferPainter::DrawElement(const WorldSprite& s) {
    // Kind and side both serve as array indices below, so values outside the tables are turned
    // away first.
    if (s.Kind < 1 || s.Kind > 11 || (s.Side != kPlayerSide && s.Side != kComputerSide)) return;
    const ElementArt& art = elements_[static_cast<size_t>(s.Kind)];
    Picture* picture = s.Picture == WorldPicture::ElementAttack ? art.Attack[s.Side]
                       : s.Picture == WorldPicture::ElementMove ? art.Move[s.Side]
                                                                : art.Standing[s.Side];
    if (!picture) return;
    // Only type 2 is ever blended, and only while the option is on; otherwise it is drawn keyed
    // like the others.
    const bool blended = s.Kind == 2 && options_.OptElementAlpha;
    if (s.Picture == WorldPicture::ElementStanding) {
        if (blended)
            BlendFrame(*picture, kWaterFrameWidth, 0, kWaterAlpha, s.X, s.Y);
        else
            DrawWhole(*picture, s.X, s.Y);
    } else if (blended) {
        // Sprite frames count from 1 and BlendFrame from 0, so frame 1 becomes index 0. The bound
        // of 16 keeps the cast in range; BlendFrame still checks how many frames the strip has.
        if (s.Frame >= 1 && s.Frame <= 16)
            BlendFrame(*picture, kWaterFrameWidth, static_cast<Integer>(s.Frame - 1), kWaterAlpha,
                       s.X, s.Y);
    } else {
        DrawStrip(*picture, s.Frame, s.X, s.Y);
    }
}

void BackBufferPainter::DrawExplosion(const WorldSprite& s) {
    if (s.Kind < 1 || s.Kind > 3) return;
    Picture& picture = *explosion_[static_cast<size_t>(s.Kind - 1)];
    if (options_.OptExplosionAlpha) {
        // The frame is passed on as an index from 0, without the subtraction that DrawElement
        // makes.
        if (s.Frame >= 0 && s.Frame <= 16)
            BlendFrame(picture, picture.FrameWidth, static_cast<Integer>(s.Frame), s.Alpha, s.X,
                       s.Y);
    } else {
        DrawStrip(picture, s.Frame, s.X, s.Y);
    }
}

void BackBufferPainter::Draw(const WorldSprite& s) {
    switch (s.Picture) {
    case WorldPicture::ElementAttack:
    case WorldPicture::ElementMove:
    case WorldPicture::ElementStanding:
        DrawElement(s);
        break;
    case WorldPicture::Manastone:
        // The pointer is used without a null test, so this check must keep out side 0, whose place
        // is null.
        if (s.Side == kPlayerSide || s.Side == kComputerSide)
            DrawWhole(*stone_[static_cast<size_t>(s.Side)], s.X, s.Y);
        break;
    case WorldPicture::ManastoneConstruction:
        if (s.Side == kPlayerSide || s.Side == kComputerSide)
            DrawStrip(*construction_[static_cast<size_t>(s.Side)], s.Frame, s.X, s.Y);
        break;
    case WorldPicture::PlayerCitadel:
        DrawWhole(*playerCitadel_, s.X, s.Y);
        break;
    case WorldPicture::EnemyCitadel:
        DrawWhole(*enemyCitadel_, s.X, s.Y);
        break;
    case WorldPicture::CitadelGlow:
        BlendFrame(*glow_, kGlowFrameWidth, 0, s.Alpha, s.X, s.Y);
        break;
    case WorldPicture::Projectile:
        DrawWhole(*projectile_, s.X, s.Y);
        break;
    case WorldPicture::Explosion:
        DrawExplosion(s);
        break;
    }
}

} // namespace zelk

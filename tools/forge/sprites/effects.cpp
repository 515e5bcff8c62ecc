// Explosions, the projectile, the battle overlays (selection circle, fighting indicators,
// collision squares) and the mouse cursors.
#include "elements.h"
#include "kit.h"

#include <algorithm>
#include <cmath>

namespace forge::sprites {

namespace {

// Fire cooling from white through yellow and orange to red and smoke, by heat 1..0.
Rgba Heat(float h) {
    const Rgba stops[] = {Rgb(70, 60, 58),   Rgb(120, 45, 25),   Rgb(215, 70, 20),
                          Rgb(250, 150, 40), Rgb(255, 225, 110), Rgb(255, 255, 230)};
    h = Clamp01(h) * 5;
    int i = std::min(4, static_cast<int>(h));
    return Mix(stops[i], stops[i + 1], h - i);
}

// One frame of a fiery burst at (cx, cy): t runs 0..1 over the animation.
void Burst(Canvas& c, float cx, float cy, float maxR, float t, uint32_t seed) {
    float grow = 1 - std::pow(1 - std::min(1.0f, t * 2.2f), 3); // fast growth, then holds
    float r = maxR * (0.18f + 0.82f * grow);
    float fade = Clamp01((t - 0.35f) / 0.65f); // breaking up into smoke
    int x0 = static_cast<int>(cx - maxR - 2), x1 = static_cast<int>(cx + maxR + 2);
    int y0 = static_cast<int>(cy - maxR - 2), y1 = static_cast<int>(cy + maxR + 2);
    auto density = [&](float x, float y) {
        float dx = x - cx, dy = (y - cy) * 1.08f + t * maxR * 0.2f;
        float d = std::sqrt(dx * dx + dy * dy) / r;
        // Billowing puffs that roll outwards and open into holes as it fades.
        float n = Fbm(dx / r * 2.2f + 10, dy / r * 2.2f - t * 1.5f + 10, seed, 4);
        return std::pair{1 - d + (n - 0.5f) * 1.0f - fade * 0.8f, d};
    };
    c.Shade(x0, y0, x1, y1, [&](float x, float y) {
        auto [k, d] = density(x, y);
        if (k <= 0) return Transparent;
        // Lit from the top-left by the slope of the density.
        float kx = density(x + 2, y).first - density(x - 2, y).first;
        float ky = density(x, y + 2).first - density(x, y - 2).first;
        float light = std::clamp(0.5f + (-kx * 0.6f - ky * 0.8f) * 3, 0.0f, 1.0f);
        float heat = (1 - d * 0.85f) * (1 - fade * 1.15f) + k * 0.35f + 0.2f * (1 - t);
        Rgba col = Heat(heat);
        return Scale(col, 0.75f + 0.45f * light);
    });
    // Flying sparks.
    for (int i = 0; i < 14; ++i) {
        float a = Hash01(i, 0, seed) * 2 * kPi;
        float d = std::min(maxR * 0.95f, r * (0.8f + 0.6f * Hash01(i, 1, seed)) * (0.4f + t));
        float s = 2.2f * (1 - t) + 0.4f;
        if (t > 0.85f) break;
        c.FillCircle(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.9f, s, Heat(0.9f - t * 0.6f));
    }
}

Canvas Explosion(int frameW, int frameH, int frames, float cx, float cy, float maxR,
                 uint32_t seed) {
    Canvas strip(frameW * frames, frameH);
    for (int f = 0; f < frames; ++f) {
        Canvas c(frameW, frameH);
        Burst(c, cx, cy, maxR, frames > 1 ? f / float(frames - 1) : 0, seed);
        Outline(c, Rgb(60, 26, 16));
        strip.Draw(c, f * frameW, 0);
    }
    return strip;
}

// A blow landing: a white-hot star of sparks, then a ring of dust.
Canvas Impact() {
    const int W = 55, N = 8;
    Canvas strip(W * N, W);
    for (int f = 0; f < N; ++f) {
        Canvas c(W, W);
        float t = f / float(N - 1);
        float cx = 27, cy = 28;
        // Dust puffs rolling outwards.
        if (t > 0.15f)
            for (int i = 0; i < 9; ++i) {
                float a = i * 0.698f + 0.3f;
                float d = 8 + 16 * t;
                float r = (3 + 5 * t) * (1 - std::max(0.0f, t - 0.6f) * 2.2f);
                if (r <= 0.5f) continue;
                Rgba dust = Mix(Rgb(190, 165, 120), Rgb(120, 100, 80), t);
                c.FillCircle(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.75f, r, dust);
                c.FillCircle(cx + std::cos(a) * d - r * 0.3f,
                             cy + std::sin(a) * d * 0.75f - r * 0.3f, r * 0.55f, Scale(dust, 1.2f));
            }
        // The flash of the blow.
        float star = t < 0.5f ? (t < 0.15f ? 10 : 22 * (1 - t * 1.4f)) : 0;
        if (star > 1) {
            std::vector<Point> pts;
            for (int i = 0; i < 16; ++i) {
                float a = i * kPi / 8 + 0.2f;
                float rr = i % 2 ? star * 0.35f : star * (0.75f + 0.25f * Hash01(i, f, 603));
                pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
            }
            c.FillPolygon(pts, Rgb(255, 200, 70));
            c.FillCircle(cx, cy, star * 0.4f, Rgb(255, 250, 220));
        }
        for (int i = 0; i < 8 && t < 0.8f; ++i) {
            float a = Hash01(i, 0, 604) * 2 * kPi;
            float d = (6 + 22 * t) * (0.7f + 0.5f * Hash01(i, 1, 604));
            c.Line(cx + std::cos(a) * d * 0.7f, cy + std::sin(a) * d * 0.7f, cx + std::cos(a) * d,
                   cy + std::sin(a) * d, 1.6f, Heat(0.9f - t * 0.5f));
        }
        Outline(c, Rgb(60, 36, 20));
        strip.Draw(c, f * W, 0);
    }
    return strip;
}

// A pale swirl where a blow or shot went wide.
Canvas Evaded() {
    const int W = 30, N = 8;
    Canvas strip(W * N, W);
    for (int f = 0; f < N; ++f) {
        Canvas c(W, W);
        float t = f / float(N - 1);
        float r = 5 + 8 * t;
        for (int arc = 0; arc < 3; ++arc) {
            float a0 = arc * 2.094f + t * 3.5f;
            for (int i = 0; i < 8; ++i) {
                float a = a0 + i * 0.18f, b = a + 0.18f;
                float w = (1 - t * 0.7f) * (1.2f + i * 0.25f);
                c.Line(15 + std::cos(a) * r, 15 + std::sin(a) * r * 0.8f, 15 + std::cos(b) * r,
                       15 + std::sin(b) * r * 0.8f, w,
                       Mix(Rgb(255, 255, 255), Rgb(140, 200, 255), t));
            }
        }
        if (t < 0.6f) c.FillCircle(15, 15, 3 * (1 - t), Rgb(235, 250, 255));
        Outline(c, Rgb(30, 50, 90));
        strip.Draw(c, f * W, 0);
    }
    return strip;
}

Canvas Projectile() {
    Canvas c(20, 20);
    // A trail of embers behind a molten orb.
    c.FillCircle(10, 10, 7.5f, Rgb(190, 50, 15));
    c.FillCircle(9.5f, 9.5f, 6, Rgb(240, 110, 25));
    c.FillCircle(9, 9, 4.2f, Rgb(255, 190, 70));
    c.FillCircle(8.5f, 8.5f, 2.4f, Rgb(255, 250, 215));
    for (int i = 0; i < 6; ++i) {
        float a = i * 1.05f;
        c.FillCircle(10 + std::cos(a) * 7, 10 + std::sin(a) * 7, 1.2f, Rgb(255, 160, 50));
    }
    Outline(c, Rgb(70, 20, 8));
    return c;
}

// ---- Overlays ----

constexpr float kRingX = 97, kRingY = 104, kRingRx = 86, kRingRy = 54;

void EllipseBand(Canvas& c, float cx, float cy, float rx, float ry, float width, Rgba colour) {
    const int n = 96;
    for (int i = 0; i < n; ++i) {
        float a = i * 2 * kPi / n, b = (i + 1) * 2 * kPi / n;
        c.Line(cx + std::cos(a) * rx, cy + std::sin(a) * ry, cx + std::cos(b) * rx,
               cy + std::sin(b) * ry, width, colour);
    }
}

Canvas SelectionCircle() {
    Canvas c(195, 185);
    EllipseBand(c, kRingX, kRingY, kRingRx, kRingRy, 6, Rgb(250, 205, 80));
    EllipseBand(c, kRingX, kRingY, kRingRx, kRingRy, 2.5f, Rgb(90, 170, 255));
    // Runes along the ring and four diamonds at its quarters.
    for (int i = 0; i < 24; ++i) {
        float a = i * 2 * kPi / 24 + 0.13f;
        float x = kRingX + std::cos(a) * (kRingRx - 7), y = kRingY + std::sin(a) * (kRingRy - 5);
        c.Line(x - 1.5f, y - 1.5f, x + 1.5f, y + 1.5f, 1.3f, Rgb(255, 235, 150));
    }
    for (int i = 0; i < 4; ++i) {
        float a = i * kPi / 2;
        float x = kRingX + std::cos(a) * kRingRx, y = kRingY + std::sin(a) * kRingRy;
        c.FillPolygon({{x, y - 7}, {x + 5, y}, {x, y + 7}, {x - 5, y}}, Rgb(255, 225, 110));
        c.FillPolygon({{x, y - 4}, {x + 2.5f, y}, {x, y + 4}, {x - 2.5f, y}}, Rgb(90, 170, 255));
    }
    Outline(c, Rgb(40, 30, 16));
    return c;
}

// Nine frames pointing from the attacker towards its target. The heading from target to attacker
// selects frame index d = heading / 45 when blended and index d - 1 when blitted; index i points
// at 45 i + 225 degrees (clockwise from up), which lies within 45 degrees of the target for
// both. Index 8 is only reached blended, by headings of 360: straight down.
Canvas Indicators(Side side) {
    const int W = 195, H = 185;
    SideColours s = ColoursOf(side);
    Rgba ring = side == Side::Player ? s.trim : Rgb(200, 30, 40);
    Rgba inner = side == Side::Player ? s.main : Rgb(40, 10, 14);
    Canvas strip(W * 9, H);
    for (int i = 0; i < 9; ++i) {
        Canvas c(W, H);
        float h = (i == 8 ? 180 : 45 * i + 225) * kPi / 180;
        float dx = std::sin(h), dy = -std::cos(h);
        float rx = kRingRx - 10, ry = kRingRy - 8;
        // A dashed ring, solid towards the target.
        for (int k = 0; k < 48; ++k) {
            float a = k * 2 * kPi / 48, b = a + 2 * kPi / 48 * 0.6f;
            float facing = std::cos(a - std::atan2(dy, dx));
            float w = facing > 0.7f ? 4.5f : 2.5f;
            c.Line(kRingX + std::cos(a) * rx, kRingY + std::sin(a) * ry, kRingX + std::cos(b) * rx,
                   kRingY + std::sin(b) * ry, w, ring);
        }
        // The arrowhead beyond the ring.
        float px = kRingX + dx * rx, py = kRingY + dy * ry;
        float len = 1 / std::sqrt(dx * dx * rx * rx + dy * dy * ry * ry);
        float ux = dx * rx * len, uy = dy * ry * len; // outward direction on the ellipse
        float vx = -uy, vy = ux;
        Point tip{px + ux * 20, py + uy * 20};
        std::vector<Point> arrow = {tip,
                                    {px + ux * 2 + vx * 11, py + uy * 2 + vy * 11},
                                    {px + ux * 7, py + uy * 7},
                                    {px + ux * 2 - vx * 11, py + uy * 2 - vy * 11}};
        c.FillPolygon(arrow, ring);
        std::vector<Point> core = {{px + ux * 15, py + uy * 15},
                                   {px + ux * 5 + vx * 5, py + uy * 5 + vy * 5},
                                   {px + ux * 8, py + uy * 8},
                                   {px + ux * 5 - vx * 5, py + uy * 5 - vy * 5}};
        c.FillPolygon(core, inner);
        Outline(c, side == Side::Player ? Rgb(30, 24, 12) : Rgb(24, 8, 10));
        strip.Draw(c, i * W, 0);
    }
    return strip;
}

Canvas CollisionSquares() {
    Canvas strip(40, 20);
    for (int f = 0; f < 2; ++f) {
        Canvas c(20, 20);
        Rgba col = f == 0 ? Rgb(120, 255, 130) : Rgb(255, 70, 60);
        Canvas inner(20, 20);
        inner.FillRect(2, 2, 18, 4, col), inner.FillRect(2, 2, 4, 18, col);
        inner.FillRect(2, 16, 18, 18, col), inner.FillRect(16, 2, 18, 18, col);
        if (f == 0)
            inner.FillCircle(10, 10, 3, col);
        else
            inner.Line(7, 7, 13, 13, 2.2f, col), inner.Line(13, 7, 7, 13, 2.2f, col);
        c.Draw(inner, 0, 0);
        Outline(c, Rgb(20, 20, 20));
        strip.Draw(c, f * 20, 0);
    }
    return strip;
}

// ---- Cursors ----
// The pointer pictures are 40 x 40 with the hot spot at (12, 10) (the game draws them at the
// mouse minus (20 - 8, 10)); the scrolling cursors are 45-pixel frames with the mouse at
// (20, 0) of the frame, or at (20, 45) for the downward one.

constexpr int kCursor = 40;

void Arrow(Canvas& c, float x, float y, float size, Rgba fill, Rgba light) {
    std::vector<Point> pts = {{x, y},
                              {x, y + size},
                              {x + size * 0.28f, y + size * 0.76f},
                              {x + size * 0.5f, y + size * 1.1f},
                              {x + size * 0.64f, y + size * 1.03f},
                              {x + size * 0.44f, y + size * 0.7f},
                              {x + size * 0.78f, y + size * 0.7f}};
    c.FillPolygon(pts, fill);
    c.FillPolygon(
        {{x + 1.5f, y + 3}, {x + 1.5f, y + size * 0.75f}, {x + size * 0.45f, y + size * 0.48f}},
        light);
}

Canvas Pointer(int kind) {
    Canvas c(kCursor, kCursor);
    const float hx = 12, hy = 10;
    if (kind == 2) {
        // A summon or order is pending: a blue rune orb beside the arrow.
        c.FillCircle(27, 27, 7, Rgb(30, 70, 160));
        c.FillCircle(27, 27, 5.5f, Rgb(80, 160, 255));
        c.FillCircle(25.5f, 25.5f, 2.2f, Rgb(230, 245, 255));
        Arrow(c, hx, hy, 17, Rgb(235, 240, 255), Rgb(255, 255, 255));
    } else if (kind == 7) {
        // Over a unit or building: a gold target ring around the tip.
        c.StrokeCircle(hx, hy, 6.5f, 2.2f, Rgb(250, 205, 80));
        for (int i = 0; i < 4; ++i) {
            float a = i * kPi / 2;
            c.Line(hx + std::cos(a) * 4.5f, hy + std::sin(a) * 4.5f, hx + std::cos(a) * 7,
                   hy + std::sin(a) * 7, 1.6f, Rgb(255, 235, 150));
        }
        Arrow(c, hx, hy, 17, Rgb(250, 205, 80), Rgb(255, 245, 190));
    } else {
        Arrow(c, hx, hy, 22, Rgb(250, 205, 80), Rgb(255, 245, 190));
    }
    Outline(c, Rgb(40, 26, 10));
    return c;
}

// Scrolling cursor: a double chevron moving towards the edge; dir 0 up, 1 down, 2 left, 3 right.
Canvas ScrollCursor(int dir) {
    const int W = 45, N = 8;
    Canvas strip(W * N, W);
    for (int f = 0; f < N; ++f) {
        Canvas c(W, W);
        float t = f / float(N);
        // Local frame: the arrow points along -y from the tip at (0, 0).
        auto place = [&](float u, float v) -> Point {
            switch (dir) {
            case 0:
                return {16 + u, 2 + v};
            case 1:
                return {16 + u, 43 - v};
            case 2:
                return {3 + v, 16 + u};
            default:
                return {42 - v, 16 + u};
            }
        };
        for (int k = 0; k < 2; ++k) {
            float off = std::fmod(t + k * 0.5f, 1.0f);
            float v = 33 - off * 16;
            float glow = 0.35f + 0.65f * off;
            Rgba col = Mix(Rgb(150, 110, 40), Rgb(255, 225, 110), glow);
            std::vector<Point> chev = {place(0, v - 9), place(11, v + 2), place(7, v + 6),
                                       place(0, v - 1), place(-7, v + 6), place(-11, v + 2)};
            c.FillPolygon(chev, col);
        }
        std::vector<Point> head = {place(0, 0),   place(9, 10),  place(3, 10), place(3, 14),
                                   place(-3, 14), place(-3, 10), place(-9, 10)};
        c.FillPolygon(head, Rgb(250, 205, 80));
        c.FillPolygon({place(0, 3), place(4, 8), place(-4, 8)}, Rgb(255, 250, 220));
        Outline(c, Rgb(40, 26, 10));
        strip.Draw(c, f * W, 0);
    }
    return strip;
}

} // namespace

void ForgeExplosions(Forge& forge) {
    forge.AddBmp("expl1.bmp", Explosion(220, 190, 16, 97, 92, 74, 601), Keying::ColourKey);
    forge.AddBmp("meleeexplosion.bmp", Impact(), Keying::ColourKey);
    forge.AddBmp("evadedexplosion.bmp", Evaded(), Keying::ColourKey);
    forge.AddBmp("lavaprojectile.bmp", Projectile(), Keying::ColourKey);
}

void ForgeOverlays(Forge& forge) {
    forge.AddBmp("selectioncircle.bmp", SelectionCircle(), Keying::ColourKey);
    forge.AddBmp("meleeindicator.bmp", Indicators(Side::Player), Keying::ColourKey);
    forge.AddBmp("meleeindicatorenemy.bmp", Indicators(Side::Computer), Keying::ColourKey);
    forge.AddBmp("collisionsquares.bmp", CollisionSquares(), Keying::ColourKey);
}

void ForgeCursors(Forge& forge) {
    forge.AddBmp("cursor1.bmp", Pointer(1), Keying::ColourKey);
    forge.AddBmp("cursor2.bmp", Pointer(2), Keying::ColourKey);
    forge.AddBmp("cursor7.bmp", Pointer(7), Keying::ColourKey);
    const char* names[4] = {"cursor3.bmp", "cursor4.bmp", "cursor5.bmp", "cursor6.bmp"};
    for (int d = 0; d < 4; ++d)
        forge.AddBmp(names[d], ScrollCursor(d), Keying::ColourKey);
}

} // namespace forge::sprites

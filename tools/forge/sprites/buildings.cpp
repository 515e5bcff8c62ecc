// The buildings: the two citadels, the citadel glow, the manastones with their construction and
// placement strips.
#include "elements.h"
#include "kit.h"

#include <algorithm>
#include <cmath>

namespace forge::sprites {

namespace {

// Paints the citadels and manastones from flat shapes, lathed solids and noise, and hands the
// finished canvases to the Forge as colour-keyed bitmaps. For the citadels, one style per side
// drives the same painting code, which works from back to front so that later shapes cover earlier
// ones. The player's citadel must be finished before the glow, which reads its alpha as a mask.
// The manastones put a crystal on a plinth around a shared axis: whole for the standing stone, at
// growing sizes for the construction strip. The player's standing stone is also the source of the
// placement strip.
struct CitadelStyle {
    Material stone, roof;
    Rgba trim, window, windowCore, banner, bannerTrim, gateGlow, outline;
    // Also chooses the sign on the keep and the roof finials: a spike when true, a ball when
    // false.
    bool spikes;
    // Feeds the noise of the rock alone, as seed + 1; walls and roofs use the seeds inside their
    // own materials.
    uint32_t seed;
};

// Brick courses on a face: darker mortar lines, staggered joints.
float Bricks(float x, float y, float h, float w) {
    float row = std::floor(y / h);
    float fy = y - row * h;
    // Odd courses shift by half a brick, 6.5 for w = 13. Adding 1000 * w keeps the operand
    // positive, because fmod keeps the sign of its first argument and a negative remainder would
    // count as mortar.
    float fx = std::fmod(x + (static_cast<int>(row) % 2) * w / 2 + 1000 * w, w);
    // Mortar fills the first 1.2 units of every course and brick. With h = 7, y = 15 lies 1 into
    // row 2 and is mortar, while y = 16 lies 2 in and depends on the joint alone.
    return (fy < 1.2f || fx < 1.2f) ? 0.6f : 1.0f;
}

// The upper half keeps its full brightness; below it the factor falls evenly to 0.875 at the foot.
// The face needs a height above zero, since y1 - y0 is a divisor.
void WallFace(Canvas& c, float x0, float y0, float x1, float y1, const CitadelStyle& s,
              float light) {
    c.Shade(int(x0), int(y0), int(std::ceil(x1)), int(std::ceil(y1)), [&](float x, float y) {
        Rgba base = LitColour(s.stone, 0, -0.1f, 1, x, y);
        // Bricks takes picture coordinates, not ones relative to the face, so courses run on
        // across neighbouring walls.
        float k = Bricks(x, y, 7, 13) * light;
        // Darker at the foot of the wall.
        k *= 1 - 0.25f * Clamp01((y - y0) / (y1 - y0) - 0.5f);
        return Scale(base, k);
    });
}

void Battlements(Canvas& c, float x0, float x1, float y, const CitadelStyle& s) {
    WallFace(c, x0, y - 4, x1, y + 1, s, 1.15f);
    // Merlons are 5 wide with gaps of 4. Stopping at x1 - 4 means the last one is more than 4 wide
    // even when min() clips it at the wall's end.
    for (float x = x0; x < x1 - 4; x += 9) {
        // The merlon's foot at y - 3 reaches into the ledge, which starts at y - 4, so no gap
        // opens between them.
        WallFace(c, x, y - 9, std::min(x + 5, x1), y - 3, s, 1.2f);
        if (s.spikes)
            c.FillPolygon({{x + 0.5f, y - 9}, {x + 4.5f, y - 9}, {x + 2.5f, y - 15}},
                          Rgb(120, 110, 115));
    }
}

// The roof and its finial rise above `top`, by up to 4 + roofH + 16 with spikes. The keep's tower,
// with top 54 and roof 30, therefore reaches up to y 4; a taller one would leave the picture.
void Tower(Canvas& c, float cx, float top, float bottom, float r, float roofH,
           const CitadelStyle& s) {
    PaintLathe(
        c, top, bottom, [&](float) { return r; }, [&](float) { return cx; },
        [&](float x, float y, float nx, float nz, float) {
            Rgba base = LitColour(s.stone, nx, 0, nz, x, y);
            // As nx runs from -1 to 1, the brick coordinate runs from 0 to 3.2 r, so the pattern
            // starts at the tower's left edge wherever it stands. For r = 24 that is 76.8 units,
            // about seven bricks of 11.
            return Scale(base, Bricks((nx + 1) * r * 1.6f, y, 7, 11));
        });
    // Battlement ring, windows, the roof.
    for (float a = -0.9f; a <= 0.95f; a += 0.45f) {
        // The sine crowds the posts towards the sides as on a round rim: for r = 24 they stand
        // about 0, 10 and 18 from the middle.
        float x = cx + std::sin(a) * r * 0.95f;
        PaintCapsule(c, x, top - 2, x, top - 7, 2.6f, 2.6f, s.stone);
    }
    c.FillEllipse(cx, top + (bottom - top) * 0.4f, 3, 5, s.window);
    c.FillEllipse(cx, top + (bottom - top) * 0.4f + 1, 1.6f, 3, s.windowCore);
    float roofTop = top - 4 - roofH;
    // The radius grows from a point to 4 units beyond the shaft, and the power 0.9 makes the sides
    // bulge slightly.
    PaintLathe(
        c, roofTop, top - 2, [&](float t) { return (r + 4) * std::pow(t, 0.9f); },
        [&](float) { return cx; },
        [&](float x, float y, float nx, float nz, float t) {
            Rgba base = LitColour(s.roof, nx, -0.4f, nz, x, y);
            float tiles = std::fmod(t * roofH, 5) < 1 ? 0.75f : 1;
            return Scale(base, tiles);
        });
    c.Line(cx - r - 4, top - 2, cx + r + 4, top - 2, 2, s.trim);
    if (s.spikes) {
        c.Line(cx, roofTop + 2, cx, roofTop - 10, 2.5f, Rgb(70, 60, 64));
        c.FillPolygon({{cx - 2, roofTop - 8}, {cx + 2, roofTop - 8}, {cx, roofTop - 16}},
                      Rgb(120, 110, 115));
    } else {
        c.Line(cx, roofTop + 2, cx, roofTop - 9, 1.6f, s.trim);
        c.FillCircle(cx, roofTop - 10, 2.2f, s.trim);
    }
}

void Banner(Canvas& c, float x, float y, const CitadelStyle& s, float wave) {
    c.Line(x, y, x, y - 30, 1.6f, Rgb(110, 90, 60));
    std::vector<Point> flag;
    for (int i = 0; i <= 8; ++i) {
        float t = i / 8.0f;
        flag.push_back({x + t * 22, y - 29 + std::sin(t * 5 + wave) * 2});
    }
    // Walking the lower edge back from right to left closes the polygon without crossing it. Both
    // edges use the same ripple, so the cloth stays 12 high.
    for (int i = 8; i >= 0; --i) {
        float t = i / 8.0f;
        flag.push_back({x + t * 22 - (i == 8 ? 4 : 0), y - 17 + std::sin(t * 5 + wave) * 2});
    }
    c.FillPolygon(flag, s.banner);
    c.Line(x, y - 29, x + 22, y - 29 + std::sin(5 + wave) * 2, 1.5f, s.bannerTrim);
    c.FillCircle(x + 9, y - 23, 2.5f, s.bannerTrim);
}

// The order of the calls is the depth order, so moving one changes what hides what. Positions are
// fixed for this canvas size, with the middle axis at x = 117.
Canvas Citadel(const CitadelStyle& s) {
    const int W = 234, H = 224;
    Canvas c(W, H);
    // The rock it stands on.
    Material ground = s.stone;
    ground.seed = s.seed + 1;
    ground.noiseScale = 0.06f;
    PaintEllipse(c, 117, 182, 114, 40, ground);
    // The courtyard inside the walls.
    c.Shade(24, 100, 210, 196, [&](float x, float y) {
        return Scale(LitColour(s.stone, 0, -0.6f, 0.8f, x, y), 0.55f);
    });
    // Back wall and towers.
    WallFace(c, 48, 92, 186, 130, s, 0.85f);
    Battlements(c, 48, 186, 92, s);
    Tower(c, 46, 74, 134, 19, 34, s);
    Tower(c, 188, 74, 134, 19, 34, s);
    // The keep.
    WallFace(c, 82, 64, 152, 160, s, 1.0f);
    Battlements(c, 82, 152, 64, s);
    for (int i = 0; i < 3; ++i) {
        float wx = 96 + i * 21;
        c.FillRect(wx - 3, 84, wx + 3, 98, s.window);
        c.FillEllipse(wx, 84, 3, 3, s.window);
        c.FillRect(wx - 1.5f, 86, wx + 1.5f, 97, s.windowCore);
    }
    // The god's sign on the keep: a golden sun for the player, a burning eye for the computer.
    if (s.spikes) {
        c.FillPolygon({{101, 118}, {93, 104}, {107, 114}}, Rgb(150, 140, 135));
        c.FillPolygon({{133, 118}, {141, 104}, {127, 114}}, Rgb(150, 140, 135));
        c.FillEllipse(117, 124, 15, 8, Rgb(40, 10, 12));
        c.FillEllipse(117, 124, 12, 6, Rgb(220, 40, 20));
        c.FillEllipse(117, 124, 3, 5.5f, Rgb(255, 200, 80));
        c.FillEllipse(117, 124, 1.2f, 5, Rgb(30, 8, 8));
    } else {
        for (int i = 0; i < 12; ++i) {
            // 0.5236 is a twelfth of a turn in radians. The rays start at radius 9, just outside
            // the disc of radius 8.
            float a = i * 0.5236f;
            c.Line(117 + std::cos(a) * 9, 124 + std::sin(a) * 9, 117 + std::cos(a) * 15,
                   124 + std::sin(a) * 15, i % 2 ? 1.5f : 2.5f, s.trim);
        }
        c.FillCircle(117, 124, 8, Rgb(200, 150, 40));
        c.FillCircle(116, 123, 6.5f, s.trim);
        c.FillCircle(114.5f, 121.5f, 2.5f, Rgb(255, 245, 200));
    }
    // Its foot at 66 overlaps the keep's top at 64, so it joins the wall, and it must follow the
    // battlements to stand in front of them.
    Tower(c, 117, 54, 66, 22, 30, s);
    Banner(c, 124, 46, s, 0.5f);
    // Side walls and the front.
    WallFace(c, 20, 132, 48, 178, s, 0.8f);
    WallFace(c, 186, 132, 214, 178, s, 0.7f);
    WallFace(c, 40, 150, 194, 200, s, 1.05f);
    Battlements(c, 40, 194, 150, s);
    // Gate with the god's light behind it.
    c.FillEllipse(117, 176, 16, 16, Scale(s.stone.dark, 0.9f));
    c.FillRect(101, 176, 133, 200, Scale(s.stone.dark, 0.9f));
    c.FillEllipse(117, 178, 12, 12, s.gateGlow);
    c.FillRect(105, 178, 129, 200, s.gateGlow);
    for (float x = 107; x < 129; x += 5)
        c.Line(x, 170, x, 200, 1.4f, Scale(s.trim, 0.6f));
    c.Line(101, 176, 133, 176, 2, s.trim);
    // Painted after the front wall to cover its ends at 40 and 194.
    Tower(c, 32, 130, 204, 24, 40, s);
    Tower(c, 202, 130, 204, 24, 40, s);
    // The roof tips lie at 130 - 4 - 40 = 86, so the poles start on the finials just above. These
    // heights must move with the towers' top or roof height.
    Banner(c, 32, 90 - 6, s, 1.5f);
    Banner(c, 202, 90 - 6, s, 2.5f);
    // Trim along the front wall.
    c.Line(40, 162, 194, 162, 1.5f, Scale(s.trim, 0.85f));
    Outline(c, s.outline);
    return c;
}

// The glow drawn blended over the player's citadel's lower right.
Canvas CitadelGlow(const Canvas& citadel) {
    // A pool of golden light on the ground with motes rising from it, dithered out at its fringe
    // so that the blend fades softly into the ground. The game blends it over the citadel at
    // (129, 119) of the citadel's picture: where the citadel's walls stand it stays clear, so
    // the light lies beneath the walls instead of on them.
    const int W = 172, H = 105;
    constexpr int kAtX = 129, kAtY = 119;
    auto onWalls = [&](float x, float y) {
        // Shifts a glow pixel into the citadel's picture. From x = 105 on, that falls beyond its
        // right edge, where the bounds check reports no wall and keeps At inside the canvas.
        int cx = static_cast<int>(x) + kAtX, cy = static_cast<int>(y) + kAtY;
        return cx >= 0 && cy >= 0 && cx < citadel.Width() && cy < citadel.Height() &&
               citadel.At(cx, cy).a > 0.5f;
    };
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Canvas c(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float dx = (x - 78) / 74.0f, dy = (y - 70) / 28.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float n = Fbm(x * 0.07f, y * 0.12f, 401, 3);
            float k = (1 - d) * 2.2f + (n - 0.5f) * 0.5f;
            // From k = 1 up every pixel is painted; below that the matrix decides. At k = 0.5, 8
            // must exceed the entry + 0.5, so entries 0 to 7 pass and half the pixels are set.
            if (k <= 0 || (k < 1 && k * 16 <= kBayer[y % 4][x % 4] + 0.5f)) continue;
            if (onWalls(static_cast<float>(x), static_cast<float>(y))) continue;
            c.At(x, y) = Mix(Rgb(245, 185, 70), Rgb(255, 250, 225), Clamp01((1 - d) * 1.6f));
        }
    for (int i = 0; i < 18; ++i) {
        float x = 24 + Hash01(i, 0, 404) * 110, y = 8 + Hash01(i, 1, 404) * 62;
        float r = 0.8f + 1.2f * Hash01(i, 2, 404);
        // A mote that falls on a wall is dropped, not moved, so 18 is an upper limit.
        if (onWalls(x, y)) continue;
        c.FillCircle(x, y, r, Rgb(255, 245, 200));
        c.FillCircle(x, y + r * 2.5f, r * 0.6f, Rgb(250, 215, 120));
    }
    return c;
}

// ---- Manastones ----

struct StoneStyle {
    Rgba crystalDark, crystal, crystalLight, rune, glyph;
};
StoneStyle StoneOf(Side side) {
    if (side == Side::Player)
        return {Rgb(20, 50, 130), Rgb(60, 140, 250), Rgb(185, 225, 255), Rgb(250, 205, 80),
                Rgb(250, 205, 80)};
    return {Rgb(90, 10, 20), Rgb(205, 30, 40), Rgb(255, 140, 120), Rgb(255, 90, 40),
            Rgb(60, 8, 14)};
}

Material PlinthStone(uint32_t seed) {
    Material m;
    m.dark = Rgb(60, 56, 58), m.mid = Rgb(135, 128, 120), m.light = Rgb(215, 208, 195);
    m.spec = 0.1f, m.shininess = 6, m.noiseScale = 0.1f, m.noiseAmp = 0.18f, m.seed = seed;
    return m;
}

// The plinth built up to `level` (0..1): stone courses laid from the bottom.
void Plinth(Canvas& c, float level, const StoneStyle& st) {
    // Crystal and the motes in Construction use this same axis, so all three must change together.
    const float cx = 94;
    struct Tier {
        float y, rx, ry, h;
    };
    const Tier tiers[3] = {{160, 84, 20, 12}, {146, 66, 16, 11}, {134, 48, 12, 9}};
    for (int i = 0; i < 3; ++i) {
        // Each tier takes a third of the level. At 0.5 the first is whole, the second is at (0.5 -
        // 0.333) * 3 = 0.5, and the third gets 0 and ends the loop.
        float start = i / 3.0f, amount = Clamp01((level - start) * 3);
        if (amount <= 0) break;
        const Tier& t = tiers[i];
        float h = t.h * amount;
        Material m = PlinthStone(500 + i);
        // Side band, then the top face.
        PaintLathe(
            c, t.y - h, t.y + t.ry * 0.6f,
            [&](float s) {
                float yy = t.y - h + s * (h + t.ry * 0.6f);
                // Above the foot line dy is 0 and the band keeps its full width; below it the
                // width follows a half ellipse, giving the rounded front of a drum.
                float dy = std::max(0.0f, yy - t.y) / (t.ry * 0.6f);
                return t.rx * std::sqrt(std::max(0.0f, 1 - dy * dy));
            },
            [&](float) { return cx; },
            [&](float x, float y, float nx, float nz, float) {
                Rgba col = LitColour(m, nx, 0.2f, nz, x, y);
                // asin turns the normal into an angle, so joints crowd towards the sides. The
                // clamp keeps rounding from producing NaN, and + 20 keeps fmod's operand positive,
                // as the angle term reaches about -9.4.
                float joint = std::fmod(std::asin(std::clamp(nx, -1.0f, 1.0f)) * 6 + 20, 1.0f);
                return joint < 0.08f ? Scale(col, 0.65f) : col;
            });
        PaintEllipse(c, cx, t.y - h, t.rx, t.ry * 0.6f, m);
        if (amount >= 1 && i == 0)
            for (int k = 0; k < 7; ++k) {
                float a = 0.35f + k * 0.4f;
                float x = cx + std::cos(a) * t.rx * 0.93f, y = t.y + std::sin(a) * t.ry * 0.25f;
                c.FillRect(x - 1.5f, y - 3, x + 1.5f, y + 3, st.rune);
            }
    }
}

// The obelisk of crystal, `height` from 0 (none) to 1 (whole); `ghost` draws only its edges.
void Crystal(Canvas& c, float height, const StoneStyle& st, bool ghost = false) {
    const float cx = 94, base = 128, fullTop = 8;
    float top = base - (base - fullTop) * height;
    // Below this the crystal would be at most 2.4 units tall; Construction also passes 0 here for
    // its early frames.
    if (height <= 0.02f) return;
    float w = 22;
    // The shaft narrows a little, then ends in a point.
    float shoulder = top + std::min(26.0f, (base - top) * 0.3f);
    // The front ridge from m0 to m1 is shared by both large facets, so they meet without a seam.
    // Its foot lies 4 below the base corners, which turns an edge towards the viewer.
    Point tip{cx, top}, l0{cx - w * 0.8f, shoulder}, r0{cx + w * 0.8f, shoulder}, l1{cx - w, base},
        r1{cx + w, base}, m0{cx + 3, shoulder + 2}, m1{cx + 4, base + 4};
    if (ghost) {
        Rgba e = st.crystalLight;
        for (auto [a, b] : std::vector<std::pair<Point, Point>>{
                 {tip, l0}, {tip, r0}, {l0, l1}, {r0, r1}, {tip, m0}, {m0, m1}})
            c.Line(a.x, a.y, b.x, b.y, 1.4f, e);
        return;
    }
    Material m;
    m.dark = st.crystalDark, m.mid = st.crystal, m.light = st.crystalLight;
    m.spec = 0.9f, m.shininess = 20, m.noiseScale = 0.08f, m.noiseAmp = 0.1f, m.seed = 520;
    PaintFacet(c, {tip, l0, l1, m1, m0}, m, -0.6f, -0.2f, 0.75f);
    PaintFacet(c, {tip, m0, m1, r1, r0}, m, 0.55f, 0.1f, 0.8f);
    // Overlaps the upper part of the left facet and must be painted after it.
    PaintFacet(c, {tip, l0, m0}, m, -0.4f, -0.8f, 0.5f);
    // Runes glowing inside the crystal.
    for (int i = 0; i < 3; ++i) {
        float ry = base - 22 - i * 24 * height;
        // Keeps the runes off the tip. At full height they sit at 106, 82 and 58, all below the
        // limit of 40; at height 0.3 the limit is 108.8 and none is drawn.
        if (ry < shoulder + 6) break;
        float rx = cx - 9 + i;
        c.Line(rx - 3, ry - 4, rx + 3, ry - 4, 1.6f, st.glyph);
        c.Line(rx, ry - 4, rx, ry + 4, 1.6f, st.glyph);
        c.Line(rx - 3, ry + 1, rx + 2, ry + 4, 1.6f, st.glyph);
    }
    // An inner light running up the shaft.
    c.Line(cx - 6, base - 8, cx - 2, shoulder + 4, 3, Mix(st.crystal, st.crystalLight, 0.7f));
    c.Line(cx - 6, base - 8, cx - 2, shoulder + 4, 1.2f, Rgb(255, 255, 255));
}

Canvas Manastone(Side side) {
    Canvas c(189, 180);
    StoneStyle st = StoneOf(side);
    Plinth(c, 1, st);
    Crystal(c, 1, st);
    Outline(c, Rgb(24, 22, 26));
    return c;
}

// Construction: foundations in frames 1-7, then a 10-frame loop of the crystal forming.
Canvas Construction(Side side) {
    const int W = 189, H = 180, N = 17;
    StoneStyle st = StoneOf(side);
    Canvas strip(W * N, H);
    for (int f = 1; f <= N; ++f) {
        Canvas c(W, H);
        if (f <= 7) {
            Plinth(c, f / 7.0f, st);
            Crystal(c, f >= 6 ? 0.08f * (f - 5) : 0, st);
        } else {
            // Runs from 0 to 0.9. A value of 1 would repeat frame 8, so it is left out to avoid a
            // doubled frame in the loop.
            float ph = (f - 8) / 10.0f; // loops: frame 17 leads back into frame 8
            Plinth(c, 1, st);
            Crystal(c, 1, st, true);
            // Painted over the ghost edges. The height swings around 0.3 by at most 0.06 and
            // completes one full sine per loop, so there is no jump at the seam.
            Crystal(c, 0.3f + 0.06f * std::sin(ph * 6.2831853f), st);
            // Motes of mana spiralling up around the growing stone.
            for (int i = 0; i < 10; ++i) {
                float a = ph * 6.2831853f + i * 0.628f;
                float y = 124 - std::fmod(i * 11 + ph * 110, 110.0f);
                float r = 30 - (124 - y) * 0.15f;
                float x = 94 + std::cos(a) * r;
                bool front = std::sin(a) > 0;
                c.FillCircle(x, y, front ? 2.4f : 1.6f, front ? st.crystalLight : st.crystal);
            }
            // Scaffold of light beams from the plinth's runes.
            c.Line(52, 150, 78, 40, 1.2f, Mix(st.rune, st.crystalLight, 0.3f));
            c.Line(136, 150, 110, 40, 1.2f, Mix(st.rune, st.crystalLight, 0.3f));
        }
        // Outlined before it joins the strip, so the line is worked out from this frame alone and
        // not from its neighbours.
        Outline(c, Rgb(24, 22, 26));
        strip.Draw(c, (f - 1) * W, 0);
    }
    return strip;
}

} // namespace

void ForgeCitadels(Forge& forge) {
    CitadelStyle good;
    good.stone.dark = Rgb(95, 90, 96), good.stone.mid = Rgb(200, 194, 180),
    good.stone.light = Rgb(250, 246, 232);
    good.stone.spec = 0.05f, good.stone.noiseScale = 0.09f, good.stone.noiseAmp = 0.12f;
    good.stone.seed = 410;
    good.roof.dark = Rgb(15, 35, 100), good.roof.mid = Rgb(45, 105, 215),
    good.roof.light = Rgb(150, 200, 255);
    good.roof.spec = 0.25f, good.roof.shininess = 16, good.roof.noiseAmp = 0.06f;
    good.trim = Rgb(250, 205, 80), good.window = Rgb(200, 130, 40),
    good.windowCore = Rgb(255, 240, 170);
    good.banner = Rgb(50, 120, 240), good.bannerTrim = Rgb(250, 205, 80);
    good.gateGlow = Rgb(255, 225, 140), good.outline = Rgb(40, 36, 44);
    good.spikes = false, good.seed = 411;

    CitadelStyle evil;
    evil.stone.dark = Rgb(24, 20, 24), evil.stone.mid = Rgb(68, 60, 66),
    evil.stone.light = Rgb(140, 128, 130);
    evil.stone.spec = 0.15f, evil.stone.noiseScale = 0.1f, evil.stone.noiseAmp = 0.16f;
    evil.stone.seed = 420;
    evil.roof.dark = Rgb(60, 6, 12), evil.roof.mid = Rgb(160, 20, 32),
    evil.roof.light = Rgb(240, 90, 80);
    evil.roof.spec = 0.2f, evil.roof.shininess = 16, evil.roof.noiseAmp = 0.08f;
    evil.trim = Rgb(120, 30, 30), evil.window = Rgb(200, 30, 10),
    evil.windowCore = Rgb(255, 150, 60);
    evil.banner = Rgb(170, 20, 30), evil.bannerTrim = Rgb(30, 12, 16);
    evil.gateGlow = Rgb(230, 70, 20), evil.outline = Rgb(18, 12, 16);
    evil.spikes = true, evil.seed = 421;

    // Kept in a variable because CitadelGlow needs the same finished picture as its mask.
    Canvas player = Citadel(good);
    forge.AddBmp("PlayerCitadel1.bmp", player, Keying::ColourKey);
    forge.AddBmp("EnemyCitadel1.bmp", Citadel(evil), Keying::ColourKey);
    forge.AddBmp("citadel1shadow.bmp", CitadelGlow(player), Keying::ColourKey);
}

void ForgeManastones(Forge& forge) {
    Canvas own = Manastone(Side::Player);
    forge.AddBmp("manastone.bmp", own, Keying::ColourKey);
    forge.AddBmp("manastoneenemy.bmp", Manastone(Side::Computer), Keying::ColourKey);
    forge.AddBmp("manastoneconstruction.bmp", Construction(Side::Player), Keying::ColourKey);
    forge.AddBmp("manastoneenemyconstruction.bmp", Construction(Side::Computer), Keying::ColourKey);
    // The frame size must match the canvas made in Manastone.
    forge.AddBmp("manastoneplacement.bmp", PlacementStrip(own, 189, 180), Keying::ColourKey);
}

} // namespace forge::sprites

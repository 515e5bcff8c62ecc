#include "kit.h"

#include <algorithm>
#include <cmath>

namespace forge::sprites {

namespace {

// Towards the light: up-left and out of the picture.
constexpr float kLx = -0.52f, kLy = -0.62f, kLz = 0.59f;
// Half-way vector between the light and the viewer, for highlights.
const float kHn = std::sqrt(kLx * kLx + kLy * kLy + (kLz + 1) * (kLz + 1));
// The viewer looks along z, so the half-way vector is the light plus (0, 0, 1), scaled to length
// 1. kHn has to stay declared above, as these constants are initialised in order of declaration.
const float kHx = kLx / kHn, kHy = kLy / kHn, kHz = (kLz + 1) / kHn;

} // namespace

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

float Smooth(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

// With y growing downwards, a positive angle turns clockwise on the picture: a quarter turn takes
// a point right of the centre to one below it.
Point Rotate(Point p, Point c, float a) {
    float s = std::sin(a), co = std::cos(a);
    float dx = p.x - c.x, dy = p.y - c.y;
    return {c.x + dx * co - dy * s, c.y + dx * s + dy * co};
}

Rgba Ramp(const Material& m, float t) {
    t = Clamp01(t);
    // Both halves meet at `mid` when t is 0.5, so the ramp has no step; 0.25 is half-way from dark
    // to mid.
    return t < 0.5f ? Mix(m.dark, m.mid, t * 2) : Mix(m.mid, m.light, (t - 0.5f) * 2);
}

// Expects a normal of length 1: a longer one would brighten the surface and the highlight, so
// callers with a free normal scale it first, as PaintFacet does.
Rgba LitColour(const Material& m, float nx, float ny, float nz, float u, float v) {
    float diffuse = std::max(0.0f, nx * kLx + ny * kLy + nz * kLz);
    // Ambient is the floor and light fills the rest: with ambient 0.22 and diffuse 0.5, t is 0.22
    // + 0.5 * 0.78 = 0.61. A surface turned away from the light stays at 0.22.
    float t = m.ambient + diffuse * (1 - m.ambient);
    // Noise is centred on 0.5, so it darkens as well as brightens. It may push t outside 0..1,
    // which is why Ramp and `warm` both clamp.
    if (m.noiseAmp > 0)
        t += (Fbm(u * m.noiseScale, v * m.noiseScale, m.seed, 3) - 0.5f) * 2 * m.noiseAmp;
    Rgba c = Ramp(m, t);
    // Painterly temperature: warm where the light falls, cool in the shade.
    float warm = Clamp01(t) - 0.5f;
    // `warm` runs from -0.5 to 0.5, so red shifts by at most 4 percent and blue by at most 5 the
    // other way.
    c = {std::clamp(c.r * (1 + 0.08f * warm), 0.0f, 1.0f), c.g,
         std::clamp(c.b * (1 - 0.1f * warm), 0.0f, 1.0f), c.a};
    if (m.spec > 0) {
        // The highlight comes from how closely the normal follows the half-way vector; a larger
        // shininess makes the power fall off faster and the spot smaller.
        float h = std::max(0.0f, nx * kHx + ny * kHy + nz * kHz);
        float s = m.spec * std::pow(h, m.shininess);
        c = Mix(c, Rgb(255, 255, 250), Clamp01(s));
    }
    return c;
}

void PaintEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Material& m,
                  float angle) {
    // Both radii are divisors below, so an empty ellipse has to leave here.
    if (rx <= 0 || ry <= 0) return;
    float rmax = std::max(rx, ry), rmin = std::min(rx, ry);
    float s = std::sin(angle), co = std::cos(angle);
    // The box takes the larger radius in both directions so that it holds the ellipse at any
    // angle, with a margin for the soft edge.
    int x0 = static_cast<int>(std::floor(cx - rmax - 1)), x1 = static_cast<int>(cx + rmax + 2);
    int y0 = static_cast<int>(std::floor(cy - rmax - 1)), y1 = static_cast<int>(cy + rmax + 2);
    for (int y = std::max(y0, 0); y < std::min(y1, c.Height()); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, c.Width()); ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Turns the offset back by `angle` into the ellipse's own axes and divides by the
            // radii, so d is 1 exactly on the edge.
            float lu = (dx * co + dy * s) / rx, lv = (-dx * s + dy * co) / ry;
            float d = std::sqrt(lu * lu + lv * lv);
            // (d - 1) * rmin estimates the distance to the edge in pixels. With rmin 4, d = 1
            // gives half cover, d = 1.125 none and d = 0.875 full cover.
            float cover = Clamp01(0.5f - (d - 1) * rmin);
            if (cover <= 0) continue;
            // The normal in picture space: rotate the local direction back.
            float dd = std::min(d, 1.0f);
            // Fringe pixels beyond the edge use the edge's own normal, as dd stops at 1 and keeps
            // the root below from going negative. The centre has no direction, hence the test for
            // d > 0.
            float nu = d > 0 ? lu / d * dd : 0, nv = d > 0 ? lv / d * dd : 0;
            float nx = nu * co - nv * s, ny = nu * s + nv * co;
            float nz = std::sqrt(std::max(0.0f, 1 - dd * dd));
            c.Blend(x, y, LitColour(m, nx, ny, nz, dx, dy), cover);
        }
}

void PaintCapsule(Canvas& c, float x0, float y0, float x1, float y1, float r0, float r1,
                  const Material& m) {
    float rmax = std::max(r0, r1);
    int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - rmax - 1));
    int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + rmax + 1));
    int by0 = static_cast<int>(std::floor(std::min(y0, y1) - rmax - 1));
    int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + rmax + 1));
    float vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    float len = std::sqrt(len2);
    for (int y = std::max(by0, 0); y < std::min(by1, c.Height()); ++y)
        for (int x = std::max(bx0, 0); x < std::min(bx1, c.Width()); ++x) {
            float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // The nearest point on the axis, clamped to its ends, which is what rounds them. A
            // capsule of zero length becomes a disc of radius r0.
            float t = len2 > 0 ? Clamp01((px * vx + py * vy) / len2) : 0;
            float r = r0 + (r1 - r0) * t;
            float ox = px - t * vx, oy = py - t * vy;
            float d = std::sqrt(ox * ox + oy * oy);
            float cover = Clamp01(0.5f - (d - r));
            // The test on r also guards the division by r below, for a capsule that tapers to a
            // point.
            if (cover <= 0 || r <= 0) continue;
            float k = std::min(d / r, 1.0f);
            float nx = d > 0 ? ox / d * k : 0, ny = d > 0 ? oy / d * k : 0;
            float nz = std::sqrt(std::max(0.0f, 1 - k * k));
            // Noise coordinates are the distance along the axis and the signed distance across it,
            // so the texture turns with a limb. The small addend keeps a zero length from dividing
            // by zero.
            c.Blend(x, y, LitColour(m, nx, ny, nz, t * len, (ox * vy - oy * vx) / (len + 1e-6f)),
                    cover);
        }
}

// The polygon is first filled in white on a scratch canvas just big enough for its visible part;
// the alpha there serves as cover, so FillPolygon's edges can be combined with a colour computed
// per pixel.
void PaintPolygon(Canvas& c, const std::vector<Point>& pts,
                  const std::function<Rgba(float, float)>& shade) {
    if (pts.size() < 3) return;
    float minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
    for (const Point& p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int x1 = std::min(c.Width(), static_cast<int>(std::ceil(maxX)) + 1);
    int y1 = std::min(c.Height(), static_cast<int>(std::ceil(maxY)) + 1);
    // Also catches a polygon wholly outside the canvas, before a mask of no or negative size is
    // made.
    if (x0 >= x1 || y0 >= y1) return;
    Canvas mask(x1 - x0, y1 - y0);
    std::vector<Point> local;
    local.reserve(pts.size());
    // The shift is a whole number of pixels, so the edges keep their place within the pixels.
    for (const Point& p : pts)
        local.push_back({p.x - x0, p.y - y0});
    mask.FillPolygon(local, Rgba{1, 1, 1, 1});
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float a = mask.At(x - x0, y - y0).a;
            if (a > 0) c.Blend(x, y, shade(x + 0.5f, y + 0.5f), a);
        }
}

// Needs at least one point and a normal that is not zero. The noise is anchored to the first
// point, so it follows the facet, and starting the list at another corner shifts the texture.
void PaintFacet(Canvas& c, const std::vector<Point>& pts, const Material& m, float nx, float ny,
                float nz) {
    float n = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= n, ny /= n, nz /= n;
    float ox = pts[0].x, oy = pts[0].y;
    PaintPolygon(c, pts,
                 [&](float x, float y) { return LitColour(m, nx, ny, nz, x - ox, y - oy); });
}

void PaintLathe(Canvas& c, float top, float bottom, const std::function<float(float)>& halfWidth,
                const std::function<float(float)>& centre,
                const std::function<Rgba(float, float, float, float, float)>& shade) {
    int y0 = std::max(0, static_cast<int>(std::floor(top)));
    int y1 = std::min(c.Height(), static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y < y1; ++y) {
        // Vertical coverage of the first and last rows.
        float vy = Clamp01(std::min(y + 1.0f, bottom) - std::max(float(y), top));
        float s = Clamp01((y + 0.5f - top) / (bottom - top));
        float hw = halfWidth(s), xc = centre(s);
        // Skips rows too thin to show, and keeps hw from being zero in the division below.
        if (hw <= 0.05f) continue;
        int x0 = std::max(0, static_cast<int>(std::floor(xc - hw)));
        int x1 = std::min(c.Width(), static_cast<int>(std::ceil(xc + hw)) + 1);
        for (int x = x0; x < x1; ++x) {
            float dx = x + 0.5f - xc;
            float cover = Clamp01(hw - std::abs(dx) + 0.5f) * vy;
            if (cover <= 0) continue;
            // Pixels on the soft fringe lie beyond hw; without the clamp the root of 1 - nx * nx
            // would be taken of a negative number.
            float nx = std::clamp(dx / hw, -1.0f, 1.0f);
            c.Blend(x, y, shade(x + 0.5f, y + 0.5f, nx, std::sqrt(1 - nx * nx), s), cover);
        }
    }
}

// `solid` is recorded for the whole picture before any outline pixel is set. Testing the canvas
// itself would let new outline pixels count as shape and the line would spread.
void Outline(Canvas& c, Rgba colour) {
    const int w = c.Width(), h = c.Height();
    std::vector<uint8_t> solid(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba& p = c.At(x, y);
            bool on = p.a >= 0.5f;
            solid[static_cast<size_t>(y) * w + x] = on;
            p = on ? WithAlpha(p, 1) : Transparent;
        }
    colour.a = 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (solid[static_cast<size_t>(y) * w + x]) continue;
            bool edge = false;
            // Diagonal neighbours count too, so corners are closed. Holes inside the shape get a
            // line as well, but a shape touching the canvas border gets none beyond it.
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    int xx = x + dx, yy = y + dy;
                    if (xx >= 0 && yy >= 0 && xx < w && yy < h &&
                        solid[static_cast<size_t>(yy) * w + xx])
                        edge = true;
                }
            if (edge) c.At(x, y) = colour;
        }
}

void RimLight(Canvas& c, Rgba colour, float strength) {
    const int w = c.Width(), h = c.Height();
    // Outside the canvas counts as empty, so a shape cut off at the right or bottom border is
    // tinted there too. An outline already drawn is solid and would itself take the tint.
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && c.At(x, y).a >= 0.5f;
    };
    std::vector<uint8_t> rim(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rim[static_cast<size_t>(y) * w + x] =
                solid(x, y) && (!solid(x + 2, y) || !solid(x + 1, y + 2) || !solid(x + 2, y + 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rim[static_cast<size_t>(y) * w + x]) {
                Rgba& p = c.At(x, y);
                // Alpha is put back unchanged, so the tint cannot alter which pixels count as
                // drawn.
                p = WithAlpha(Mix(p, colour, strength), p.a);
            }
}

// The values follow the field order of SideColours; all are of one type, so a reordered field
// would swap colours without an error.
SideColours ColoursOf(Side side) {
    if (side == Side::Player)
        return {Rgb(70, 150, 255), Rgb(250, 205, 80), Rgb(20, 45, 110), Rgb(170, 225, 255),
                Rgb(250, 255, 255)};
    return {Rgb(210, 30, 40), Rgb(60, 20, 24), Rgb(30, 12, 16), Rgb(255, 70, 40),
            Rgb(255, 230, 120)};
}

void DitherShadow(Canvas& c, float cx, float cy, float rx, float ry, float density) {
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    int x0 = std::max(0, int(cx - rx - 1)), x1 = std::min(c.Width(), int(cx + rx + 2));
    int y0 = std::max(0, int(cy - ry - 1)), y1 = std::min(c.Height(), int(cy + ry + 2));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            float d = dx * dx + dy * dy;
            if (d >= 1) continue;
            // d is already a squared distance, so the shade stays nearly even and drops off close
            // to the rim.
            float k = density * (1 - d * d);
            // Density 0.5 gives 8 at the centre, which passes the thresholds 0 to 7: half the
            // pixels. Higher densities fill more than every other pixel. Pixels already drawn are
            // kept, so the shadow can be added after the figure.
            if (k * 16 > kBayer[y % 4][x % 4] + 0.5f && c.At(x, y).a < 0.5f)
                c.At(x, y) = Rgb(26, 22, 20);
        }
}

void GroundRing(Canvas& c, float cx, float cy, float rx, float ry, Side side) {
    // Built on its own canvas, so that clearing the middle does not erase what `c` already holds.
    SideColours s = ColoursOf(side);
    // Outer rim, coloured band, then the ground showing through the middle.
    Canvas ring(c.Width(), c.Height());
    ring.FillEllipse(cx, cy, rx, ry, s.trim);
    ring.FillEllipse(cx, cy, rx - 2, ry - 1.5f, s.main);
    for (int y = 0; y < ring.Height(); ++y)
        for (int x = 0; x < ring.Width(); ++x) {
            Rgba& p = ring.At(x, y);
            if (p.a <= 0) continue;
            // The hole takes the larger of a share of the radius and a fixed inset: rx 20 gives
            // 13, rx 10 gives 5.5. Large rings thus keep a narrow band, and small ones still have
            // a positive divisor.
            float dx = (x + 0.5f - cx) / std::max(rx * 0.55f, rx - 7),
                  dy = (y + 0.5f - cy) / std::max(ry * 0.45f, ry - 4.5f);
            if (dx * dx + dy * dy < 1) p = Transparent;
            // Lit at the back-left, darker at the front-right.
            float t = Clamp01(0.5f + 0.5f * (-(x - cx) / rx * 0.6f - (y - cy) / ry * 0.4f));
            p = Mix(Scale(p, 0.75f), Scale(p, 1.15f), t);
        }
    c.Draw(ring, 0, 0);
}

void Gem(Canvas& c, float cx, float cy, float r, Side side) {
    SideColours s = ColoursOf(side);
    Rgba setting = side == Side::Player ? s.trim : s.dark;
    Rgba stone = side == Side::Player ? Rgb(90, 170, 255) : s.main;
    c.FillCircle(cx, cy, r + 1.2f, Scale(setting, 0.8f));
    std::vector<Point> d = {{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}};
    // The whole diamond goes first; the lighter upper-left and darker lower-right quarters cover
    // it, leaving the plain stone colour in the other two.
    c.FillPolygon(d, stone);
    c.FillPolygon({{cx, cy - r}, {cx, cy}, {cx - r, cy}}, Mix(stone, Rgb(255, 255, 255), 0.5f));
    c.FillPolygon({{cx, cy + r}, {cx, cy}, {cx + r, cy}}, Scale(stone, 0.6f));
    // The minimum radius keeps the glint visible on tiny gems.
    c.FillCircle(cx - r * 0.35f, cy - r * 0.35f, std::max(0.6f, r * 0.22f), Rgb(255, 255, 255));
}

void Eye(Canvas& c, float cx, float cy, float r, Side side) {
    SideColours s = ColoursOf(side);
    c.FillCircle(cx, cy, r, s.eye);
    c.FillCircle(cx, cy, r * 0.55f, s.eyeCore);
}

void Sparks(Canvas& c, float cx, float cy, float rx, float ry, const Flecks& flecks) {
    const int count = flecks.count;
    const float size = flecks.size, spread = flecks.spread;
    const Rgba inner = flecks.inner, outer = flecks.outer;
    const uint32_t seed = flecks.seed;
    for (int i = 0; i < count; ++i) {
        float a = Hash01(i, 1, seed) * 6.2831853f;
        float d = 1 - spread * Hash01(i, 2, seed);
        float x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
        float s = size * (0.5f + Hash01(i, 3, seed));
        c.FillCircle(x, y, s, outer);
        c.FillCircle(x - s * 0.2f, y - s * 0.2f, s * 0.55f, inner);
    }
}

} // namespace forge::sprites

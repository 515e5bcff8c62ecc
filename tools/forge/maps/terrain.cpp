// The battle maps: painted terrain seen from above at a slight angle.
//
// A map is made in four passes. Coarse fields (every 4 pixels) hold what changes slowly: how
// wild the land is (zero on the open ground around what stands on the map and along the paths),
// its elevation, forest cover and ground variation. A world pass gives every pixel its ground,
// water or rock colour and its height, sampling the coarse fields and small periodic noise
// tiles. A column pass lifts the rock plateaus towards the top of the picture and paints their
// south faces, nearer ground hiding what lies behind it. Last, trees and boulders are stamped,
// from the back to the front.
#include "terrain.h"

#include "forge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace forge::maps {

namespace {

struct Col {
    float r, g, b;
};
constexpr Col C(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f};
}
inline Col operator*(Col c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}
inline Col operator+(Col a, Col b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Col Lerp(Col a, Col b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Col Tint(Col a, Col k) {
    return {a.r * k.r, a.g * k.g, a.b * k.b};
}
inline float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline Rgba ToRgba(Col c) {
    return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), 1};
}

// The look of an arc.
struct Palette {
    Col grassDark, grassLight, grassDry, dirt, path, pathEdge, forestFloor;
    Col rock, rockLight, rockFace;
    Col waterDeep, waterShallow, shore, glint;
    bool molten; // the low ground holds lava instead of water
    Col glow;    // the light that lava casts on the ground near it
    std::array<Col, 4> specks;
    float speckRate;    // small flowers, pebbles or embers per ground pixel
    float crackRate;    // glowing cracks in the ground (evil arc)
    float grassStrokes; // how strongly grass blades show in the ground
    Col light;          // tint of the light over the whole map
    float waterLevel;   // thresholds of the terrain value for water and rock
    float rockLevel;
};

Palette ArcPalette(int arc) {
    Palette p{};
    if (arc == 2) { // bright, lush and luminous
        p.grassDark = C(62, 128, 52);
        p.grassLight = C(138, 196, 82);
        p.grassDry = C(182, 206, 104);
        p.dirt = C(196, 178, 128);
        p.path = C(230, 220, 184);
        p.pathEdge = C(170, 160, 120);
        p.forestFloor = C(48, 104, 50);
        p.rock = C(208, 206, 196);
        p.rockLight = C(248, 246, 236);
        p.rockFace = C(164, 160, 154);
        p.waterDeep = C(34, 116, 170);
        p.waterShallow = C(86, 196, 204);
        p.shore = C(236, 226, 186);
        p.glint = C(235, 250, 255);
        p.specks = {C(250, 250, 240), C(250, 226, 90), C(242, 150, 190), C(190, 160, 240)};
        p.speckRate = 0.005f;
        p.grassStrokes = 0.34f;
        p.light = C(255, 252, 238);
        p.waterLevel = 0.30f;
        p.rockLevel = 0.34f;
    } else if (arc == 3) { // scorched and dark
        p.grassDark = C(50, 45, 46);
        p.grassLight = C(112, 104, 98);
        p.grassDry = C(118, 90, 64);
        p.dirt = C(86, 62, 48);
        p.path = C(142, 122, 102);
        p.pathEdge = C(66, 54, 50);
        p.forestFloor = C(50, 42, 40);
        p.rock = C(68, 62, 66);
        p.rockLight = C(108, 98, 100);
        p.rockFace = C(46, 40, 46);
        p.waterDeep = C(150, 36, 12); // lava: crust, molten and its core
        p.waterShallow = C(255, 118, 30);
        p.shore = C(60, 42, 38);
        p.glint = C(255, 220, 120);
        p.molten = true;
        p.glow = C(255, 96, 30);
        p.specks = {C(255, 140, 40), C(150, 140, 130), C(120, 110, 104), C(255, 190, 80)};
        p.speckRate = 0.002f;
        p.grassStrokes = 0.12f;
        p.crackRate = 1;
        p.light = C(255, 228, 214);
        p.waterLevel = 0.32f;
        p.rockLevel = 0.30f;
    } else { // contested green and brown
        p.grassDark = C(60, 92, 42);
        p.grassLight = C(112, 138, 62);
        p.grassDry = C(146, 136, 80);
        p.dirt = C(124, 98, 64);
        p.path = C(156, 132, 94);
        p.pathEdge = C(104, 86, 60);
        p.forestFloor = C(44, 66, 34);
        p.rock = C(132, 124, 112);
        p.rockLight = C(176, 168, 152);
        p.rockFace = C(92, 84, 76);
        p.waterDeep = C(30, 72, 98);
        p.waterShallow = C(64, 124, 128);
        p.shore = C(152, 142, 106);
        p.glint = C(200, 226, 236);
        p.specks = {C(150, 146, 128), C(128, 120, 104), C(196, 186, 104), C(84, 118, 52)};
        p.speckRate = 0.003f;
        p.grassStrokes = 0.36f;
        p.light = C(255, 248, 236);
        p.waterLevel = 0.30f;
        p.rockLevel = 0.30f;
    }
    return p;
}

// A field sampled every kCell pixels, read back with bilinear filtering.
struct Grid {
    static constexpr int kCell = 4;
    int w = 0, h = 0;
    std::vector<float> v;
    Grid(int width, int height) : w(width), h(height), v(static_cast<size_t>(width) * height) {}
    float& At(int i, int j) { return v[static_cast<size_t>(j) * w + i]; }
    float At(int i, int j) const { return v[static_cast<size_t>(j) * w + i]; }
    // Where a point falls among the cells, for reading several grids of this size at once.
    struct Tap {
        size_t at;
        float fx, fy;
    };
    Tap TapAt(float x, float y) const {
        float gx = std::clamp(x / kCell, 0.0f, w - 1.001f);
        float gy = std::clamp(y / kCell, 0.0f, h - 1.001f);
        int ix = static_cast<int>(gx), iy = static_cast<int>(gy);
        return {static_cast<size_t>(iy) * w + ix, gx - ix, gy - iy};
    }
    float Read(const Tap& t) const {
        const float* row = &v[t.at];
        float top = row[0] + (row[1] - row[0]) * t.fx;
        float bottom = row[w] + (row[w + 1] - row[w]) * t.fx;
        return top + (bottom - top) * t.fy;
    }
    float Sample(float x, float y) const {
        float gx = std::clamp(x / kCell, 0.0f, w - 1.001f);
        float gy = std::clamp(y / kCell, 0.0f, h - 1.001f);
        int ix = static_cast<int>(gx), iy = static_cast<int>(gy);
        float fx = gx - ix, fy = gy - iy;
        const float* row = &v[static_cast<size_t>(iy) * w + ix];
        float top = row[0] + (row[1] - row[0]) * fx;
        float bottom = row[w] + (row[w + 1] - row[w]) * fx;
        return top + (bottom - top) * fy;
    }
};

constexpr int kMaxLift = 60;                         // highest plateau, in pixels
constexpr int kWorldRows = kMapSize + kMaxLift + 4;  // rows whose lift can reach the map
constexpr int kGridW = kMapSize / Grid::kCell + 3;   // coarse columns
constexpr int kGridH = kWorldRows / Grid::kCell + 3; // coarse rows

enum Kind : uint8_t { kGround, kShore, kWater, kRock };

struct Segment {
    float x0, y0, x1, y1, half;
};

float SegmentDistance(const Segment& s, float x, float y) {
    float vx = s.x1 - s.x0, vy = s.y1 - s.y0, len2 = vx * vx + vy * vy;
    float px = x - s.x0, py = y - s.y0;
    float t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f) : 0;
    float ex = px - t * vx, ey = py - t * vy;
    return std::sqrt(ex * ex + ey * ey);
}

// A winding path along the straight segment, of the segment's half width, by midpoint
// displacement.
void WindingPath(const Segment& straight, float amplitude, int depth, uint32_t seed,
                 std::vector<Segment>& out) {
    const float half = straight.half;
    std::vector<std::array<float, 2>> pts = {{straight.x0, straight.y0},
                                             {straight.x1, straight.y1}};
    for (int level = 0; level < depth; ++level) {
        std::vector<std::array<float, 2>> next;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            auto [x0, y0] = pts[i];
            auto [x1, y1] = pts[i + 1];
            float dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
            float off = (Hash01(static_cast<int>(i), level, seed) - 0.5f) * 2 * amplitude * len;
            float mx = (x0 + x1) / 2 - dy / std::max(len, 1.0f) * off;
            float my = (y0 + y1) / 2 + dx / std::max(len, 1.0f) * off;
            next.push_back(pts[i]);
            next.push_back(
                {std::clamp(mx, 24.0f, kMapSize - 24.0f), std::clamp(my, 24.0f, kMapSize - 24.0f)});
        }
        next.push_back(pts.back());
        pts = std::move(next);
        amplitude *= 0.55f;
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        out.push_back({pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], half});
}

// Where a thing stands: the centre of its footprint's lower part, where it meets the ground.
void Foot(const Placed& p, float& x, float& y) {
    x = p.x + p.w / 2;
    y = p.y + p.h * 0.58f;
}

// ----- Sprites: trees and boulders -----

struct Sprite {
    Canvas canvas;
    int ax, ay; // the point that stands on the ground, inside the canvas
};

const Col kLightDir = {-0.52f, -0.62f, 0.59f}; // towards the light: from the top-left, above

// A rounded tree crown of several lobes lit from the top-left, with its shadow.
Sprite Crown(float radius, Col dark, Col lit, Col accent, float accentRate, int tiers,
             uint32_t seed) {
    int pad = static_cast<int>(radius * 0.7f) + 4;
    int size = static_cast<int>(radius * 2) + pad * 2;
    Sprite s{Canvas(size, size), size / 2 - static_cast<int>(radius * 0.2f),
             size / 2 + static_cast<int>(radius * 0.55f)};
    float cx = size / 2.0f - radius * 0.2f, cy = size / 2.0f - radius * 0.2f;
    // Shadow on the ground, towards the bottom-right.
    s.canvas.FillEllipse(cx + radius * 0.45f, cy + radius * 0.75f, radius * 1.05f, radius * 0.8f,
                         Rgba{0.05f, 0.07f, 0.04f, 0.42f});
    struct Lobe {
        float x, y, r;
    };
    std::vector<Lobe> lobes;
    int n = 5 + static_cast<int>(Hash01(1, 2, seed) * 3);
    for (int t = 0; t < tiers; ++t) {
        float tr = radius * (1 - 0.28f * t);
        float ty = -t * radius * 0.16f;
        for (int i = 0; i < n; ++i) {
            float a = (i + Hash01(i, t, seed) * 0.6f) / n * 6.2832f;
            float d = tr * (0.42f + 0.12f * Hash01(i, 7 + t, seed));
            lobes.push_back({cx + std::cos(a) * d, cy + ty + std::sin(a) * d * 0.92f,
                             tr * (0.50f + 0.14f * Hash01(i, 11 + t, seed))});
        }
        lobes.push_back({cx - tr * 0.08f, cy + ty - tr * 0.1f, tr * 0.55f});
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float best = -1, nx = 0, ny = 0, cover = 0;
            for (size_t i = 0; i < lobes.size(); ++i) {
                const Lobe& l = lobes[i];
                float dx = (x + 0.5f - l.x) / l.r, dy = (y + 0.5f - l.y) / l.r;
                float d2 = dx * dx + dy * dy;
                cover = std::max(cover, Clamp01((1 - std::sqrt(d2)) * l.r + 0.5f));
                if (d2 >= 1) continue;
                float z = std::sqrt(1 - d2) * l.r + static_cast<float>(i) * 0.35f;
                if (z > best) best = z, nx = dx, ny = dy;
            }
            if (cover <= 0) continue;
            float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
            float light = Clamp01(nx * kLightDir.r + ny * kLightDir.g + nz * kLightDir.b);
            float leaf = Hash01(x / 2, y / 2, seed + 5) * 0.5f + Hash01(x, y, seed + 9) * 0.5f;
            Col c = Lerp(dark, lit, Clamp01(light * 0.95f + (leaf - 0.5f) * 0.35f));
            if (accentRate > 0 && Hash01(x / 2, y / 2, seed + 17) < accentRate * (0.4f + light))
                c = Lerp(c, accent, 0.85f);
            s.canvas.Blend(x, y, ToRgba(c), cover);
        }
    return s;
}

// A dead tree seen from above at a slight angle: a charred trunk with bare branches spreading
// from its top, and their shadow thrown on the ground to the bottom-right.
Sprite DeadTree(float radius, Col dark, Col lit, uint32_t seed) {
    int size = static_cast<int>(radius * 3.2f) + 8;
    float bx = size * 0.42f, by = size * 0.72f; // where the trunk meets the ground
    Sprite s{Canvas(size, size), static_cast<int>(bx), static_cast<int>(by)};
    struct Branch {
        float x0, y0, x1, y1, w;
    };
    std::vector<Branch> branches;
    float tx = bx + (Hash01(9, 1, seed) - 0.5f) * 3, ty = by - radius * 0.95f;
    branches.push_back({bx, by, tx, ty, 4.2f});
    int n = 3 + static_cast<int>(Hash01(3, 1, seed) * 3);
    for (int i = 0; i < n; ++i) {
        float a = -3.0f + (i + 0.2f + Hash01(i, 1, seed) * 0.6f) / n * 2.86f; // upwards, spread
        float len = radius * (0.45f + 0.4f * Hash01(i, 2, seed));
        float sx = tx, sy = ty + radius * 0.25f * Hash01(i, 4, seed);
        float ex = sx + std::cos(a) * len, ey = sy + std::sin(a) * len * 0.8f;
        branches.push_back({sx, sy, ex, ey, 2.6f});
        float mx = sx + (ex - sx) * 0.55f, my = sy + (ey - sy) * 0.55f;
        float b = a + (Hash01(i, 3, seed) < 0.5f ? -0.7f : 0.7f);
        branches.push_back(
            {mx, my, mx + std::cos(b) * len * 0.45f, my + std::sin(b) * len * 0.36f, 1.5f});
    }
    // Shadow: each point falls on the ground by its height over the foot of the trunk.
    auto ground = [&](float x, float y, float& gx, float& gy) {
        float h = by - y;
        gx = x + h * 0.55f;
        gy = by + h * 0.3f;
    };
    for (const Branch& b : branches) {
        float x0, y0, x1, y1;
        ground(b.x0, b.y0, x0, y0);
        ground(b.x1, b.y1, x1, y1);
        s.canvas.Line(x0, y0, x1, y1, b.w, Rgba{0.03f, 0.02f, 0.02f, 0.32f});
    }
    for (const Branch& b : branches)
        s.canvas.Line(b.x0, b.y0, b.x1, b.y1, b.w, ToRgba(dark));
    for (const Branch& b : branches) // lit from the left
        s.canvas.Line(b.x0 - b.w * 0.25f, b.y0, b.x1 - b.w * 0.25f, b.y1, b.w * 0.35f, ToRgba(lit));
    if (Hash01(5, 5, seed) < 0.5f) // embers still glowing in the wood
        s.canvas.FillCircle(tx + 0.5f, ty + radius * 0.35f, 1.3f, Rgba{1.0f, 0.45f, 0.12f, 1});
    return s;
}

// A boulder: a lumpy lit stone with its shadow.
Sprite Boulder(float radius, Col dark, Col lit, uint32_t seed) {
    int size = static_cast<int>(radius * 3) + 6;
    Sprite s{Canvas(size, size), size / 2, size / 2 + static_cast<int>(radius * 0.5f)};
    float cx = size / 2.0f - radius * 0.15f, cy = size / 2.0f - radius * 0.1f;
    s.canvas.FillEllipse(cx + radius * 0.4f, cy + radius * 0.55f, radius * 1.15f, radius * 0.8f,
                         Rgba{0.04f, 0.04f, 0.03f, 0.45f});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - cx, dy = (y + 0.5f - cy) * 1.2f;
            float a = std::atan2(dy, dx);
            float r = radius * (0.85f + 0.15f * ValueNoise(a * 1.6f + 4, 0.5f, seed));
            float d = std::hypot(dx, dy);
            float cover = Clamp01(r - d + 0.5f);
            if (cover <= 0) continue;
            float nx = dx / r, ny = dy / r, nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
            float light = Clamp01(nx * kLightDir.r + ny * kLightDir.g + nz * kLightDir.b);
            float grain = Hash01(x, y, seed) * 0.2f - 0.1f;
            s.canvas.Blend(x, y, ToRgba(Lerp(dark, lit, Clamp01(light + grain))), cover);
        }
    return s;
}

struct SpriteSet {
    std::vector<Sprite> trees;    // forest trees
    std::vector<Sprite> boulders; // stones scattered at the edge of open ground
};

SpriteSet MakeSprites(int arc, uint32_t seed) {
    SpriteSet set;
    for (int i = 0; i < 8; ++i) {
        uint32_t s = seed + i * 31u;
        float r = 13 + (i % 4) * 3.5f;
        float k = Hash01(i, 5, seed);
        if (arc == 2) {
            Col dark = Lerp(C(28, 92, 40), C(46, 112, 36), k);
            Col lit = Lerp(C(150, 214, 92), C(190, 230, 110), k);
            Col bloom = i % 3 == 0 ? C(250, 196, 214) : C(252, 250, 236);
            set.trees.push_back(Crown(r, dark, lit, bloom, i % 2 == 0 ? 0.12f : 0, 1, s));
        } else if (arc == 3) {
            if (i % 3 == 2)
                set.trees.push_back(
                    Crown(r * 0.8f, C(40, 34, 32), C(92, 74, 62), C(230, 90, 30), 0.05f, 1, s));
            else
                set.trees.push_back(DeadTree(r * 1.25f, C(38, 32, 30), C(112, 96, 84), s));
        } else {
            if (i % 2 == 0) // dark pines in tiers
                set.trees.push_back(Crown(r * 0.9f, C(22, 52, 34),
                                          Lerp(C(70, 118, 70), C(86, 126, 64), k), C(0, 0, 0), 0, 3,
                                          s));
            else
                set.trees.push_back(Crown(r, Lerp(C(34, 66, 28), C(48, 72, 26), k),
                                          Lerp(C(118, 158, 70), C(146, 162, 74), k), C(0, 0, 0), 0,
                                          1, s));
        }
    }
    Palette p = ArcPalette(arc);
    for (int i = 0; i < 6; ++i)
        set.boulders.push_back(Boulder(5 + i * 2.2f, p.rockFace * 0.8f,
                                       Lerp(p.rockLight, C(255, 255, 255), 0.25f),
                                       seed + 97u + i * 13u));
    return set;
}

uint32_t NameHash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char c : s)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

} // namespace

// ----- Detail tiles -----

namespace {

float PeriodicNoise(float x, float y, int period, uint32_t seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    float a = Hash01(wrap(ix), wrap(iy), seed), b = Hash01(wrap(ix + 1), wrap(iy), seed);
    float c = Hash01(wrap(ix), wrap(iy + 1), seed), d = Hash01(wrap(ix + 1), wrap(iy + 1), seed);
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

// Fractal periodic noise over the tile, with `cells` noise cells across at the first octave.
std::vector<float> PeriodicFbm(int cells, int octaves, uint32_t seed) {
    constexpr int n = DetailTiles::kSize;
    std::vector<float> out(static_cast<size_t>(n) * n);
    ParallelFor(n, [&](int y) {
        for (int x = 0; x < n; ++x) {
            float sum = 0, amp = 0.5f, norm = 0;
            int c = cells;
            for (int o = 0; o < octaves; ++o) {
                sum += PeriodicNoise(x * c / float(n), y * c / float(n), c, seed + o * 77u) * amp;
                norm += amp;
                c *= 2;
                amp *= 0.5f;
            }
            out[y * n + x] = sum / norm;
        }
    });
    // Stretch to 0..1 so that thresholds mean the same on every tile.
    auto [lo, hi] = std::minmax_element(out.begin(), out.end());
    float a = *lo, b = *hi;
    for (float& v : out)
        v = (v - a) / std::max(b - a, 1e-6f);
    return out;
}

} // namespace

DetailTiles::DetailTiles() {
    fine = PeriodicFbm(96, 3, 0x51f3u);
    medium = PeriodicFbm(10, 4, 0x2a77u);
    relief.resize(fine.size());
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Light from the top-left: positive where the grain rises towards the light.
            float d = Fine(x - 1, y - 1) - Fine(x + 1, y + 1);
            relief[Index(x, y)] = std::clamp(d * 6.0f, -1.0f, 1.0f);
        }
    // Grass: blades leaning a little either way from upright, dark at the root, lighter at
    // the tip, laid down one after another so that later blades cover earlier ones.
    blades.assign(fine.size(), 0.5f);
    for (int i = 0; i < 70000; ++i) {
        float x0 = Hash01(i, 1, 0x6b1du) * kSize, y0 = Hash01(i, 2, 0x6b1du) * kSize;
        float len = 3 + Hash01(i, 3, 0x6b1du) * 5;
        float angle = -1.5708f + (Hash01(i, 4, 0x6b1du) - 0.5f) * 0.9f;
        float tone = Hash01(i, 5, 0x6b1du);
        float dx = std::cos(angle), dy = std::sin(angle);
        for (float t = 0; t <= len; t += 1) {
            int x = static_cast<int>(x0 + dx * t), y = static_cast<int>(y0 + dy * t);
            float v = tone * 0.7f + 0.3f * (t / len); // lighter towards the tip
            float& b = blades[Index(x, y)];
            b = b + (v - b) * 0.75f;
        }
    }
}

// ----- The map -----

namespace {

// Maps are drawn one per thread, so the passes within a map run in sequence.
template <typename Fn> void ForEach(int n, Fn&& fn) {
    for (int i = 0; i < n; ++i)
        fn(i);
}

} // namespace

Canvas DrawMap(const LevelLayout& layout, const DetailTiles& tiles) {
    const int arc = layout.level.arc;
    const uint32_t seed = NameHash(layout.mapFile) ^ (layout.minimap * 0x9e3779b9u);
    // Each map has its own character: wetter or rockier, more or less wooded. Through the
    // opening arc the land grows more war-torn, through the evil arc more molten.
    const int arcLevels = arc == 1 ? 8 : 6;
    const float progress = (layout.level.level - 1) / float(arcLevels - 1);
    const Palette pal = [&] {
        Palette p = ArcPalette(arc);
        p.waterLevel += (Hash01(7, 7, seed) - 0.5f) * 0.14f;
        p.rockLevel += (Hash01(8, 8, seed) - 0.5f) * 0.14f;
        if (arc == 1) {
            p.grassLight = Lerp(p.grassLight, p.grassDry, 0.35f * progress);
            p.grassDark = Lerp(p.grassDark, p.dirt * 0.8f, 0.25f * progress);
        } else if (arc == 3) {
            p.waterLevel -= 0.06f * progress;
            p.crackRate += progress;
        }
        return p;
    }();
    const float woodsFrom = 0.45f + Hash01(9, 9, seed) * 0.1f;
    const float dirtFrom = arc == 1 ? 0.66f - 0.1f * progress : 0.66f;
    const int ox = static_cast<int>(Hash01(1, 1, seed) * 512),
              oy = static_cast<int>(Hash01(2, 1, seed) * 512);

    // Paths: citadel to citadel, and each manastone to the nearest point of that road.
    std::vector<Segment> paths;
    float pcx = 750, pcy = 750, ecx = 750, ecy = 750;
    if (layout.placed.size() >= 2) {
        Foot(layout.placed[0], pcx, pcy);
        Foot(layout.placed[1], ecx, ecy);
    }
    WindingPath({pcx, pcy, ecx, ecy, 14}, 0.27f, 6, seed + 1, paths);
    for (size_t i = 2; i < layout.placed.size(); ++i) {
        const Placed& p = layout.placed[i];
        if (p.kind != Placed::Manastone) continue;
        float sx, sy;
        Foot(p, sx, sy);
        float best = 1e9f, bx = pcx, by = pcy;
        for (size_t k = 0; k < paths.size(); ++k) {
            const Segment& s = paths[k];
            for (float t : {0.0f, 0.5f}) {
                float x = s.x0 + (s.x1 - s.x0) * t, y = s.y0 + (s.y1 - s.y0) * t;
                float d = std::hypot(x - sx, y - sy);
                if (d < best) best = d, bx = x, by = y;
            }
        }
        if (best > 90) WindingPath({sx, sy, bx, by, 10}, 0.2f, 4, seed + 7 + i, paths);
    }

    // A river from one edge to another, where it keeps furthest from what stands on the map;
    // none when every course would come too close. It fords the roads.
    std::vector<Segment> river;
    {
        float bestScore = 70; // the least clearance a river may have
        for (int attempt = 0; attempt < 16; ++attempt) {
            uint32_t rs = seed + 200 + attempt * 17u;
            auto edgePoint = [&](int side, float t, float& x, float& y) {
                float a = 80 + t * (kMapSize - 160);
                x = side == 0 ? -20.0f : side == 1 ? kMapSize + 20.0f : a;
                y = side == 2 ? -20.0f : side == 3 ? kMapSize + 20.0f : a;
            };
            int s0 = static_cast<int>(Hash01(attempt, 1, rs) * 4);
            int s1 = (s0 + 1 + static_cast<int>(Hash01(attempt, 2, rs) * 3)) % 4;
            float ax, ay, bx, by;
            edgePoint(s0, Hash01(attempt, 3, rs), ax, ay);
            edgePoint(s1, Hash01(attempt, 4, rs), bx, by);
            std::vector<Segment> course;
            WindingPath({ax, ay, bx, by, 0}, 0.3f, 6, rs, course);
            float score = 1e9f;
            for (const Placed& p : layout.placed) {
                float cx = p.x + p.w / 2, cy = p.y + p.h / 2;
                for (const Segment& sg : course)
                    score = std::min(score, SegmentDistance(sg, cx, cy) - std::max(p.w, p.h) / 2);
            }
            if (score > bestScore) bestScore = score, river = std::move(course);
        }
    }
    const float riverWidth = 20 + Hash01(5, 5, seed) * 14;

    // Coarse fields. Distances to the roads and the river first, each segment marking only the
    // cells within reach; beyond it the distance no longer changes anything.
    Grid wild(kGridW, kGridH), elev(kGridW, kGridH), forest(kGridW, kGridH), vary(kGridW, kGridH),
        road(kGridW, kGridH), near(kGridW, kGridH), stream(kGridW, kGridH);
    auto distances = [](Grid& grid, const std::vector<Segment>& segments, float reach) {
        std::fill(grid.v.begin(), grid.v.end(), reach);
        for (const Segment& s : segments) {
            float r = reach + s.half;
            int i0 = std::max(0, static_cast<int>((std::min(s.x0, s.x1) - r) / Grid::kCell));
            int i1 = std::min(grid.w - 1,
                              static_cast<int>((std::max(s.x0, s.x1) + r) / Grid::kCell) + 1);
            int j0 = std::max(0, static_cast<int>((std::min(s.y0, s.y1) - r) / Grid::kCell));
            int j1 = std::min(grid.h - 1,
                              static_cast<int>((std::max(s.y0, s.y1) + r) / Grid::kCell) + 1);
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) {
                    float d = SegmentDistance(s, i * Grid::kCell, j * Grid::kCell) - s.half;
                    grid.At(i, j) = std::min(grid.At(i, j), d);
                }
        }
    };
    distances(road, paths, 320);
    distances(stream, river, 120);
    ForEach(kGridH, [&](int j) {
        for (int i = 0; i < kGridW; ++i) {
            float x = i * Grid::kCell, y = j * Grid::kCell;
            float dObj = 1e9f;
            for (const Placed& p : layout.placed) {
                float margin = p.kind == Placed::Citadel     ? 95
                               : p.kind == Placed::Manastone ? 70
                               : p.kind == Placed::Staging   ? 10
                                                             : 45;
                float rx = p.w / 2 + margin, ry = p.h / 2 + margin;
                float dx = (x - (p.x + p.w / 2)) / rx, dy = (y - (p.y + p.h / 2)) / ry;
                dObj = std::min(dObj, (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry));
            }
            float dRoad = road.At(i, j);
            float edge = std::min(std::min(x, y), std::min(kMapSize - x, kMapSize - y));
            float u = std::min(dObj / 150.0f, (dRoad - 22) / 85.0f);
            u += (Fbm(x / 170.0f, y / 170.0f, seed + 3, 3) - 0.5f) * 0.9f;
            u += std::max(0.0f, 1 - edge / 220.0f) * 0.7f * Clamp01(u + 0.6f);
            wild.At(i, j) = Smooth(0, 1, u);
            elev.At(i, j) = Fbm(x / 340.0f, y / 340.0f, seed + 11, 5);
            forest.At(i, j) = Fbm(x / 230.0f, y / 230.0f, seed + 23, 4);
            vary.At(i, j) = Fbm(x / 140.0f, y / 140.0f, seed + 31, 3);
            near.At(i, j) = dObj;
        }
    });
    // Elevation as a terrain value of a fixed spread, so that the thresholds for water and rock
    // cover a similar share of every map.
    {
        double sum = 0, sum2 = 0;
        for (float v : elev.v)
            sum += v, sum2 += double(v) * v;
        double mean = sum / elev.v.size();
        double sd = std::sqrt(std::max(1e-9, sum2 / elev.v.size() - mean * mean));
        float bias = (Hash01(3, 3, seed) - 0.5f) * 0.16f;
        for (float& v : elev.v)
            v = static_cast<float>((v - mean) / sd) * 0.34f + bias;
    }
    // Cliff shadows: how far each coarse cell lies in the shade of higher rock to its top-left.
    auto liftOf = [&](float tw) {
        return Smooth(pal.rockLevel, pal.rockLevel + 0.03f, tw) * 30 +
               Smooth(pal.rockLevel + 0.24f, pal.rockLevel + 0.27f, tw) * 26;
    };
    Grid shadow(kGridW, kGridH), lit(kGridW, kGridH);
    ForEach(kGridH, [&](int j) {
        for (int i = 0; i < kGridW; ++i) {
            float x = i * Grid::kCell, y = j * Grid::kCell;
            float here = liftOf(elev.At(i, j) * wild.At(i, j));
            float shade = 0;
            for (int k = 1; k <= 14; ++k) {
                float sx = x - k * 3.0f, sy = y - k * 4.0f;
                float up = liftOf(elev.Sample(sx, sy) * wild.Sample(sx, sy)) - k * 4.2f;
                shade = std::max(shade, up - here);
            }
            shadow.At(i, j) = Clamp01(shade / 18);
            // Gentle slopes of the land, lit from the top-left.
            int i0 = std::max(i - 2, 0), i1 = std::min(i + 2, kGridW - 1);
            int j0 = std::max(j - 2, 0), j1 = std::min(j + 2, kGridH - 1);
            float a = elev.At(i0, j0) * wild.At(i0, j0), b = elev.At(i1, j1) * wild.At(i1, j1);
            lit.At(i, j) = std::clamp((a - b) * 2.2f, -0.3f, 0.3f);
        }
    });

    // World pass: colour, kind and lift of every ground point.
    const int W = kMapSize;
    std::vector<std::array<uint8_t, 3>> colour(static_cast<size_t>(W) * kWorldRows);
    std::vector<float> lift(static_cast<size_t>(W) * kWorldRows);
    std::vector<uint8_t> kind(static_cast<size_t>(W) * kWorldRows);
    const float wl = pal.waterLevel, rl = pal.rockLevel;
    ForEach(kWorldRows, [&](int y) {
        for (int x = 0; x < W; ++x) {
            size_t at = static_cast<size_t>(y) * W + x;
            float fx = x + 0.5f, fy = y + 0.5f;
            const Grid::Tap tap = wild.TapAt(fx, fy); // every coarse grid has the same size
            float w = wild.Read(tap);
            float fine = tiles.Fine(x + ox, y + oy);
            float med = tiles.Medium(x + ox, y + oy);
            float med2 = tiles.Medium(x * 2 + oy, y * 2 + ox);
            float relief = tiles.Relief(x + ox, y + oy);
            float t = elev.Read(tap) + (med - 0.5f) * 0.13f + (fine - 0.5f) * 0.012f;
            float tw = t * w;
            float inRiver = 0;
            if (!river.empty()) {
                float rd = stream.Read(tap) + (med - 0.5f) * 12;
                inRiver = Smooth(riverWidth + 16, riverWidth - 4, rd);
                tw = tw * (1 - inRiver) + (-wl - 0.09f) * inRiver;
            }
            float light = 1 + lit.Read(tap);
            Col c;
            Kind k = kGround;
            float h = 0;
            if (tw < -wl) { // water or lava
                float depth = Clamp01((-tw - wl) / 0.22f);
                k = kWater;
                if (pal.molten) {
                    float seam = std::abs(med2 - 0.5f);
                    float crust = Smooth(0.05f, 0.16f, seam) * Smooth(0.0f, 0.5f, depth);
                    c = Lerp(pal.waterShallow, pal.waterDeep * 0.55f, crust * 0.9f);
                    c = Lerp(c, pal.glint, Smooth(0.03f, 0.0f, seam) * 0.8f);
                    c = c * (0.9f + fine * 0.2f);
                } else {
                    c = Lerp(pal.waterShallow, pal.waterDeep, std::sqrt(depth));
                    float ripple = tiles.Medium(x / 2 + ox, y * 3 + oy);
                    c = Lerp(c, pal.glint, Smooth(0.72f, 0.9f, ripple) * 0.28f);
                    c = Lerp(c, pal.glint, Smooth(0.05f, 0.0f, depth) * 0.35f); // foam at the edge
                    c = c * (0.95f + fine * 0.1f);
                    // The bank to the top-left shades the water below it.
                    float bx = fx - 6, by = fy - 8;
                    float up = elev.Sample(bx, by) * wild.Sample(bx, by);
                    float bank = Smooth(-wl - 0.01f, -wl + 0.06f, up);
                    if (!river.empty())
                        bank *= Smooth(riverWidth - 2, riverWidth + 12, stream.Sample(bx, by));
                    c = c * (1 - 0.24f * bank);
                }
                // Where a road meets the river it fords it (over lava: a causeway of stone).
                float ford = Smooth(1.5f, -2.5f, road.Read(tap) + (med - 0.5f) * 14);
                if (ford > 0) {
                    Col stones = pal.molten ? Lerp(pal.pathEdge, pal.rockFace, 0.5f)
                                            : Lerp(pal.path, pal.waterShallow, 0.35f);
                    c = Lerp(c, stones * (0.8f + 0.4f * fine), ford * (pal.molten ? 1 : 0.8f));
                }
            } else if (tw > rl) { // rock plateaus
                k = kRock;
                h = liftOf(tw);
                float upper = Smooth(rl + 0.24f, rl + 0.27f, tw);
                float grain = Clamp01(fine * 0.3f + med2 * 0.7f);
                c = Lerp(pal.rock, pal.rockLight, grain * 0.55f + upper * 0.25f);
                c = c * (1 + relief * 0.1f + (light - 1) * 1.5f);
                // Sparse tufts on the tops.
                if (!pal.molten && med > 0.6f && fine > 0.55f) c = Lerp(c, pal.grassDark, 0.45f);
            } else {
                // Ground: grass in patches, dry grass, bare earth.
                float v = Clamp01(vary.Read(tap) + (med - 0.5f) * 0.5f);
                c = Lerp(pal.grassDark, pal.grassLight, Smooth(0.3f, 0.7f, v));
                c = Lerp(c, pal.grassDry, Smooth(0.55f, 0.8f, med2) * 0.6f);
                c = Lerp(c, pal.dirt,
                         Smooth(dirtFrom, dirtFrom + 0.14f, v + (fine - 0.5f) * 0.2f) * 0.8f);
                // Forest floor.
                float woods =
                    Smooth(woodsFrom, woodsFrom + 0.12f, forest.Read(tap)) * Smooth(0.3f, 0.7f, w);
                c = Lerp(c, pal.forestFloor, woods * 0.7f);
                // Trampled earth around what stands on the map.
                float trod = Smooth(30, -70, near.Read(tap) + (med - 0.5f) * 60);
                c = Lerp(c, pal.dirt, trod * 0.3f);
                // Shore.
                float shore = Smooth(-wl + 0.07f, -wl + 0.01f, tw);
                c = Lerp(c, pal.shore, shore * 0.85f);
                // Paths with worn edges.
                float pd = road.Read(tap) + (med - 0.5f) * 14 + (fine - 0.5f) * 5;
                float onPath = Smooth(1.5f, -2.5f, pd);
                float rim = Smooth(8, 0, pd) * (1 - onPath);
                // Worn ruts along the middle and gravel.
                float rut = Smooth(0.28f, 0.5f, Clamp01(1 - std::abs(road.Read(tap) + 6) / 5));
                Col pc = Lerp(
                    pal.path, pal.pathEdge,
                    Clamp01(Smooth(0.45f, 0.9f, fine) * 0.6f + rut * 0.35f + (med2 - 0.5f) * 0.5f));
                c = Lerp(c, pal.pathEdge, rim * 0.5f);
                c = Lerp(c, pc, onPath);
                // Glowing cracks in scorched ground.
                if (pal.crackRate > 0) {
                    float crack = Smooth(0.03f, 0.006f, std::abs(med2 - 0.5f)) *
                                  Smooth(0.3f, 0.55f, v) * (1 - onPath) *
                                  (0.15f + 0.85f * Smooth(0.05f, 0.45f, w));
                    c = Lerp(c, Lerp(pal.glow, pal.glint, 0.3f),
                             crack * std::min(0.95f, 0.5f + 0.3f * pal.crackRate));
                }
                // Specks: flowers, pebbles or embers.
                int cx = (x + ox) >> 2, cy = (y + oy) >> 2;
                float hs = Hash01(cx, cy, seed + 41);
                if (hs < pal.speckRate * 32 * (1 - onPath) * Smooth(0.45f, 0.7f, med2)) {
                    float px = (cx << 2) + 1.5f + Hash01(cx, cy, seed + 43) - ox;
                    float py = (cy << 2) + 1.5f + Hash01(cx, cy, seed + 47) - oy;
                    float d = std::hypot(x - px, y - py);
                    if (d < 1.3f) c = pal.specks[static_cast<int>(hs * 997) & 3];
                }
                float blade = (tiles.Blade(x + ox, y + oy) - 0.5f) * pal.grassStrokes *
                              (1 - onPath) * (1 - shore);
                c = c * (0.9f + fine * 0.2f) * (1 + relief * 0.05f + blade) * light;
                if (pal.molten) // lava lights the ground beside it
                    c = c + pal.glow * (Smooth(-wl + 0.12f, -wl, tw) * 0.28f);
            }
            if (k != kWater) c = c * (1 - shadow.Read(tap) * 0.38f);
            // Light falls from the top-left over the whole map.
            c = Tint(c, pal.light) * (1.05f - 0.1f * (x + y) / (2.0f * kMapSize));
            colour[at] = {static_cast<uint8_t>(Clamp01(c.r) * 255 + 0.5f),
                          static_cast<uint8_t>(Clamp01(c.g) * 255 + 0.5f),
                          static_cast<uint8_t>(Clamp01(c.b) * 255 + 0.5f)};
            lift[at] = h;
            kind[at] = k;
        }
    });

    // Column pass: nearer points (lower on the map) hide what lies behind them; rock lifted by
    // its height shows its south face below its top.
    Canvas map(W, kMapSize);
    std::vector<uint16_t> source(static_cast<size_t>(W) * kMapSize); // world row shown per pixel
    // Columns go in bands of 16 side by side, so that reads and writes stay near each other in
    // memory.
    constexpr int kBand = 16;
    ForEach((W + kBand - 1) / kBand, [&](int band) {
        int x0 = band * kBand, x1 = std::min(W, x0 + kBand);
        int ymins[kBand];
        std::fill(std::begin(ymins), std::end(ymins), kWorldRows);
        for (int y = kWorldRows - 1; y >= 0; --y)
            for (int x = x0; x < x1; ++x) {
                int& ymin = ymins[x - x0];
                size_t at = static_cast<size_t>(y) * W + x;
                float h = lift[at];
                int top = static_cast<int>(std::floor(y - h + 0.5f));
                if (top >= ymin) continue;
                const auto& rgb = colour[at];
                // On a slope steeper than the view, the point shows only rock face; the last
                // steep point below a flat top is the face's lit rim.
                float nearer = y + 1 < kWorldRows ? lift[at + W] : h;
                float farther = y > 0 ? lift[at - W] : h;
                bool steep = h - nearer > 0.5f;
                bool rim = steep && farther - h <= 0.5f;
                for (int r = std::max(top, 0); r < std::min(ymin, kMapSize); ++r) {
                    Rgba out;
                    if (r == top && !steep) {
                        out = {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1};
                    } else {
                        // Face: vertical streaks, darker towards its foot.
                        float above = Clamp01((y - r) / 34.0f); // height over the ground
                        float streak = tiles.Fine(x + ox, r / 12 + oy) * 0.6f +
                                       tiles.Medium(x * 3 + ox, r / 4 + oy) * 0.4f;
                        float shade = 0.64f + above * 0.42f + (streak - 0.5f) * 0.3f;
                        Col c = pal.rockFace * shade;
                        if (rim && r == top) c = Lerp(c, pal.rockLight, 0.45f);
                        c = Tint(c, pal.light);
                        out = ToRgba(c);
                    }
                    map.At(x, r) = out;
                    source[static_cast<size_t>(r) * W + x] = static_cast<uint16_t>(y);
                }
                ymin = top;
            }
    });

    // Trees and boulders, from the back to the front.
    SpriteSet sprites = MakeSprites(arc, seed + 500);
    struct Stamp {
        int x, y;
        const Sprite* sprite;
    };
    std::vector<Stamp> stamps;
    auto groundAt = [&](int x, int y, int reach) {
        for (int dy = -reach; dy <= reach; dy += reach)
            for (int dx = -reach; dx <= reach; dx += reach) {
                int sx = x + dx, sy = y + dy;
                if (sx < 0 || sy < 0 || sx >= W || sy >= kMapSize) continue;
                size_t at = static_cast<size_t>(sy) * W + sx;
                if (kind[at] != kGround || source[at] != sy) return false;
            }
        return true;
    };
    constexpr int kTreeCell = 15;
    for (int j = 0; j * kTreeCell < kMapSize; ++j)
        for (int i = 0; i * kTreeCell < kMapSize; ++i) {
            int x = static_cast<int>((i + Hash01(i, j, seed + 61)) * kTreeCell);
            int y = static_cast<int>((j + Hash01(i, j, seed + 67)) * kTreeCell);
            float w = wild.Sample(x, y);
            float woods =
                Smooth(woodsFrom, woodsFrom + 0.1f, forest.Sample(x, y)) * Smooth(0.35f, 0.75f, w);
            float lone = 0.012f * Smooth(0.15f, 0.4f, w);
            if (pal.molten) woods *= 0.35f;
            float roll = Hash01(i, j, seed + 71);
            if (roll < std::max(woods * 0.8f, lone) && road.Sample(x, y) > 16 &&
                groundAt(x, y, 8)) {
                const Sprite* s = &sprites.trees[static_cast<int>(Hash01(i, j, seed + 73) * 8)];
                stamps.push_back({x, y, s});
            } else if (roll > 0.985f && w > 0.1f && w < 0.8f && road.Sample(x, y) > 10 &&
                       groundAt(x, y, 4)) {
                const Sprite* s = &sprites.boulders[static_cast<int>(Hash01(i, j, seed + 79) * 6)];
                stamps.push_back({x, y, s});
            }
        }
    std::stable_sort(stamps.begin(), stamps.end(),
                     [](const Stamp& a, const Stamp& b) { return a.y < b.y; });
    for (const Stamp& s : stamps) {
        const Canvas& c = s.sprite->canvas;
        int x0 = s.x - s.sprite->ax, y0 = s.y - s.sprite->ay;
        for (int yy = 0; yy < c.Height(); ++yy)
            for (int xx = 0; xx < c.Width(); ++xx) {
                const Rgba& p = c.At(xx, yy);
                if (p.a > 0) map.Blend(x0 + xx, y0 + yy, p);
            }
    }
    // Keep the darkest shadows well above black: 16-bit colour would crush them to black.
    constexpr float kFloor = 0.1f, kKnee = 0.2f;
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < W; ++x) {
            Rgba& p = map.At(x, y);
            float m = std::max(p.r, std::max(p.g, p.b));
            if (m >= kKnee) continue;
            if (m <= 0) {
                p = {kFloor, kFloor, kFloor, 1};
                continue;
            }
            float k = (kFloor + m * (kKnee - kFloor) / kKnee) / m;
            p = {p.r * k, p.g * k, p.b * k, 1};
        }
    return map;
}

Canvas DrawMinimap(const Canvas& map) {
    Canvas small = map.Resized(100, 100);
    // Raise the contrast around the mean brightness and sharpen, so that water, rock, forest and
    // open ground tell apart at a glance; saturation is eased a little so that the game's green
    // and red markers stand out over it.
    float mean = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const Rgba& p = small.At(x, y);
            mean += (p.r + p.g + p.b) / 3;
        }
    mean /= 10000;
    Canvas out(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            auto at = [&](int xx, int yy) {
                return small.At(std::clamp(xx, 0, 99), std::clamp(yy, 0, 99));
            };
            Rgba p = at(x, y);
            Rgba blur{0, 0, 0, 1};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    Rgba q = at(x + dx, y + dy);
                    blur.r += q.r / 9, blur.g += q.g / 9, blur.b += q.b / 9;
                }
            float ch[3] = {p.r + (p.r - blur.r) * 0.6f, p.g + (p.g - blur.g) * 0.6f,
                           p.b + (p.b - blur.b) * 0.6f};
            float grey = (ch[0] + ch[1] + ch[2]) / 3;
            for (float& c : ch) {
                c = grey + (c - grey) * 0.85f;
                c = mean + (c - mean) * 1.35f;
                c = std::clamp(c, 0.08f, 0.96f);
            }
            out.At(x, y) = {ch[0], ch[1], ch[2], 1};
        }
    return out;
}

} // namespace forge::maps

// The element pictures: standing pictures, rise strips, attack strips, placement ghosts and the
// inventory icons, all from the figure drawings of figures.cpp.
#include "elements.h"

#include "figures.h"

#include <algorithm>
#include <cmath>

namespace forge::sprites {

namespace {

// The ground ring's half height, kept inside the picture with room for the outline.
float RingHeight(const Marks& m, int height) {
    return std::min(m.ringRy, height - 3 - m.ring.y);
}

struct Body {
    Canvas canvas;
    Marks marks;
};

Body RenderBody(const ElementArt& e, const Pose& pose, int width) {
    Body b{Canvas(width, e.height), {}};
    e.figure(b.canvas, pose, b.marks);
    return b;
}

// The figure with its side's eyes and gem; the ground ring below it when `ring` is set.
Canvas Compose(const ElementArt& e, const Body& body, Side side, bool ring) {
    Canvas c(body.canvas.Width(), body.canvas.Height());
    const Marks& m = body.marks;
    float ry = RingHeight(m, c.Height());
    if (ring) GroundRing(c, m.ring.x, m.ring.y, m.ringRx, ry, side);
    Canvas figure = body.canvas;
    RimLight(figure, ColoursOf(side).main, 0.6f);
    c.Draw(figure, 0, 0);
    if (ring) DitherShadow(c, m.ring.x + m.ringRx * 0.08f, m.ring.y, m.ringRx * 0.95f, ry, 0.38f);
    for (const Point& eye : m.eyes)
        Eye(c, eye.x, eye.y, m.eyeR, side);
    if (m.gemR > 0) Gem(c, m.gem.x, m.gem.y, m.gemR, side);
    Outline(c, e.outline);
    return c;
}

void Paste(Canvas& strip, const Canvas& frame, int x) {
    for (int y = 0; y < frame.Height(); ++y)
        for (int xx = 0; xx < frame.Width(); ++xx)
            if (strip.Inside(x + xx, y)) strip.At(x + xx, y) = frame.At(xx, y);
}

int TopOf(const Canvas& c) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.At(x, y).a >= 0.5f) return y;
    return c.Height();
}

// Frame k (1..n) of the rise out of the ground: nothing at first, almost whole at the end.
Canvas RiseFrame(const ElementArt& e, const Canvas& figure, const Marks& m, Side side, int k, int n,
                 int width) {
    float p = float(k - 1) / n;
    Canvas c(width, e.height);
    float gx = m.ring.x, gy = m.ring.y;
    float rx = m.ringRx, ry = RingHeight(m, e.height);
    uint32_t seed = 200 + e.type * 17 + k;
    if (k == 1) {
        // Only a crack in the ground where it is about to break through.
        for (int i = 0; i < 5; ++i) {
            float a = i * 1.26f + 0.3f;
            c.Line(gx, gy, gx + std::cos(a) * rx * 0.35f, gy + std::sin(a) * ry * 0.5f, 1.6f,
                   e.burst);
        }
        c.FillEllipse(gx, gy, rx * 0.12f, ry * 0.3f, e.burstLight);
        Outline(c, e.outline);
        return c;
    }
    float open = std::min(1.0f, 0.45f + p);
    // The opening in the ground.
    c.FillEllipse(gx, gy, rx * open, ry * open, Scale(e.burst, 0.45f));
    if (p > 0.45f) GroundRing(c, gx, gy, rx * open, ry * open, side);
    // The figure, pushed down and cut off at the ground.
    int top = TopOf(figure);
    float rise = (gy - top) * (1 - p);
    int dy = static_cast<int>(std::lround(rise));
    for (int y = 0; y < c.Height(); ++y) {
        int sy = y - dy;
        if (sy < 0 || sy >= figure.Height()) continue;
        for (int x = 0; x < std::min(width, figure.Width()); ++x) {
            const Rgba& s = figure.At(x, sy);
            if (s.a < 0.5f) continue;
            float edge = gy + 1.5f * std::sin(x * 0.7f + k);
            if (y > edge) continue;
            c.At(x, y) = s;
        }
    }
    // The front lip of the opening hides the cut, and clods and sparks burst out.
    Canvas lip(width, e.height);
    lip.FillEllipse(gx, gy, rx * open, ry * open, e.burst);
    lip.FillEllipse(gx, gy - ry * 0.45f, rx * open * 0.92f, ry * open * 0.8f, Transparent);
    for (int y = 0; y < lip.Height(); ++y)
        for (int x = 0; x < lip.Width(); ++x) {
            Rgba& q = lip.At(x, y);
            float dx = (x + 0.5f - gx) / (rx * open),
                  ddy = (y + 0.5f - (gy - ry * 0.45f)) / (ry * open * 0.8f);
            if (dx * dx + ddy * ddy < 1 || y < gy) q = Transparent;
        }
    c.Draw(lip, 0, 0);
    float burst = 1 - p;
    float size = 1.6f + 1.4f * burst, sy = gy - 6 - 18 * p;
    float sry = std::min(10 + 20 * p, e.height - 3 - size * 1.5f - sy);
    Sparks(c, gx, sy, rx * (0.5f + 0.5f * p), sry,
           {int(6 + 10 * burst), size, e.burstLight, e.burst, seed, 0.5f});
    Outline(c, e.outline);
    return c;
}

} // namespace

// The ghost of the figure that shows where a summon would go: frame 1 fits, frame 2 blocked.
Canvas PlacementStrip(const Canvas& shape, int w, int h) {
    Canvas strip(w * 2, h);
    for (int f = 0; f < 2; ++f) {
        Rgba edge = f == 0 ? Rgb(150, 255, 150) : Rgb(255, 70, 60);
        Rgba hatch = f == 0 ? Rgb(90, 200, 110) : Rgb(200, 40, 40);
        auto solid = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < shape.Width() && y < shape.Height() &&
                   shape.At(x, y).a >= 0.5f;
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!solid(x, y)) continue;
                bool border = false;
                for (int d = 1; d <= 2 && !border; ++d)
                    border = !solid(x - d, y) || !solid(x + d, y) || !solid(x, y - d) ||
                             !solid(x, y + d);
                if (border)
                    strip.At(f * w + x, y) = edge;
                else if ((x + y) % 6 == 0 || (f == 1 && (x - y + 600) % 6 == 0))
                    strip.At(f * w + x, y) = hatch;
            }
        // Corner brackets of the footprint.
        int L = std::max(4, std::min(w, h) / 6);
        for (int i = 0; i < L; ++i)
            for (int t = 0; t < 2; ++t) {
                int pts[8][2] = {
                    {i, t},         {t, i},         {w - 1 - i, t},         {w - 1 - t, i},
                    {i, h - 1 - t}, {t, h - 1 - i}, {w - 1 - i, h - 1 - t}, {w - 1 - t, h - 1 - i}};
                for (auto& q : pts)
                    strip.At(f * w + q[0], q[1]) = edge;
            }
    }
    return strip;
}

void ForgeElementType(Forge& forge, int type) {
    const ElementArt& e = Elements()[type - 1];
    Body standing = RenderBody(e, StandingPose(), e.width);
    if (e.type >= 10) {
        forge.AddBmp(e.standing[0], Compose(e, standing, Side::Player, true), Keying::ColourKey);
        return;
    }
    for (int s = 0; s < 2; ++s) {
        Side side = s == 0 ? Side::Player : Side::Computer;
        forge.AddBmp(e.standing[s], Compose(e, standing, side, true), Keying::ColourKey);
        // The rise: the figure without its ring, wide enough for the move frames.
        Body wide{Canvas(e.moveWidth, e.height), standing.marks};
        wide.canvas.Draw(standing.canvas, 0, 0);
        Canvas figure = Compose(e, wide, side, false);
        Canvas move(e.moveWidth * e.moveFrames, e.height);
        for (int k = 1; k <= e.moveFrames; ++k)
            Paste(move, RiseFrame(e, figure, standing.marks, side, k, e.moveFrames, e.moveWidth),
                  (k - 1) * e.moveWidth);
        forge.AddBmp(e.move[s], move, Keying::ColourKey);
    }
    Canvas attack[2] = {Canvas(e.attackWidth * 16, e.height), Canvas(e.attackWidth * 16, e.height)};
    for (int k = 1; k <= 16; ++k) {
        Body b = RenderBody(e, AttackPose(k), e.attackWidth);
        Paste(attack[0], Compose(e, b, Side::Player, true), (k - 1) * e.attackWidth);
        Paste(attack[1], Compose(e, b, Side::Computer, true), (k - 1) * e.attackWidth);
    }
    forge.AddBmp(e.attack[0], attack[0], Keying::ColourKey);
    forge.AddBmp(e.attack[1], attack[1], Keying::ColourKey);
    forge.AddBmp(e.placement,
                 PlacementStrip(Compose(e, standing, Side::Player, true), e.width, e.height),
                 Keying::ColourKey);
}

void ForgeInventoryIcons(Forge& forge) {
    constexpr int kSize = 50;
    Canvas strip(kSize * 22, kSize);
    for (const ElementArt& e : Elements()) {
        Body b = RenderBody(e, StandingPose(), e.width);
        Canvas figure = Compose(e, b, Side::Player, true);
        float k = std::min(40.0f / figure.Width(), 40.0f / figure.Height());
        int fw = std::max(1, int(figure.Width() * k)), fh = std::max(1, int(figure.Height() * k));
        Canvas small = figure.Resized(fw, fh);
        for (int hi = 0; hi < 2; ++hi) {
            Canvas tile(kSize, kSize);
            // A bevelled tile lit from the bottom-right glow, dark at the top-left where the
            // count is written.
            tile.Shade(0, 0, kSize, kSize, [&](float x, float y) {
                float d = std::hypot(x - 30, y - 32) / 36;
                Rgba c = Mix(e.iconLight, Scale(e.icon, 0.5f), Clamp01(d));
                c = Mix(c, Rgb(20, 16, 20), Clamp01(1 - (x + y) / 26) * 0.8f);
                float n = Fbm(x * 0.2f, y * 0.2f, 300 + e.type, 3);
                return Scale(c, (hi ? 1.25f : 0.85f) + (n - 0.5f) * 0.2f);
            });
            tile.Draw(small, (kSize - fw) / 2 + 2, kSize - fh - 3);
            Rgba rim = hi ? Rgb(255, 225, 110) : Rgb(150, 115, 60);
            Rgba rimDark = hi ? Rgb(200, 150, 40) : Rgb(70, 50, 30);
            for (int i = 0; i < kSize; ++i)
                for (int t = 0; t < (hi ? 3 : 2); ++t) {
                    tile.At(i, t) = rim, tile.At(t, i) = rim;
                    tile.At(i, kSize - 1 - t) = rimDark, tile.At(kSize - 1 - t, i) = rimDark;
                }
            int frame = e.type + hi * 11; // 1-based frame number
            strip.Draw(tile, (frame - 1) * kSize, 0);
        }
    }
    forge.AddBmp("invelements.bmp", strip, Keying::ColourKey);
}

} // namespace forge::sprites

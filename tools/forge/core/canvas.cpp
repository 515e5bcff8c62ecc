/*
 * Draws antialiased shapes into a grid of floating-point pixels and supplies repeatable noise for
 * textures. A shape method clips its bounding box to the canvas, works out how much of each pixel
 * it covers, from 0 to 1, and leaves the compositing to Blend. Pixel (x, y) spans x to x + 1, so
 * its centre is at x + 0.5. Fill, Resized and Crop set pixels directly instead of blending.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace forge {

// t isn't clamped, so values outside 0..1 run past the two colours. Channels mix without regard to
// alpha: halfway from white to Transparent is a half-transparent grey.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba Scale(Rgba c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
            std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

Rgba WithAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}

// The cast comes before the multiplication, so a large picture's pixel count is worked out in
// size_t and not in int. Neither size may be negative.
Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    if (!Inside(x, y)) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    // Nothing to add, so the pixel stays as it is; blending can't erase.
    if (a <= 0) return;
    Rgba& d = At(x, y);
    float outA = a + d.a * (1 - a);
    if (outA <= 0) {
        d = Transparent;
        return;
    }
    // Colours are weighted by alpha, then divided by the new alpha to make them straight again.
    // Half-transparent red over a transparent pixel gives 1 * 0.5 / 0.5 = 1, still full red.
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

void Canvas::Fill(Rgba c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

// x1 and y1 are exclusive. The callback gets canvas coordinates, not ones relative to the
// rectangle, and isn't called for clipped pixels.
void Canvas::Shade(int x0, int y0, int x1, int y1, const std::function<Rgba(float, float)>& shade) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            Blend(x, y, shade(x + 0.5f, y + 0.5f));
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, Rgba c) {
    int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
    int ix1 = static_cast<int>(std::ceil(x1)), iy1 = static_cast<int>(std::ceil(y1));
    for (int y = std::max(iy0, 0); y < std::min(iy1, height_); ++y) {
        // The share of this row that lies inside the rectangle. From 1.25 to 3.5, pixels 1, 2 and
        // 3 get 0.75, 1 and 0.5; reversed edges clamp to 0 and draw nothing.
        float cy = std::clamp(std::min(y + 1.0f, y1) - std::max(float(y), y0), 0.0f, 1.0f);
        for (int x = std::max(ix0, 0); x < std::min(ix1, width_); ++x) {
            float cx = std::clamp(std::min(x + 1.0f, x1) - std::max(float(x), x0), 0.0f, 1.0f);
            Blend(x, y, c, cx * cy);
        }
    }
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = static_cast<int>(std::floor(cx - rx - 1)), x1 = static_cast<int>(cx + rx + 2);
    int y0 = static_cast<int>(std::floor(cy - ry - 1)), y1 = static_cast<int>(cy + ry + 2);
    float rmin = std::min(rx, ry);
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // Signed distance in pixels, approximately, from the ellipse's edge.
            float d = (std::sqrt(dx * dx + dy * dy) - 1) * rmin;
            // Coverage is 0.5 on the edge and runs from 1 to 0 over one pixel of d. The distance
            // is exact for circles; along an ellipse's longer axis it comes out too small, which
            // softens the edge there.
            Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void Canvas::StrokeCircle(float cx, float cy, float r, float width, Rgba c) {
    int x0 = static_cast<int>(std::floor(cx - r - width)),
        x1 = static_cast<int>(cx + r + width + 2);
    int y0 = static_cast<int>(std::floor(cy - r - width)),
        y1 = static_cast<int>(cy + r + width + 2);
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) {
            // Distance from the ring's edge, the stroke being centred on r: radius 10 and width 2
            // cover 9 to 11.
            float d = std::abs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r) - width / 2;
            Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, Rgba c) {
    float half = width / 2;
    int minX = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
    int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
    int minY = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
    int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
    float vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    for (int y = std::max(minY, 0); y < std::min(maxY, height_); ++y)
        for (int x = std::max(minX, 0); x < std::min(maxX, width_); ++x) {
            float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // The nearest point of the segment, as a fraction of its length. Clamping it gives the
            // round ends, and a segment of no length becomes a dot as wide as the line.
            float t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f) : 0;
            float d = std::hypot(px - t * vx, py - t * vy) - half;
            Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void Canvas::FillPolygon(const std::vector<Point>& points, Rgba c) {
    if (points.size() < 3) return;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (auto& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    constexpr int kSub = 4;
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(maxY)));
    // Also keeps the buffer size below from being negative, which as a size_t would be huge.
    if (x0 >= x1 || y0 >= y1) return;
    std::vector<float> coverage(static_cast<size_t>(x1 - x0), 0);
    std::vector<float> crossings;
    for (int y = y0; y < y1; ++y) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        for (int s = 0; s < kSub; ++s) {
            // Four scanlines per pixel row, at 0.125, 0.375, 0.625 and 0.875. Across a scanline
            // the coverage is exact, not sampled.
            float sy = y + (s + 0.5f) / kSub;
            crossings.clear();
            for (size_t i = 0; i < points.size(); ++i) {
                const Point& a = points[i];
                const Point& b = points[(i + 1) % points.size()];
                // Counting only one end as on the line makes a shared vertex cross once, keeps the
                // crossings even in number and skips level edges, which would divide by zero.
                if ((a.y <= sy) != (b.y <= sy))
                    crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(crossings.begin(), crossings.end());
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                float l = std::max(crossings[i], float(x0)),
                      r = std::min(crossings[i + 1], float(x1));
                for (int x = static_cast<int>(std::floor(l)); x < r && x < x1; ++x) {
                    // A span from 2.25 to 4 adds 0.75 / 4 to pixel 2. Summing first lets each
                    // pixel be blended once, so a translucent colour isn't applied four times.
                    float cov = std::min(r, x + 1.0f) - std::max(l, float(x));
                    if (cov > 0) coverage[x - x0] += cov / kSub;
                }
            }
        }
        for (int x = x0; x < x1; ++x)
            Blend(x, y, c, std::min(coverage[x - x0], 1.0f));
    }
}

void Canvas::Draw(const Canvas& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.Height(); ++sy)
        for (int sx = 0; sx < src.Width(); ++sx)
            Blend(x + sx, y + sy, src.At(sx, sy), opacity);
}

Canvas Canvas::Resized(int width, int height) const {
    Canvas out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Going from 10 to 4 pixels, the boxes are 0-2, 2-5, 5-7 and 7-10, each source pixel
            // used once. When enlarging, the max keeps a box at least one pixel wide, so pixels
            // repeat.
            int sx0 = x * width_ / width, sx1 = std::max(sx0 + 1, (x + 1) * width_ / width);
            int sy0 = y * height_ / height, sy1 = std::max(sy0 + 1, (y + 1) * height_ / height);
            float r = 0, g = 0, b = 0, a = 0;
            for (int yy = sy0; yy < sy1; ++yy)
                for (int xx = sx0; xx < sx1; ++xx) {
                    const Rgba& p = At(xx, yy);
                    // Weighting by alpha keeps transparent pixels from darkening the result: one
                    // opaque red and one transparent pixel average to pure red with alpha 0.5.
                    r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
                }
            float n = static_cast<float>((sx1 - sx0) * (sy1 - sy0));
            out.At(x, y) = a > 0 ? Rgba{r / a, g / a, b / a, a / n} : Transparent;
        }
    return out;
}

Canvas Canvas::Crop(int x, int y, int w, int h) const {
    // The new canvas starts transparent, and parts of the rectangle outside the picture stay so.
    Canvas out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (Inside(x + xx, y + yy)) out.At(xx, yy) = At(x + xx, y + yy);
    return out;
}

float Hash01(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates are fine.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result can't round up to 1.
    return (h & 0xFFFFFF) / float(0x1000000);
}

float ValueNoise(float x, float y, uint32_t seed) {
    // floor, not a plain cast, so that below zero the fractions still run from 0 to 1.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    // Flat at both ends, so neighbouring cells meet without a visible crease.
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    float sx = smooth(fx), sy = smooth(fy);
    float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float Fbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + i * 101u) * amp;
        norm += amp;
        // With a factor of exactly 2 the layers' grid lines would coincide and show.
        x *= 2.03f, y *= 2.03f, amp *= 0.5f;
    }
    // Brings the sum back to the range of one layer; four octaves divide by 0.9375. octaves must
    // be at least 1, or this is 0 / 0.
    return sum / norm;
}

} // namespace forge

/*
 * Finds fonts, draws styled lettering, adds light and shade to canvases, and models lit relief
 * surfaces. Lettering goes from text to an alpha mask, which is padded, blurred or widened and
 * then laid on the canvas in layers. A relief is built by shape, mask and paint calls that write a
 * shared height and material field in call order. Rendering reads that field, looks up the
 * material of each painted sample by index and averages the lit samples into pixels. The distance
 * functions tell a shape how deep a point lies inside it.
 */
#include "style.h"

#include "core/lower_case.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace forge::screens {

namespace {

// Tries the patterns in order and takes the first match whose lower-cased file name contains
// `want`, so `want` itself must be lower case. If none fits, the whole program ends with status 1,
// and callers never see an empty name.
std::string FontOrDie(const std::vector<std::string>& patterns, const char* want) {
    for (const std::string& p : patterns) {
        std::string file = FindFont(p);
        if (!file.empty() && zelk::LowerCase(file).find(want) != std::string::npos) return file;
    }
    std::fprintf(stderr, "zelkforge: the font %s is not installed (fontconfig finds no match)\n",
                 want);
    std::exit(1);
}

} // namespace

// fontconfig knows the blackletter face by its full family name; a bare "Blankenburg"
// falls back to the default sans face, so the match is checked by file name.
const std::string& TitleFont() {
    // A local static is initialised once even when several threads arrive together, so parallel
    // jobs share one lookup and one string.
    static const std::string f = FontOrDie({"Blankenburg_UNZ1A", "Blankenburg"}, "blankenburg");
    return f;
}
const std::string& SerifFont() {
    static const std::string f = FontOrDie({"DejaVu Serif:style=Book"}, "dejavuserif");
    return f;
}
const std::string& SerifBoldFont() {
    // The name with "-bold" rejects a plain serif file that fontconfig might offer in its place.
    static const std::string f = FontOrDie({"DejaVu Serif:bold"}, "dejavuserif-bold");
    return f;
}

Canvas TextMask(const std::string& font, int size, const std::string& text) {
    int w = 0, h = 0;
    MeasureText(font, size, text, w, h);
    // Text that measures zero still yields a mask of one pixel by one.
    Canvas mask(std::max(w, 1), std::max(h, 1));
    DrawText(mask, font, size, 0, 0, text, Rgb(255, 255, 255));
    return mask;
}

int TextWidth(const std::string& font, int size, const std::string& text) {
    int w = 0, h = 0;
    MeasureText(font, size, text, w, h);
    return w;
}

// The filters below keep the canvas size, so a mask needs this margin before it can spread. Source
// pixel (0, 0) moves to (pad, pad), and callers subtract the pad from the drawing position to make
// up for it.
Canvas PadMask(const Canvas& mask, int pad) {
    Canvas out(mask.Width() + 2 * pad, mask.Height() + 2 * pad);
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            out.At(x + pad, y + pad) = mask.At(x, y);
    return out;
}

// Blurs rows and then columns with a running sum, so the cost per pixel does not grow with the
// radius. The result is white with the blurred alpha, but a radius of zero or less returns the
// mask unchanged, colours included.
Canvas BlurAlpha(const Canvas& mask, int radius) {
    Canvas out = mask;
    if (radius <= 0) return out;
    int w = mask.Width(), h = mask.Height();
    std::vector<float> a(static_cast<size_t>(w) * h), t(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[y * w + x] = mask.At(x, y).a;
    // Three box passes approximate a Gaussian.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            float sum = 0;
            // Fills the window for x = 0. Positions past the edge repeat the border pixel, so
            // coverage that touches the border does not fade out there.
            for (int x = -radius; x <= radius; ++x)
                sum += a[y * w + std::clamp(x, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                t[y * w + x] = sum / (2 * radius + 1);
                // Slides the window one pixel. With radius 2 at x = 5 it covers 3 to 7, so pixel 8
                // comes in and pixel 3 drops out.
                sum +=
                    a[y * w + std::min(x + radius + 1, w - 1)] - a[y * w + std::max(x - radius, 0)];
            }
        }
        // The columns read the row result in t and write back to a, which is the input of the next
        // pass.
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int y = -radius; y <= radius; ++y)
                sum += t[std::clamp(y, 0, h - 1) * w + x];
            for (int y = 0; y < h; ++y) {
                a[y * w + x] = sum / (2 * radius + 1);
                sum +=
                    t[std::min(y + radius + 1, h - 1) * w + x] - t[std::max(y - radius, 0) * w + x];
            }
        }
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.At(x, y) = Rgba{1, 1, 1, a[y * w + x]};
    return out;
}

// Gives each pixel the largest alpha found in a disc around it, which thickens the letters without
// softening them. The work grows with the square of the radius.
Canvas DilateAlpha(const Canvas& mask, int radius) {
    Canvas out(mask.Width(), mask.Height());
    int w = mask.Width(), h = mask.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float m = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    // The extra radius rounds out small discs. Radius 1 allows up to 2, so
                    // diagonal neighbours count; radius 2 allows up to 6, so (2, 1) with 5 counts
                    // and (2, 2) with 8 does not.
                    if (dx * dx + dy * dy > radius * radius + radius) continue;
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    m = std::max(m, mask.At(sx, sy).a);
                }
            out.At(x, y) = Rgba{1, 1, 1, m};
        }
    return out;
}

// Paints from back to front: glow, shadow, outline, fill. Each layer covers the one before, so the
// order of the blocks decides the look.
void FancyMask(Canvas& canvas, const Canvas& rawMask, float x, float y, const TextStyle& s) {
    // The margin must hold the widest effect. The default style gives max(1, 1, 3) = 3.
    int pad = std::max({s.outlineWidth + 1, s.glowRadius * 2 + 1, s.shadowOffset + 2});
    Canvas mask = PadMask(rawMask, pad);
    // Flooring rounds negative positions down as well, so the mask shifts evenly across the canvas
    // edge: -0.5 becomes -1, not 0.
    int ox = static_cast<int>(std::floor(x)) - pad, oy = static_cast<int>(std::floor(y)) - pad;
    if (s.glow.a > 0 && s.glowRadius > 0)
        AddGlow(canvas, mask, ox, oy, s.glowRadius, s.glow, s.glowStrength);
    // With an outline, the shadow is cast by the widened letters, so it shows beyond the outline
    // too.
    Canvas body = s.outlineWidth > 0 ? DilateAlpha(mask, s.outlineWidth) : mask;
    if (s.shadow.a > 0)
        for (int yy = 0; yy < body.Height(); ++yy)
            for (int xx = 0; xx < body.Width(); ++xx)
                canvas.Blend(ox + xx + s.shadowOffset, oy + yy + s.shadowOffset, s.shadow,
                             body.At(xx, yy).a);
    if (s.outlineWidth > 0)
        for (int yy = 0; yy < body.Height(); ++yy)
            for (int xx = 0; xx < body.Width(); ++xx)
                canvas.Blend(ox + xx, oy + yy, s.outline, body.At(xx, yy).a);
    // The fill: a vertical gradient over the letters' own height, optionally embossed.
    int top = mask.Height(), bottom = 0;
    // Finds the rows the letters really fill, ignoring faint edge pixels. If no pixel passes 0.3,
    // top stays at the mask height and the gradient below clamps to the top colour.
    for (int yy = 0; yy < mask.Height(); ++yy)
        for (int xx = 0; xx < mask.Width(); ++xx)
            if (mask.At(xx, yy).a > 0.3f) {
                top = std::min(top, yy);
                bottom = std::max(bottom, yy);
            }
    // At least 1, to avoid dividing by zero for letters one row high. Letters in rows 3 to 13 give
    // a span of 10, and row 8 lies at t = 0.5.
    float span = std::max(1, bottom - top);
    // The blurred copy supplies only the slopes for embossing; coverage still comes from the sharp
    // mask.
    Canvas soft = s.emboss ? BlurAlpha(mask, 1) : mask;
    for (int yy = 0; yy < mask.Height(); ++yy)
        for (int xx = 0; xx < mask.Width(); ++xx) {
            float a = mask.At(xx, yy).a;
            if (a <= 0) continue;
            float t = std::clamp((yy - top) / span, 0.0f, 1.0f);
            Rgba c = Mix(s.top, s.bottom, t);
            if (s.emboss) {
                auto at = [&](int px, int py) {
                    px = std::clamp(px, 0, mask.Width() - 1);
                    py = std::clamp(py, 0, mask.Height() - 1);
                    return soft.At(px, py).a;
                };
                float gx = at(xx + 1, yy) - at(xx - 1, yy), gy = at(xx, yy + 1) - at(xx, yy - 1);
                float light = std::clamp(1 - 0.9f * (gx * 0.6f + gy * 0.8f), 0.45f, 1.6f);
                c = Scale(c, light);
            }
            canvas.Blend(ox + xx, oy + yy, c, a);
        }
}

int FancyText(Canvas& canvas, const std::string& font, int size, float x, float y,
              const std::string& text, const TextStyle& style) {
    Canvas mask = TextMask(font, size, text);
    FancyMask(canvas, mask, x, y, style);
    // This is the mask's width, without the room taken by outline, glow or shadow.
    return mask.Width();
}

int FancyTextCentred(Canvas& canvas, const std::string& font, int size, float cx, float y,
                     const std::string& text, const TextStyle& style) {
    Canvas mask = TextMask(font, size, text);
    // Rounds before FancyMask floors the position. A width of 25 centred on 100 starts at 87.5 and
    // lands on 88.
    FancyMask(canvas, mask, std::round(cx - mask.Width() / 2.0f), y, style);
    return mask.Width();
}

void ShadowTextCentred(Canvas& canvas, const std::string& font, int size, float cx, float y,
                       const std::string& text, Rgba colour, Rgba shadow) {
    int w = TextWidth(font, size, text);
    float x = std::round(cx - w / 2.0f);
    // The shadow goes first so that the letters cover it where they overlap.
    DrawText(canvas, font, size, x + 1, y + 1, text, shadow);
    DrawText(canvas, font, size, x, y, text, colour);
}

// Positions off the canvas are ignored, so glows may run over its edge. Channels stop at 1. Alpha
// grows as well, which makes light visible on transparent pixels: amount 0.4 of an opaque colour
// lifts alpha from 0 to 0.4.
void AddLight(Canvas& canvas, int x, int y, Rgba colour, float amount) {
    if (!canvas.Inside(x, y) || amount <= 0) return;
    Rgba& d = canvas.At(x, y);
    d.r = std::min(1.0f, d.r + colour.r * amount);
    d.g = std::min(1.0f, d.g + colour.g * amount);
    d.b = std::min(1.0f, d.b + colour.b * amount);
    d.a = std::min(1.0f, d.a + amount * colour.a);
}

void AddGlow(Canvas& canvas, const Canvas& mask, float x, float y, int radius, Rgba colour,
             float strength) {
    // The blur needs room to spread, and the drawing position moves back by the same margin, so
    // (x, y) still means the corner of the unpadded mask.
    Canvas pad = PadMask(mask, radius * 2);
    Canvas blur = BlurAlpha(pad, radius);
    int ox = static_cast<int>(x) - radius * 2, oy = static_cast<int>(y) - radius * 2;
    for (int yy = 0; yy < blur.Height(); ++yy)
        for (int xx = 0; xx < blur.Width(); ++xx)
            AddLight(canvas, ox + xx, oy + yy, colour, blur.At(xx, yy).a * strength);
}

void RadialGlow(Canvas& canvas, float cx, float cy, float radius, Rgba colour, float strength) {
    int x0 = static_cast<int>(cx - radius), x1 = static_cast<int>(cx + radius) + 1;
    int y0 = static_cast<int>(cy - radius), y1 = static_cast<int>(cy + radius) + 1;
    for (int y = std::max(0, y0); y < std::min(canvas.Height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(canvas.Width(), x1); ++x) {
            // Distance from the pixel's centre as a share of the radius, which must be above zero.
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            if (d >= 1) continue;
            // The light falls off with the square, reaching zero at the rim without a visible
            // edge. Halfway out a quarter is left.
            float k = (1 - d) * (1 - d);
            AddLight(canvas, x, y, colour, k * strength);
        }
}

void LiftDarks(Canvas& canvas) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            Rgba& p = canvas.At(x, y);
            // Transparent pixels become opaque too, so this suits finished pictures and not
            // sprites with holes.
            p.a = 1;
            // Five-bit red and blue drop values below 8 and six-bit green drops values below 4,
            // which would leave pure black. All three must be that dark: (7, 3, 7) is lifted,
            // while (0, 6, 0) stays.
            if (p.r < 8 / 255.0f && p.g < 4 / 255.0f && p.b < 8 / 255.0f) p = Rgb(10, 8, 10);
        }
}

void Vignette(Canvas& canvas, float strength) {
    float cx = canvas.Width() / 2.0f, cy = canvas.Height() / 2.0f;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            float dx = (x - cx) / cx, dy = (y - cy) / cy;
            // Halving the sum gives 1 in the corners and 0.5 at the middle of each side. With
            // strength 0.4 the corners are scaled by 0.6 and the side middles by 0.8.
            float d = std::min(1.0f, (dx * dx + dy * dy) / 2);
            Rgba& p = canvas.At(x, y);
            p = Scale(p, 1 - strength * d);
        }
}

// The edges must differ, since their distance is a divisor. With e0 above e1 the step falls as x
// grows.
float SmoothStep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Measures the distance to a box shrunk by r and then subtracts r, which rounds the corners. For a
// box from 0 to 10 with r = 2, the point (12, 5) gives 4 - 2 = 2 and the centre gives -3 - 2 = -5.
// The radius should not exceed half the shorter side.
float SdRoundBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// An approximation that is exact only for circles, though its zero line is always the true rim.
// With radii 20 and 10, a bevel of 5 spans 10 pixels along the long axis and 5 along the short
// one.
float SdEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
}

// Takes the distance to the nearest edge and gets the sign from counting crossings, so the points
// may run in either direction. An empty list gives a huge positive distance, which means outside.
float SdPolygon(float x, float y, const std::vector<Canvas::Point>& p) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        float ex = p[j].x - p[i].x, ey = p[j].y - p[i].y;
        float wx = x - p[i].x, wy = y - p[i].y;
        float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
        // Comparing with > on both ends counts a corner shared by two edges consistently. It also
        // means the two heights differ, so the division cannot be by zero.
        if ((p[i].y > y) != (p[j].y > y) &&
            x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

// Mixes broad blotches with a speckle hashed from whole picture pixels, so all samples within one
// pixel share the same speckle. `grain` scales both parts.
Material Stone(Rgba base, uint32_t seed, float grain) {
    Material m;
    m.albedo = [base, seed, grain](float x, float y) {
        float n = Fbm(x * 0.035f, y * 0.035f, seed, 4);
        float fine = Hash01(static_cast<int>(x), static_cast<int>(y), seed + 7) - 0.5f;
        float k = 1 + (n - 0.5f) * 2 * grain * 2 + fine * grain * 0.35f;
        return Scale(base, k);
    };
    m.specular = 0.06f;
    m.shininess = 8;
    m.bump = 1.2f;
    m.bumpScale = 0.12f;
    return m;
}

Material Marble(Rgba base, Rgba vein, uint32_t seed) {
    Material m;
    m.albedo = [base, vein, seed](float x, float y) {
        float n = Fbm(x * 0.02f, y * 0.02f, seed, 5);
        // The veins lie where the sine crosses zero, and the noise inside it bends them. The tenth
        // power keeps them thin: v = 0.1 leaves about 0.35 and v = 0.5 about 0.001.
        float v = std::abs(std::sin((x * 0.03f + y * 0.012f + n * 6) * 1.7f));
        float veins = std::pow(1 - v, 10.0f);
        Rgba c = Scale(base, 0.93f + 0.1f * Fbm(x * 0.06f, y * 0.06f, seed + 3, 3));
        return Mix(c, vein, veins * 0.55f);
    };
    m.specular = 0.25f;
    m.shininess = 30;
    m.bump = 0.3f;
    return m;
}

Material Metal(Rgba base, uint32_t seed, float shine) {
    Material m;
    m.albedo = [base, seed](float x, float y) {
        float n = Fbm(x * 0.05f, y * 0.05f, seed, 4);
        // The noise runs 15 times faster across than down, which draws it out into vertical brush
        // streaks.
        float brush = ValueNoise(x * 0.6f, y * 0.04f, seed + 5);
        return Scale(base, 0.85f + 0.22f * n + 0.08f * brush);
    };
    m.specular = shine;
    m.shininess = 22;
    m.bump = 0.4f;
    m.bumpScale = 0.25f;
    return m;
}

Material Plain(Rgba colour, float specular) {
    Material m;
    m.albedo = [colour](float, float) { return colour; };
    m.specular = specular;
    return m;
}

Material Glass(Rgba deep, Rgba shallow, uint32_t seed) {
    Material m;
    m.albedo = [deep, shallow, seed](float x, float y) {
        float n = Fbm(x * 0.015f, y * 0.02f, seed, 4);
        // Noise below 0.25 leaves the deep colour pure, and the final factor limits the shallow
        // colour to 60 percent.
        return Mix(deep, shallow, std::clamp(n * 1.4f - 0.35f, 0.0f, 1.0f) * 0.6f);
    };
    m.specular = 0.5f;
    m.shininess = 50;
    return m;
}

Material Glowing(std::function<Rgba(float, float)> colour) {
    Material m;
    m.albedo = std::move(colour);
    // Render then skips both shading and highlight for this material, so the colour function's
    // result appears as it is.
    m.emissive = 1;
    m.specular = 0;
    return m;
}

// The field starts flat and unpainted, and samples that stay at -1 come out transparent. The
// vectors are sized from w_ and h_, so those members must remain declared before them.
Relief::Relief(int width, int height, int supersample)
    : width_(width), height_(height), ss_(supersample), w_(width * supersample),
      h_(height * supersample), height_field_(static_cast<size_t>(w_) * h_, 0),
      material_(static_cast<size_t>(w_) * h_, -1) {}

// Shapes take effect in call order: a later one replaces the height below it unless `lift.add` is
// set. The bounding box limits the samples tested, so a box that is too small cuts the shape off.
void Relief::Shape(const std::function<float(float, float)>& sdf, float bx0, float by0, float bx1,
                   float by1, const Lift& lift) {
    const float bevel = lift.bevel, h0 = lift.h0, h1 = lift.h1;
    const int material = lift.material;
    const bool add = lift.add;
    int x0 = std::max(0, static_cast<int>(std::floor(bx0 * ss_)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(by0 * ss_)) - 1);
    int x1 = std::min(w_, static_cast<int>(std::ceil(bx1 * ss_)) + 1);
    int y1 = std::min(h_, static_cast<int>(std::ceil(by1 * ss_)) + 1);
    float inv = 1.0f / ss_;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // The sample's centre in picture pixels; at a supersample of 2, the first one lies at
            // 0.25.
            float px = (x + 0.5f) * inv, py = (y + 0.5f) * inv;
            float d = sdf(px, py);
            if (d > 0) continue;
            // Runs from 0 at the edge to 1 at `bevel` pixels in. With a bevel of 4, one pixel
            // inside gives 0.25, which Round turns into 0.66 and Smooth into 0.16. A bevel of zero
            // puts the whole shape at h1.
            float t = bevel > 0 ? std::clamp(-d / bevel, 0.0f, 1.0f) : 1;
            switch (lift.profile) {
            case Profile::Chamfer:
                break;
            case Profile::Round:
                t = std::sqrt(1 - (1 - t) * (1 - t));
                break;
            case Profile::Smooth:
                t = t * t * (3 - 2 * t);
                break;
            }
            float h = h0 + (h1 - h0) * t;
            size_t i = static_cast<size_t>(y) * w_ + x;
            height_field_[i] = add ? height_field_[i] + h : h;
            if (material >= 0) material_[i] = material;
        }
}

void Relief::Box(float x0, float y0, float x1, float y1, float radius, const Lift& lift) {
    Shape([=](float x, float y) { return SdRoundBox(x, y, x0, y0, x1, y1, radius); }, x0, y0, x1,
          y1, lift);
}

void Relief::Ellipse(float cx, float cy, float rx, float ry, const Lift& lift) {
    Shape([=](float x, float y) { return SdEllipse(x, y, cx, cy, rx, ry); }, cx - rx, cy - ry,
          cx + rx, cy + ry, lift);
}

void Relief::Polygon(const std::vector<Canvas::Point>& pts, const Lift& lift) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // The points can be held by reference because Shape has finished with the function when it
    // returns.
    Shape([&pts](float x, float y) { return SdPolygon(x, y, pts); }, x0, y0, x1, y1, lift);
}

void Relief::Mask(const Canvas& mask, float x, float y, float depth, int material) {
    // Sample the mask bilinearly at the field's resolution, softened for a rounded edge.
    Canvas soft = BlurAlpha(PadMask(mask, 3), 1);
    float inv = 1.0f / ss_;
    // The 3 takes back the padding. Three blur passes of radius 1 reach exactly that far, so the
    // soft edge fits.
    int x0 = std::max(0, static_cast<int>((x - 3) * ss_));
    int y0 = std::max(0, static_cast<int>((y - 3) * ss_));
    int x1 = std::min(w_, static_cast<int>((x + soft.Width() - 3) * ss_));
    int y1 = std::min(h_, static_cast<int>((y + soft.Height() - 3) * ss_));
    auto sample = [](const Canvas& c, float sx, float sy) {
        int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
        float fx = sx - ix, fy = sy - iy;
        // Reads beyond the mask count as empty, since blending also touches the next pixel right
        // and below.
        auto at = [&](int px, int py) { return c.Inside(px, py) ? c.At(px, py).a : 0.0f; };
        return (at(ix, iy) * (1 - fx) + at(ix + 1, iy) * fx) * (1 - fy) +
               (at(ix, iy + 1) * (1 - fx) + at(ix + 1, iy + 1) * fx) * fy;
    };
    Canvas sharp = PadMask(mask, 3);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            // Converts the sample to mask coordinates, where whole numbers are pixel centres. With
            // a supersample of 2 and x = 10, sample 20 maps to 10.25 - 10 + 3 - 0.5 = 2.75, just
            // before the first real mask pixel at 3.
            float sx = (px + 0.5f) * inv - x + 3 - 0.5f, sy = (py + 0.5f) * inv - y + 3 - 0.5f;
            float a = sample(soft, sx, sy);
            size_t i = static_cast<size_t>(py) * w_ + px;
            height_field_[i] += depth * a;
            // The unblurred mask decides the paint, so its border follows the letters and not the
            // softened slope.
            if (material >= 0 && sample(sharp, sx, sy) > 0.5f) material_[i] = material;
        }
}

void Relief::Paint(const std::function<bool(float, float)>& inside, float bx0, float by0, float bx1,
                   float by1, int material) {
    int x0 = std::max(0, static_cast<int>(bx0 * ss_)),
        y0 = std::max(0, static_cast<int>(by0 * ss_));
    int x1 = std::min(w_, static_cast<int>(std::ceil(bx1 * ss_)));
    int y1 = std::min(h_, static_cast<int>(std::ceil(by1 * ss_)));
    float inv = 1.0f / ss_;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (inside((x + 0.5f) * inv, (y + 0.5f) * inv))
                material_[static_cast<size_t>(y) * w_ + x] = material;
}

// First adds surface noise to the heights, then lights every painted sample and averages the
// samples of each pixel. `mats` must have an entry for every material index painted.
Canvas Relief::Render(const std::vector<Material>& mats, float lightStrength) const {
    // Light from the top-left, a little above the surface.
    const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
    // The viewer looks straight down, so the highlight direction is the light plus (0, 0, 1); hn
    // brings it to unit length.
    const float hx = lx, hy = ly, hz = lz + 1;
    const float hn = std::sqrt(hx * hx + hy * hy + hz * hz);
    float inv = 1.0f / ss_;
    // The noise goes into a copy, so rendering leaves the field as it was and can be repeated.
    std::vector<float> bumped(height_field_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            size_t i = static_cast<size_t>(y) * w_ + x;
            int m = material_[i];
            if (m < 0 || mats[m].bump == 0) continue;
            float px = (x + 0.5f) * inv, py = (y + 0.5f) * inv;
            bumped[i] += mats[m].bump * Fbm(px * mats[m].bumpScale, py * mats[m].bumpScale,
                                            static_cast<uint32_t>(m * 31 + 5), 3);
        }
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < ss_; ++sy)
                for (int sx = 0; sx < ss_; ++sx) {
                    int fx = x * ss_ + sx, fy = y * ss_ + sy;
                    size_t i = static_cast<size_t>(fy) * w_ + fx;
                    int m = material_[i];
                    if (m < 0) continue;
                    auto hAt = [&](int qx, int qy) {
                        // At the border the missing neighbour is replaced by the sample itself.
                        qx = std::clamp(qx, 0, w_ - 1);
                        qy = std::clamp(qy, 0, h_ - 1);
                        return bumped[static_cast<size_t>(qy) * w_ + qx];
                    };
                    // Slopes per picture pixel.
                    float dx = (hAt(fx + 1, fy) - hAt(fx - 1, fy)) * ss_ / 2;
                    // The neighbours are two samples apart, and ss_ turns the step into picture
                    // pixels. At a supersample of 2, a difference of 1 is a slope of 1, whatever
                    // fineness the field has.
                    float dy = (hAt(fx, fy + 1) - hAt(fx, fy - 1)) * ss_ / 2;
                    float nx = -dx, ny = -dy, nz = 1;
                    float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
                    nx /= nl, ny /= nl, nz /= nl;
                    const Material& mat = mats[m];
                    float px = (fx + 0.5f) * inv, py = (fy + 0.5f) * inv;
                    Rgba c = mat.albedo(px, py);
                    // Dividing by lz makes a flat surface exactly 1, so it keeps its material
                    // colour; slopes facing the light get brighter and those turned away sink to
                    // 0.35.
                    float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz) / lz;
                    float light = 0.35f + 0.65f * diffuse;
                    // Scales only the departure from flat light. At strength 0.5 a light of 0.35
                    // becomes 0.675, and at 0 the slopes are not shaded.
                    light = 1 + (light - 1) * lightStrength;
                    float spec = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hn),
                                          mat.shininess) *
                                 mat.specular;
                    float k = mat.emissive + (1 - mat.emissive) * light;
                    float s = spec * (1 - mat.emissive);
                    // Clipping each sample before averaging stops one strong highlight from
                    // washing out the whole pixel.
                    r += std::min(1.0f, c.r * k + s);
                    g += std::min(1.0f, c.g * k + s);
                    b += std::min(1.0f, c.b * k + s * 0.95f);
                    a += 1;
                }
            if (a > 0) {
                // Colour is averaged over painted samples but alpha over all of them. With 3 of 4
                // painted, alpha is 0.75 and the edge colour is not darkened by the empty sample.
                float n = static_cast<float>(ss_ * ss_);
                out.At(x, y) = Rgba{r / a, g / a, b / a, a / n};
            }
        }
    return out;
}

void ShadeAll(Canvas& canvas, const std::function<Rgba(float, float)>& fn) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            Rgba c = fn(x + 0.5f, y + 0.5f);
            // Any alpha returned by the function is discarded.
            c.a = 1;
            canvas.At(x, y) = c;
        }
}

} // namespace forge::screens

namespace forge::screens {
void Matte(Canvas& canvas, Rgba background, float threshold) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            Rgba& p = canvas.At(x, y);
            if (p.a < threshold) {
                p = Transparent;
                continue;
            }
            // Uses the old alpha as the mixing share before it is set to 1. At coverage 0.75 the
            // pixel keeps three quarters of its colour and takes a quarter from the background.
            Rgba m = Mix(background, p, p.a);
            p = Rgba{m.r, m.g, m.b, 1};
        }
}
} // namespace forge::screens

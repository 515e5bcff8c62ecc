/*
 * Turns pictures loaded from disk into finished film frames. LoadPicture yields a Canvas, which is
 * either drawn as a sprite or packed into a Backdrop for the camera. The drawing functions change
 * one frame in place, so the order of calls is the order of layers: View overwrites every pixel
 * and has to come before sprites, light and fades, and FrameBytes packs the result at the end.
 * Motes and Stars keep no state between frames; their positions follow from the seed and the time
 * alone, so frames can be drawn in any order.
 */
#include "stage.h"

#include "core/image_files.h"
#include "screens/style.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace forge::films {

namespace {

// Bilinear sample with straight alpha; outside the picture is transparent.
Rgba Sample(const Canvas& c, float x, float y) {
    // Pixel centres lie at half coordinates. An x of 2.5 becomes 2.0, which gives x0 = 2 and fx =
    // 0, so pixel 2 alone is read.
    x -= 0.5f;
    y -= 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    Rgba out{0, 0, 0, 0};
    float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    int xs[4] = {x0, x0 + 1, x0, x0 + 1}, ys[4] = {y0, y0, y0 + 1, y0 + 1};
    for (int i = 0; i < 4; ++i) {
        // A neighbour outside the picture adds neither colour nor alpha, which gives sprites a
        // soft edge instead of a dark one.
        if (!c.Inside(xs[i], ys[i]) || weights[i] == 0) continue;
        const Rgba& p = c.At(xs[i], ys[i]);
        float w = weights[i] * p.a;
        out.r += p.r * w;
        out.g += p.g * w;
        out.b += p.b * w;
        out.a += w;
    }
    // The sums are weighted by alpha, so dividing by the total alpha restores straight colour.
    // Zero alpha is skipped to avoid dividing by zero.
    if (out.a > 0) {
        out.r /= out.a;
        out.g /= out.a;
        out.b /= out.a;
    }
    return out;
}

// Scrambles n into a repeatable value from 0 up to but not including 1. Only the low 24 bits are
// kept, as many as a float holds exactly.
float Hash(uint32_t n) {
    n = (n ^ 61) ^ (n >> 16);
    n *= 9;
    n ^= n >> 4;
    n *= 0x27d4eb2d;
    n ^= n >> 15;
    return (n & 0xFFFFFF) / 16777216.0f;
}

[[noreturn]] void Fail(const std::string& text) {
    std::fprintf(stderr, "zelkfilms: %s\n", text.c_str());
    std::exit(1);
}

} // namespace

Canvas LoadPicture(const std::filesystem::path& file, bool colourKeyed) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) Fail("cannot read " + file.string() + ": " + IMG_GetError());
    // One fixed layout, whatever the file held, lets the loop below read red, green and blue as
    // three consecutive bytes.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) Fail("cannot convert " + file.string());
    Canvas c(rgb->w, rgb->h);
    for (int y = 0; y < rgb->h; ++y) {
        // Rows are stepped by pitch, not by width * 3, because SDL may pad the end of each row.
        const auto* row =
            static_cast<const uint8_t*>(rgb->pixels) + static_cast<ptrdiff_t>(y) * rgb->pitch;
        for (int x = 0; x < rgb->w; ++x) {
            const uint8_t* p = row + static_cast<ptrdiff_t>(x) * 3;
            // Only exact black is keyed; a pixel of 1, 0, 0 stays opaque.
            bool key = colourKeyed && p[0] == 0 && p[1] == 0 && p[2] == 0;
            c.At(x, y) = key ? Transparent : Rgb(p[0], p[1], p[2]);
        }
    }
    SDL_FreeSurface(rgb);
    return c;
}

Canvas StripFrame(const Canvas& strip, int frameWidth, int n) {
    return strip.Crop(n * frameWidth, 0, frameWidth, strip.Height());
}

// Packs the colours without row padding, which At and View rely on. Values are clamped before the
// cast, then rounded by the added half: 0.5 becomes 128. Alpha is dropped.
Backdrop::Backdrop(const Canvas& picture)
    : width_(picture.Width()), height_(picture.Height()),
      rgb_(static_cast<size_t>(picture.Width()) * picture.Height() * 3) {
    uint8_t* out = rgb_.data();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Rgba& p = picture.At(x, y);
            *out++ = static_cast<uint8_t>(std::clamp(p.r, 0.0f, 1.0f) * 255 + 0.5f);
            *out++ = static_cast<uint8_t>(std::clamp(p.g, 0.0f, 1.0f) * 255 + 0.5f);
            *out++ = static_cast<uint8_t>(std::clamp(p.b, 0.0f, 1.0f) * 255 + 0.5f);
        }
}

// Uses the same rounding as Backdrop. A caller that passes the same vector for each frame reuses
// its memory, since resize to an equal size allocates nothing.
void FrameBytes(const Canvas& frame, std::vector<uint8_t>& rgb) {
    rgb.resize(static_cast<size_t>(frame.Width()) * frame.Height() * 3);
    uint8_t* out = rgb.data();
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            const Rgba& p = frame.At(x, y);
            *out++ = static_cast<uint8_t>(std::clamp(p.r, 0.0f, 1.0f) * 255 + 0.5f);
            *out++ = static_cast<uint8_t>(std::clamp(p.g, 0.0f, 1.0f) * 255 + 0.5f);
            *out++ = static_cast<uint8_t>(std::clamp(p.b, 0.0f, 1.0f) * 255 + 0.5f);
        }
}

// Works backwards, finding the picture point behind each frame pixel, so no holes appear when
// zooming or turning. Dividing by zoom sets the step: at zoom 2 one frame pixel moves half a
// picture pixel. Zoom must not be zero.
void View(Canvas& frame, const Backdrop& picture, float cx, float cy, float zoom, float angle) {
    // A plain bilinear sample, black outside the picture.
    const float ca = std::cos(angle) / zoom, sa = std::sin(angle) / zoom;
    const float hw = frame.Width() / 2.0f, hh = frame.Height() / 2.0f;
    const int pw = picture.Width(), ph = picture.Height();
    constexpr float kByte = 1 / 255.0f;
    for (int y = 0; y < frame.Height(); ++y) {
        float dy = y + 0.5f - hh;
        for (int x = 0; x < frame.Width(); ++x) {
            float dx = x + 0.5f - hw;
            float u = cx + dx * ca - dy * sa - 0.5f, v = cy + dx * sa + dy * ca - 0.5f;
            int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            // All four neighbours must exist, because they are read below without further checks.
            // In a picture 1000 wide, x0 = 998 is the last column accepted.
            if (x0 < 0 || y0 < 0 || x0 + 1 >= pw || y0 + 1 >= ph) {
                frame.At(x, y) = Rgba{0, 0, 0, 1};
                continue;
            }
            float fx = u - x0, fy = v - y0;
            const uint8_t *a = picture.At(x0, y0), *b = a + 3;
            const uint8_t *c = picture.At(x0, y0 + 1), *d = c + 3;
            // Folding 1/255 into the weights brings bytes to the 0..1 range without a separate
            // division for each channel.
            float wa = (1 - fx) * (1 - fy) * kByte, wb = fx * (1 - fy) * kByte;
            float wc = (1 - fx) * fy * kByte, wd = fx * fy * kByte;
            frame.At(x, y) = Rgba{a[0] * wa + b[0] * wb + c[0] * wc + d[0] * wd,
                                  a[1] * wa + b[1] * wb + c[1] * wc + d[1] * wd,
                                  a[2] * wa + b[2] * wb + c[2] * wc + d[2] * wd, 1};
        }
    }
}

namespace {

// Shared by DrawSprite and DrawSilhouette, which differ only in how `colour` turns a sample into
// the pixel to blend. The loop covers just the part of the scaled sprite inside the frame, so a
// sprite may lie partly or wholly outside it.
template <typename Colour>
void SpriteOver(Canvas& frame, const Canvas& sprite, float cx, float cy, float scale, float opacity,
                Colour colour) {
    if (scale <= 0 || opacity <= 0) return;
    float w = sprite.Width() * scale, h = sprite.Height() * scale;
    int x0 = std::max(0, static_cast<int>(std::floor(cx - w / 2)));
    int y0 = std::max(0, static_cast<int>(std::floor(cy - h / 2)));
    int x1 = std::min(frame.Width(), static_cast<int>(std::ceil(cx + w / 2)));
    int y1 = std::min(frame.Height(), static_cast<int>(std::ceil(cy + h / 2)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Maps the frame pixel's centre back into the sprite. With a sprite 100 wide, scale 2
            // and cx 320, the left edge is at 220, and x = 220 samples at 0.25.
            Rgba s = Sample(sprite, (x + 0.5f - (cx - w / 2)) / scale,
                            (y + 0.5f - (cy - h / 2)) / scale);
            if (s.a <= 0) continue;
            frame.Blend(x, y, colour(s), std::min(1.0f, opacity));
        }
}

} // namespace

void DrawSprite(Canvas& frame, const Canvas& sprite, float cx, float cy, float scale,
                float opacity) {
    SpriteOver(frame, sprite, cx, cy, scale, opacity, [](Rgba s) { return s; });
}

void DrawSilhouette(Canvas& frame, const Canvas& sprite, float cx, float cy, float scale,
                    Rgba colour, float opacity) {
    // The sprite supplies only its alpha, multiplied by the colour's own alpha, so soft edges
    // survive.
    SpriteOver(frame, sprite, cx, cy, scale, opacity,
               [&](Rgba s) { return WithAlpha(colour, s.a * colour.a); });
}

// The falloff is squared: halfway to the radius a quarter of the strength remains. Each channel
// stops at 1, while the frame's alpha and the colour's alpha play no part.
void Glow(Canvas& frame, float cx, float cy, float radius, Rgba colour, float strength) {
    if (radius <= 0 || strength <= 0) return;
    int x0 = std::max(0, static_cast<int>(cx - radius)),
        x1 = std::min(frame.Width(), static_cast<int>(cx + radius) + 1);
    int y0 = std::max(0, static_cast<int>(cy - radius)),
        y1 = std::min(frame.Height(), static_cast<int>(cy + radius) + 1);
    const float inv = 1 / (radius * radius);
    for (int y = y0; y < y1; ++y) {
        float dy = y + 0.5f - cy;
        for (int x = x0; x < x1; ++x) {
            float dx = x + 0.5f - cx;
            float d2 = (dx * dx + dy * dy) * inv;
            // Tested on the squared distance, so pixels in the corners of the box skip the square
            // root.
            if (d2 >= 1) continue;
            float d = std::sqrt(d2);
            float k = (1 - d) * (1 - d) * strength;
            Rgba& p = frame.At(x, y);
            p.r = std::min(1.0f, p.r + colour.r * k);
            p.g = std::min(1.0f, p.g + colour.g * k);
            p.b = std::min(1.0f, p.b + colour.b * k);
        }
    }
}

void Darken(Canvas& frame, float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    if (k == 1) return;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            Rgba& p = frame.At(x, y);
            p.r *= k;
            p.g *= k;
            p.b *= k;
        }
}

void Wash(Canvas& frame, Rgba colour, float amount) {
    if (amount <= 0) return;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            Rgba& p = frame.At(x, y);
            // The frame's alpha is kept aside and put back, so the wash changes colour only.
            float a = p.a;
            p = Mix(p, colour, std::min(1.0f, amount));
            p.a = a;
        }
}

void Desaturate(Canvas& frame, float amount) {
    if (amount <= 0) return;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            Rgba& p = frame.At(x, y);
            // The weights add up to 1, so a pixel that is already grey keeps its brightness.
            float grey = p.r * 0.3f + p.g * 0.55f + p.b * 0.15f;
            p.r += (grey - p.r) * amount;
            p.g += (grey - p.g) * amount;
            p.b += (grey - p.b) * amount;
        }
}

void Vignette(Canvas& frame, float strength) {
    // How far each pixel of a film frame lies in the corners, worked out once.
    static const std::vector<float> corner = [] {
        std::vector<float> v(static_cast<size_t>(kWidth) * kHeight);
        const float hw = kWidth / 2.0f, hh = kHeight / 2.0f;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Distances run from -1 to 1 on both axes. The corner gives (2 - 0.35) / 1.4,
                // clamped to 1; the middle of a side gives about 0.46; anything whose squared
                // distance is below 0.35 is left untouched.
                float dx = (x - hw) / hw, dy = (y - hh) / hh;
                v[static_cast<size_t>(y) * kWidth + x] =
                    std::clamp((dx * dx + dy * dy - 0.35f) / 1.4f, 0.0f, 1.0f);
            }
        return v;
    }();
    // The table fits only the film's frame size, so a canvas of another size is left unchanged.
    if (frame.Width() != kWidth || frame.Height() != kHeight) return;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float k = 1 - strength * corner[static_cast<size_t>(y) * kWidth + x];
            Rgba& p = frame.At(x, y);
            p.r *= k;
            p.g *= k;
            p.b *= k;
        }
}

void Motes(Canvas& frame, float t, const MoteDrift& motes) {
    const int count = motes.count;
    const float speed = motes.speed, size = motes.size, x0 = motes.x0, x1 = motes.x1;
    const Rgba colour = motes.colour;
    const uint32_t seed = motes.seed;
    // The path is 40 pixels taller than the frame, 20 beyond each end, so motes wrap out of sight
    // as long as their glow radius stays within 20.
    const float h = frame.Height() + 40.0f;
    for (int i = 0; i < count; ++i) {
        // Each mote takes three hash values of its own: starting height, speed and horizontal
        // place. They also vary its size, sway and flicker.
        float r1 = Hash(seed + i * 7u), r2 = Hash(seed + i * 7u + 1), r3 = Hash(seed + i * 7u + 2);
        float v = speed * (0.5f + r2);
        // With a 480-high frame h is 520. For r1 = 0.5, v = 30 and t = 10 the sum 560 wraps to 40,
        // and a rising mote is drawn at 500 - 40 = 460.
        float y = std::fmod(r1 * h + t * v, h);
        // fmod keeps the sign of its first argument, so a negative result is lifted back into the
        // range.
        if (y < 0) y += h;
        y = speed > 0 ? frame.Height() + 20 - y : y - 20;
        // The sway reaches 12 pixels either way, so a mote can stray that far past x0 or x1.
        float x = x0 + r3 * (x1 - x0) + std::sin(t * (0.7f + r2) + i) * 12;
        float flicker = 0.6f + 0.4f * std::sin(t * (3 + r1 * 4) + i * 1.7f);
        Glow(frame, x, y, size * (0.6f + r2), colour, flicker);
    }
}

void Stars(Canvas& frame, float t, float brightness, uint32_t seed) {
    if (brightness <= 0) return;
    for (int i = 0; i < 160; ++i) {
        float x = Hash(seed + i * 3u) * frame.Width(), y = Hash(seed + i * 3u + 1) * frame.Height();
        // Brightness swings between 0 and 1 at each star's own rate, and adding i keeps the stars
        // out of step.
        float tw = 0.5f + 0.5f * std::sin(t * (1 + Hash(seed + i * 3u + 2) * 3) + i);
        Glow(frame, x, y, 2.5f, Rgb(200, 210, 255), brightness * tw);
    }
}

Canvas CaptionPicture(const std::string& text, int size, Rgba colour) {
    const std::string& font = screens::SerifFont();
    int w = screens::TextWidth(font, size, text);
    Canvas c(w + 80, size * 2 + 16);
    // A soft dark band that keeps the text readable over any picture.
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            float dx = std::abs(x - c.Width() / 2.0f) / (c.Width() / 2.0f);
            float dy = std::abs(y - c.Height() / 2.0f) / (c.Height() / 2.0f);
            // The band is flat at 0.55 in the middle and fades to nothing at the borders, so the
            // caption shows no hard edge when drawn as a sprite.
            float a = 0.55f * (1 - screens::SmoothStep(0.6f, 1.0f, dx)) *
                      (1 - screens::SmoothStep(0.3f, 1.0f, dy));
            c.At(x, y) = Rgba{0.02f, 0.02f, 0.04f, a};
        }
    screens::ShadowTextCentred(c, font, size, c.Width() / 2.0f, (c.Height() - size * 1.3f) / 2,
                               text, colour);
    return c;
}

Canvas TitlePicture(const std::string& text, int size, Rgba top, Rgba bottom, Rgba glow,
                    TitleFace face) {
    const std::string& font =
        face == TitleFace::Blackletter ? screens::TitleFont() : screens::SerifBoldFont();
    int w = screens::TextWidth(font, size, text);
    // The extra width leaves half of `size` on each side for the glow, outline and shadow.
    Canvas c(w + size, size * 2);
    screens::TextStyle style;
    style.top = top;
    style.bottom = bottom;
    style.outline = Rgb(30, 18, 10);
    // Effects scale with the text: size 60 gives an outline of 2 and a glow radius of 10. The
    // minimum of 1 keeps the outline when the integer division gives 0.
    style.outlineWidth = std::max(1, size / 30);
    style.glow = glow;
    style.glowRadius = size / 6;
    style.glowStrength = 1.2f;
    style.shadowOffset = std::max(1, size / 25);
    style.emboss = true;
    screens::FancyTextCentred(c, font, size, c.Width() / 2.0f, size * 0.3f, text, style);
    return c;
}

float Ramp(float t, float a, float b) {
    return screens::SmoothStep(a, b, t);
}

// Multiplies a rise by a fall, so the times should be in ascending order. With 1, 2, 5, 6 the
// value is 1 at t = 3 and 0 before 1 or after 6; if c comes before b, the peak may stay below 1.
float Envelope(float t, float a, float b, float c, float d) {
    return Ramp(t, a, b) * (1 - Ramp(t, c, d));
}

} // namespace forge::films

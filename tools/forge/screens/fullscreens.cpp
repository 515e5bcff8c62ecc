// The full-screen pictures of "interface.pck": the loading screen and its bar, the briefing
// frame and its title letters, victory, defeat and the final victory, and the credits.
#include "core/text.h"
#include "pieces.h"
#include "screens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace forge::screens {

void ElementScreenPictures(Forge& forge, int part);

namespace {

// Colours of a painted sky and land.
struct Scene {
    Rgba skyTop, skyHorizon, sun, cloud, farHills, nearHills, ground;
    float sunX, sunY, sunRadius;
    uint32_t seed;
};

// A height line across the picture: value noise ridges.
float Ridge(float x, float base, float amp, float scale, uint32_t seed) {
    float n = Fbm(x * scale, 0.5f, seed, 5);
    float sharp = 1 - std::abs(ValueNoise(x * scale * 2.3f, 3.5f, seed + 9) * 2 - 1);
    return base - amp * (n * 0.8f + sharp * 0.35f);
}

// Paints sky, sun, clouds and three layers of hills.
Canvas Landscape(int w, int h, const Scene& s) {
    Canvas c(w, h);
    ShadeAll(c, [&](float x, float y) {
        float t = std::clamp(y / (h * 0.72f), 0.0f, 1.0f);
        Rgba sky = Mix(s.skyTop, s.skyHorizon, std::pow(t, 1.3f));
        float d = std::hypot(x - s.sunX, (y - s.sunY) * 1.1f);
        float halo = std::exp(-d / (s.sunRadius * 3.2f));
        sky = Mix(sky, s.sun, std::clamp(halo * 0.85f, 0.0f, 1.0f));
        if (d < s.sunRadius)
            sky = Mix(sky, Rgb(255, 252, 235), SmoothStep(s.sunRadius, s.sunRadius - 3, d));
        // Streaks of cloud lit by the sun.
        float cl = Fbm(x * 0.006f, y * 0.022f, s.seed + 3, 5);
        float band = SmoothStep(0.52f, 0.75f, cl) * (1 - t * 0.6f);
        Rgba cloud = Mix(s.cloud, s.sun, halo * 0.7f);
        sky = Mix(sky, cloud, band * 0.75f);
        return sky;
    });
    // Hill layers from far to near.
    struct Layer {
        float base, amp, scale;
        Rgba colour;
        float haze;
    } layers[] = {{h * 0.66f, h * 0.22f, 0.006f, s.farHills, 0.5f},
                  {h * 0.8f, h * 0.16f, 0.009f, s.nearHills, 0.25f},
                  {h * 0.93f, h * 0.1f, 0.013f, s.ground, 0.0f}};
    for (int li = 0; li < 3; ++li) {
        const Layer& L = layers[li];
        for (int x = 0; x < w; ++x) {
            float top = Ridge(static_cast<float>(x), L.base, L.amp, L.scale, s.seed + 20 + li * 7);
            for (int y = std::max(0, static_cast<int>(top) - 1); y < h; ++y) {
                float cov = std::clamp(y + 1 - top, 0.0f, 1.0f);
                float n = Fbm(x * 0.03f, y * 0.03f, s.seed + 40 + li, 4);
                Rgba col = Scale(L.colour, 0.8f + 0.4f * n - 0.25f * (y - top) / h);
                col = Mix(col, s.skyHorizon, L.haze * (1 - (y - top) / (h * 0.3f)) * 0.6f);
                // The sun's rim light on the ridge.
                float rim = std::exp(-(y - top) / 3.0f) * 0.5f *
                            std::exp(-std::abs(x - s.sunX) / (w * 0.35f));
                col = Mix(col, s.sun, std::clamp(rim, 0.0f, 1.0f));
                c.Blend(x, y, col, cov);
            }
        }
    }
    return c;
}

// A fortress silhouette standing on (cx, baseY): towers with pointed roofs and banners.
void Citadel(Canvas& c, float cx, float baseY, float scale, Rgba body, Rgba roof, Rgba window,
             bool broken) {
    struct Tower {
        float dx, width, height;
    } towers[] = {{-70, 26, 120}, {-38, 30, 160}, {0, 40, 210}, {38, 30, 150}, {70, 26, 110}};
    // The curtain wall.
    c.FillRect(cx - 80 * scale, baseY - 70 * scale, cx + 80 * scale, baseY, body);
    for (int i = 0; i < 12; ++i) {
        float x = cx - 80 * scale + i * 14 * scale;
        c.FillRect(x, baseY - 78 * scale, x + 8 * scale, baseY - 69 * scale, body);
    }
    int ti = 0;
    for (const Tower& t : towers) {
        float x0 = cx + (t.dx - t.width / 2) * scale, x1 = cx + (t.dx + t.width / 2) * scale;
        float top = baseY - t.height * scale * (broken && (ti == 1 || ti == 4) ? 0.6f : 1.0f);
        c.FillRect(x0, top, x1, baseY, body);
        // Shade the side away from the light.
        c.FillRect((x0 + x1) / 2 + 2 * scale, top, x1, baseY, Rgba{0.05f, 0.04f, 0.08f, 0.3f});
        c.FillRect(x0, top, x0 + 2 * scale, baseY, Rgba{1, 1, 0.9f, 0.15f});
        if (!(broken && (ti == 1 || ti == 4))) {
            c.FillPolygon({{x0 - 4 * scale, top},
                           {(x0 + x1) / 2, top - t.height * 0.35f * scale},
                           {x1 + 4 * scale, top}},
                          roof);
            // A banner on the highest towers.
            if (t.height > 140) {
                float px = (x0 + x1) / 2, py = top - t.height * 0.35f * scale;
                c.Line(px, py, px, py - 26 * scale, 1.5f * scale, body);
                c.FillPolygon({{px, py - 26 * scale},
                               {px + 22 * scale, py - 21 * scale},
                               {px, py - 15 * scale}},
                              roof);
            }
        } else {
            // Broken tops: jagged stones.
            std::vector<Canvas::Point> jag = {{x0, top}};
            for (int k = 1; k < 6; ++k)
                jag.push_back({x0 + (x1 - x0) * k / 6, top - (k % 2 ? 10 : 2) * scale});
            jag.push_back({x1, top});
            jag.push_back({x1, top + 2});
            jag.push_back({x0, top + 2});
            c.FillPolygon(jag, body);
        }
        // Lit windows.
        for (int k = 0; k < 3; ++k) {
            float wy = top + (18 + k * 34) * scale;
            if (wy > baseY - 12 * scale) break;
            float wx = (x0 + x1) / 2;
            c.FillRect(wx - 2.5f * scale, wy, wx + 2.5f * scale, wy + 9 * scale, window);
            RadialGlow(c, wx, wy + 4 * scale, 10 * scale, window, 0.25f);
        }
        ++ti;
    }
    // The gate.
    c.FillEllipse(cx, baseY - 22 * scale, 12 * scale, 14 * scale, Scale(window, 0.8f));
    c.FillRect(cx - 12 * scale, baseY - 22 * scale, cx + 12 * scale, baseY, Scale(window, 0.8f));
}

// Darkens a band behind text, with soft ends, so the text reads over a bright painting.
void Banner(Canvas& c, float x0, float y0, float x1, float y1, float strength) {
    for (int y = static_cast<int>(y0); y < y1; ++y)
        for (int x = static_cast<int>(x0); x < x1; ++x) {
            if (!c.Inside(x, y)) continue;
            float u = std::min(x - x0, x1 - x) / 60, v = std::min(y - y0, y1 - y) / 8;
            float k = std::clamp(std::min(u, v), 0.0f, 1.0f) * strength;
            c.At(x, y) = Mix(c.At(x, y), Rgb(16, 12, 14), k);
        }
}

// A carved frame drawn over a painted picture, on a relief of its own with a transparent field.
void OverFrame(Canvas& c, float border, uint32_t seed) {
    int w = c.Width(), h = c.Height();
    Relief r(w, h, 1);
    PageFrame(r, 0, 0, w, h, border);
    // Clear the field so the painting shows through.
    r.Paint([&](float x,
                float y) { return x > border && y > border && x < w - border && y < h - border; },
            0, 0, w, h, -1);
    Canvas frame = r.Render(PageMaterials(seed));
    // A soft shadow of the frame on the painting.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float d = std::min({x - border, y - border, w - border - x, h - border - y});
            if (d > 0 && d < 14) c.At(x, y) = Scale(c.At(x, y), 0.55f + 0.45f * d / 14);
        }
    c.Draw(frame, 0, 0);
}

// The loading picture: the world between the two gods, the title and the trough of the bar.
Canvas LevelLoad() {
    Scene s{Rgb(20, 22, 48),
            Rgb(200, 110, 60),
            Rgb(255, 200, 110),
            Rgb(120, 80, 110),
            Rgb(70, 50, 70),
            Rgb(40, 32, 44),
            Rgb(24, 20, 26),
            400,
            250,
            26,
            61};
    Canvas c = Landscape(800, 400, s);
    // The two gods' lights: gold at the left, crimson at the right.
    RadialGlow(c, 90, 80, 260, Rgb(255, 210, 120), 0.35f);
    RadialGlow(c, 710, 80, 260, Rgb(220, 30, 40), 0.4f);
    Emblem(c, 400, 150, 70, 62);
    OverFrame(c, 16, 63);
    // The trough for the bar (bar at 130..682 x 322..346 in the picture).
    Relief r(800, 400, 1);
    Socket(r, 127, 319, 685, 349, 6, 6);
    r.Paint([](float x, float y) { return !(x > 118 && x < 694 && y > 310 && y < 358); }, 0, 0, 800,
            400, -1);
    Canvas trough = r.Render(PageMaterials(64));
    c.Draw(trough, 0, 0);
    Title(c, 400, 222, 56, "Zelk");
    Caption(c, 400, 290, 14, "The gods gather their elements...", Rgb(240, 226, 196));
    Vignette(c, 0.15f);
    LiftDarks(c);
    return c;
}

// The loading bar: molten gold light, readable at any cut width.
Canvas LevelLoadBar() {
    const int w = 552, h = 24;
    Canvas c(w, h);
    ShadeAll(c, [&](float x, float y) {
        float v = (y - h / 2.0f) / (h / 2.0f);
        float core = std::clamp(1 - v * v, 0.0f, 1.0f);
        float n = Fbm(x * 0.04f, y * 0.12f, 66, 4);
        Rgba base = Mix(Rgb(140, 60, 10), Rgb(255, 190, 70), core);
        base = Mix(base, Rgb(255, 250, 210), std::pow(core, 6.0f) * 0.8f);
        float ripple = 0.85f + 0.3f * n;
        // Runes in the light every 46 pixels.
        float cell = std::fmod(x, 46.0f);
        if (cell > 20 && cell < 26 && std::abs(v) < 0.45f) ripple *= 1.2f;
        Rgba c1 = Scale(base, ripple);
        if (x < 2) c1 = Scale(c1, 0.6f);
        return c1;
    });
    LiftDarks(c);
    return c;
}

// The briefing and epilogue frame: a header band (the first 96 rows) for the title letters,
// and a dark field where the white text scrolls.
Canvas BriefingScreen() {
    Relief r(800, 400, 1);
    r.Box(0, 0, 800, 400, 0, {0, 6, 6, kSlate});
    // The lintel of the header band.
    r.Box(0, 0, 800, 96, 0, {6, 0, 10, kSlate});
    r.Box(150, 24, 790, 92, 8, {4, 10, 2, kDeepStone, false, Profile::Chamfer});
    r.Box(0, 90, 800, 96, 0, {2, 10, 13, kBronze});
    for (float x : {14.0f, 786.0f})
        Boss(r, x, 48, 9);
    // The text field below, dark glass between two pillars, right under the header band: the
    // text scrolls out under the band's lower edge, with no stone between on which to show.
    // It runs on past the picture's bottom, where the text comes in: no rim for it to cross.
    r.Box(140, 96, 794, 412, 6, {4, 6, 1, kGlassPanel, false, Profile::Chamfer});
    for (float x0 : {0.0f}) {
        r.Box(x0 + 18, 96, x0 + 126, 400, 4, {8, 6, 14, kSlate});
        for (int i = 0; i < 5; ++i)
            r.Box(x0 + 34 + i * 16, 110, x0 + 42 + i * 16, 392, 4, {4, 14, 10, kDeepStone});
    }
    // The emblem well in the header's left corner.
    r.Ellipse(72, 48, 40, 40, {6, 10, 14, kBronze});
    Canvas c = RenderPage(r, 71);
    Emblem(c, 72, 48, 36, 72);
    // Faint ruled lines where the text runs.
    for (int y = 126; y < 400; y += 30)
        for (int x = 160; x < 780; ++x)
            AddLight(c, x, y, Rgb(60, 80, 120), 0.06f);
    Caption(c, 470, 4, 12, "~ Chronicle of the War ~", Rgb(200, 186, 150));
    LiftDarks(c);
    return c;
}

// Title capitals A..Z at frames 4..29 (frames of 41); frames 1..3 are empty.
Canvas TitleLetters() {
    const int fw = 41, h = 58, frames = 29;
    Canvas strip(fw * frames, h);
    for (int i = 0; i < 26; ++i) {
        std::string letter(1, static_cast<char>('A' + i));
        Canvas mask = TextMask(TitleFont(), 60, letter);
        // Crop to the drawn pixels and fit them into the frame.
        int x0 = mask.Width(), x1 = 0, y0 = mask.Height(), y1 = 0;
        for (int y = 0; y < mask.Height(); ++y)
            for (int x = 0; x < mask.Width(); ++x)
                if (mask.At(x, y).a > 0.05f) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        Canvas glyph = mask.Crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
        float k = std::min({1.0f, 35.0f / glyph.Width(), 50.0f / glyph.Height()});
        if (k < 1)
            glyph = glyph.Resized(std::max(1, static_cast<int>(glyph.Width() * k)),
                                  std::max(1, static_cast<int>(glyph.Height() * k)));
        Canvas cell(fw, h);
        TextStyle s;
        s.top = Rgb(255, 244, 200);
        s.bottom = Rgb(212, 140, 40);
        s.outline = Rgb(70, 20, 12);
        s.outlineWidth = 2;
        s.shadow = Transparent;
        s.emboss = true;
        float gx = std::round((fw - glyph.Width()) / 2.0f),
              gy = std::round((h - glyph.Height()) / 2.0f);
        FancyMask(cell, glyph, gx, gy, s);
        // Edges are matted against the dark header band they are drawn on.
        Matte(cell, Rgb(36, 38, 46), 0.35f);
        strip.Draw(cell, (i + 3) * fw, 0);
    }
    return strip;
}

Canvas Victory() {
    Scene s{Rgb(60, 110, 190),
            Rgb(255, 210, 140),
            Rgb(255, 230, 160),
            Rgb(255, 240, 220),
            Rgb(120, 130, 150),
            Rgb(70, 96, 70),
            Rgb(46, 70, 44),
            400,
            300,
            40,
            81};
    Canvas c = Landscape(800, 600, s);
    // Rays of the sun.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            float a = std::atan2(y - 300.0f, x - 400.0f);
            float ray = std::pow(0.5f + 0.5f * std::sin(a * 14), 6.0f);
            float d = std::hypot(x - 400.0f, y - 300.0f);
            AddLight(c, x, y, Rgb(255, 230, 170), ray * 0.22f * std::exp(-d / 420));
        }
    Citadel(c, 400, 520, 1.1f, Rgb(190, 182, 166), Rgb(50, 100, 200), Rgb(255, 220, 120), false);
    OverFrame(c, 18, 82);
    // Capitals in the serif face: the blackletter V reads as a D at this size.
    TextStyle t;
    t.top = Rgb(255, 246, 200);
    t.bottom = Rgb(214, 150, 52);
    t.outline = Rgb(50, 24, 10);
    t.outlineWidth = 3;
    t.glow = Rgb(255, 200, 90);
    t.glowRadius = 10;
    t.glowStrength = 0.5f;
    t.shadow = Rgb(6, 4, 4, 0.8f);
    t.shadowOffset = 4;
    t.emboss = true;
    FancyTextCentred(c, SerifBoldFont(), 92, 400, 70, "VICTORY", t);
    Banner(c, 200, 198, 600, 232, 0.6f);
    Banner(c, 280, 554, 520, 580, 0.6f);
    Caption(c, 400, 205, 18, "The enemy citadel has fallen.", Rgb(255, 246, 220));
    Caption(c, 400, 560, 13, "Press Esc to continue", Rgb(240, 230, 200));
    LiftDarks(c);
    return c;
}

Canvas Defeat() {
    Scene s{Rgb(20, 8, 14),
            Rgb(150, 30, 24),
            Rgb(230, 70, 30),
            Rgb(70, 30, 34),
            Rgb(50, 20, 24),
            Rgb(28, 14, 18),
            Rgb(16, 10, 12),
            400,
            360,
            32,
            91};
    Canvas c = Landscape(800, 600, s);
    // Smoke rising over the ruin.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            float n = Fbm(x * 0.008f, y * 0.012f + 3, 92, 5);
            float k = SmoothStep(0.5f, 0.8f, n) * std::exp(-std::abs(x - 400) / 300.0f) *
                      (y < 480 ? 1 : 0);
            c.At(x, y) = Mix(c.At(x, y), Rgb(30, 22, 24), k * 0.7f);
        }
    Citadel(c, 400, 530, 1.1f, Rgb(30, 22, 26), Rgb(50, 30, 30), Rgb(255, 90, 30), true);
    OverFrame(c, 18, 93);
    TextStyle t;
    t.top = Rgb(255, 200, 170);
    t.bottom = Rgb(180, 30, 24);
    t.outline = Rgb(30, 8, 8);
    t.outlineWidth = 4;
    t.glow = Rgb(255, 40, 20);
    t.glowRadius = 10;
    t.glowStrength = 0.5f;
    t.shadow = Rgb(0, 0, 0, 0.8f);
    t.shadowOffset = 5;
    t.emboss = true;
    FancyTextCentred(c, SerifBoldFont(), 92, 400, 70, "DEFEAT", t);
    Caption(c, 400, 205, 18, "Your citadel lies in ruins.", Rgb(250, 220, 210));
    Caption(c, 400, 560, 13, "Press Esc to try again", Rgb(230, 200, 190));
    LiftDarks(c);
    return c;
}

Canvas FinalVictory() {
    Scene s{Rgb(40, 60, 140),
            Rgb(250, 190, 150),
            Rgb(255, 240, 190),
            Rgb(250, 220, 230),
            Rgb(110, 100, 140),
            Rgb(60, 70, 90),
            Rgb(36, 40, 56),
            400,
            330,
            36,
            101};
    Canvas c = Landscape(800, 600, s);
    Emblem(c, 400, 330, 120, 102);
    RadialGlow(c, 400, 330, 300, Rgb(255, 230, 170), 0.35f);
    OverFrame(c, 18, 103);
    Title(c, 400, 40, 84, "The War is Won");
    Banner(c, 120, 154, 680, 188, 0.6f);
    Caption(c, 400, 160, 18, "The world of the elements has found its master.", Rgb(255, 246, 220));
    LiftDarks(c);
    return c;
}

// The credits, drawn from the content's "credits.txt": a line "# Text" is a heading (the first
// one the title), an empty line a gap, any other line is centred text.
Canvas Credits(const std::filesystem::path& contentDir) {
    const int w = 607, h = 2500;
    std::vector<std::string> lines;
    std::filesystem::path file = contentDir / "credits.txt";
    if (!std::filesystem::exists(contentDir)) {
        // The game's text content is not in this tree yet: only the title is drawn.
        std::fprintf(stderr,
                     "zelkforge: warning: no content directory %s; the credits show "
                     "only the title\n",
                     contentDir.string().c_str());
        lines = {"# ZELK"};
    } else {
        std::ifstream in(file);
        if (!in) {
            std::fprintf(stderr,
                         "zelkforge: cannot read %s (the credits picture is drawn from it)\n",
                         file.string().c_str());
            std::exit(1);
        }
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }
    // Shown on a black screen: black here is background. The picture stands at x 193 of the
    // screen, so its text is centred on the screen's middle, not on its own.
    Canvas c(w, h, Rgb(0, 0, 0));
    const float cx = 400 - 193, half = 183;
    auto divider = [&](float at) {
        for (int x = static_cast<int>(cx - half); x < cx + half; ++x) {
            float t = 1 - std::abs(x - cx) / half;
            c.Blend(x, static_cast<int>(at), Rgb(200, 150, 60), t);
        }
        c.FillCircle(cx, at + 0.5f, 3, Rgb(230, 180, 80));
    };
    // The first screenful opens with the title; the text then runs towards row 2500.
    float y = 60;
    bool first = true;
    for (const std::string& line : lines) {
        if (y > h - 60) {
            std::fprintf(stderr, "zelkforge: %s is too long for a credits picture of %d rows\n",
                         file.string().c_str(), h);
            std::exit(1);
        }
        if (line.empty()) {
            y += 20;
        } else if (line[0] == '#') {
            size_t at = line.find_first_not_of("# ");
            std::string text = at == std::string::npos ? "" : line.substr(at);
            if (first) {
                Title(c, cx, y, 80, text);
                y += 120;
                divider(y);
                y += 34;
            } else {
                y += 30;
                TextStyle s;
                s.top = Rgb(255, 226, 150);
                s.bottom = Rgb(214, 150, 60);
                s.outline = Rgb(40, 20, 8);
                s.outlineWidth = 1;
                s.shadow = Rgb(30, 20, 10, 0.9f);
                s.shadowOffset = 2;
                FancyTextCentred(c, TitleFont(), 32, cx, y, text, s);
                y += 50;
            }
            first = false;
        } else {
            Caption(c, cx, y, 17, line, Rgb(236, 228, 210));
            y += 26;
        }
    }
    divider(std::min(y + 30, h - 30.0f));
    return c;
}

} // namespace

void ForgeScreenPictures(Forge& forge, int part) {
    auto add = [&](const std::string& name, const Canvas& c) {
        forge.AddBmp(name, c, Keying::ColourKey);
    };
    switch (part) {
    case 0:
        add("levelload.bmp", LevelLoad());
        add("levelloadbar.bmp", LevelLoadBar());
        break;
    case 1:
        add("briefingsscreen.bmp", BriefingScreen());
        add("briefingtitleletters.bmp", TitleLetters());
        break;
    case 2:
        add("victory1.bmp", Victory());
        break;
    case 3:
        add("defeat1.bmp", Defeat());
        break;
    case 4:
        add("finalvictory.bmp", FinalVictory());
        break;
    case 5:
        forge.AddBmp("credits.bmp", Credits(forge.ContentDir()), Keying::Opaque);
        break;
    default:
        ElementScreenPictures(forge, part - 6);
        break;
    }
}

} // namespace forge::screens

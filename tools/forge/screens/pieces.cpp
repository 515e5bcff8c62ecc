/*
 * Builds the parts that screens share: frames, sockets, glass panels, studs, button plates,
 * lettering and a round emblem. The raised parts work in two stages: shapes are laid into a Relief
 * with a material index each, then Render turns the relief into a Canvas using a material list.
 * PageMaterials supplies that list, so the indexes used while shaping must match the list given at
 * render time. Extra materials are appended after the standard ones and numbered from
 * kPageMaterials upward. Lettering and light are added afterwards, straight onto the canvas.
 */
#include "pieces.h"

#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace forge::screens {

// Slots are filled by index, so callers may replace one, or push_back their own and find the first
// at index kPageMaterials. Each material gets its own seed offset, from 1 to 8.
std::vector<Material> PageMaterials(uint32_t seed) {
    std::vector<Material> m(kPageMaterials);
    m[kSlate] = Stone(Rgb(74, 78, 88), seed + 1, 0.14f);
    m[kBronze] = Metal(Rgb(150, 104, 52), seed + 2, 0.55f);
    m[kGold] = Metal(Rgb(222, 170, 70), seed + 3, 0.8f);
    m[kGlassPanel] = Glass(Rgb(14, 18, 30), Rgb(34, 44, 70), seed + 4);
    m[kEnamel] = Glass(Rgb(30, 80, 170), Rgb(90, 160, 240), seed + 5);
    m[kCrimson] = Glass(Rgb(120, 14, 22), Rgb(210, 40, 40), seed + 6);
    m[kDeepStone] = Stone(Rgb(36, 38, 46), seed + 7, 0.1f);
    m[kParchment] = Stone(Rgb(196, 176, 134), seed + 8, 0.1f);
    return m;
}

// Lays a recess, then a slate band, a moulding and four bosses on top of it. The border must be
// wider than 5, because the moulding starts at border - 5.
void PageFrame(Relief& r, float x0, float y0, float x1, float y1, float border) {
    // The whole field first: a deep recess.
    r.Box(x0, y0, x1, y1, 0, {0, 0, 0, kDeepStone});
    // The border: a raised slate band, bevelled on both sides.
    r.Shape(
        [=](float x, float y) {
            // Distances are negative inside a shape. Negating the inner box and taking the larger
            // value keeps the points that are within the outer box but outside the inner one,
            // which leaves a hollow band.
            float outer = SdRoundBox(x, y, x0, y0, x1, y1, 6);
            float inner = -SdRoundBox(x, y, x0 + border, y0 + border, x1 - border, y1 - border, 3);
            return std::max(outer, inner);
        },
        x0, y0, x1, y1, {border * 0.45f, 0, 10, kSlate});
    // A bronze moulding along the inner edge of the border.
    float m = border - 5;
    // The same cut-out gives a band 5 wide: with a border of 20 it runs from 15 to 20 in from the
    // edge.
    r.Shape(
        [=](float x, float y) {
            float outer = SdRoundBox(x, y, x0 + m, y0 + m, x1 - m, y1 - m, 4);
            float inner = -SdRoundBox(x, y, x0 + border, y0 + border, x1 - border, y1 - border, 3);
            return std::max(outer, inner);
        },
        x0 + m, y0 + m, x1 - m, y1 - m, {2.5f, 10, 13, kBronze});
    // Corner bosses.
    float c = border / 2;
    // Bosses sit midway across the band. With a border of 20 the radius is 8.4 around a point 10
    // in, so they cover 1.6 to 18.4 and stay within it.
    Boss(r, x0 + c, y0 + c, border * 0.42f);
    Boss(r, x1 - c, y0 + c, border * 0.42f);
    Boss(r, x0 + c, y1 - c, border * 0.42f);
    Boss(r, x1 - c, y1 - c, border * 0.42f);
}

// The coordinates give the opening; the rim extends outside them, so leave that much room around
// it. Adding rim to the corner radius keeps both corners concentric.
void Socket(Relief& r, float x0, float y0, float x1, float y1, float rim, float radius) {
    r.Box(x0 - rim, y0 - rim, x1 + rim, y1 + rim, radius + rim, {rim * 0.8f, 0, 5, kBronze, true});
    r.Box(x0, y0, x1, y1, radius, {2, 5, -3, kDeepStone, true, Profile::Chamfer});
}

void GlassPanel(Relief& r, float x0, float y0, float x1, float y1, float rim) {
    r.Box(x0 - rim, y0 - rim, x1 + rim, y1 + rim, 8, {rim * 0.8f, 0, 4, kBronze, true});
    r.Box(x0, y0, x1, y1, 5, {3, 4, -2, kGlassPanel, true, Profile::Chamfer});
}

// A negative gemMaterial leaves a plain gold stud. Otherwise it must be an index into the list the
// relief is later rendered with.
void Boss(Relief& r, float cx, float cy, float radius, int gemMaterial) {
    r.Ellipse(cx, cy, radius, radius, {radius * 0.5f, 0, radius * 0.6f, kGold, true});
    if (gemMaterial >= 0)
        r.Ellipse(cx, cy, radius * 0.5f, radius * 0.5f,
                  {radius * 0.4f, 0, radius * 0.35f, gemMaterial, true});
}

// Suits reliefs that use the standard materials alone; one with appended materials has to call
// Render with its own list, as ButtonPlate and Emblem do.
Canvas RenderPage(const Relief& r, uint32_t seed) {
    return r.Render(PageMaterials(seed));
}

Canvas ButtonPlate(int width, int height, const std::string& label, int fontSize, bool lit) {
    Relief r(width, height, 3);
    std::vector<Material> mats = PageMaterials(lit ? 611 : 601);
    Material face = lit ? Stone(Rgb(112, 84, 48), 77, 0.08f) : Stone(Rgb(48, 52, 64), 77, 0.08f);
    mats.push_back(face);
    int kFace = kPageMaterials;
    // Plates lower than 21 pixels get a thinner rim: a height of 14 gives 2.
    float rim = std::min(3.0f, height / 7.0f);
    r.Box(0, 0, width, height, 0, {0, 0, 0, kDeepStone}); // the socket shows at the corners
    r.Box(0, 0, width, height, 4, {rim, 0, 4, lit ? kGold : kBronze, false});
    r.Box(rim, rim, width - rim, height - rim, 3, {2, 4, 5.5f, kFace, false, Profile::Smooth});
    Canvas c = r.Render(mats);
    if (lit) {
        // Warm light from behind the label.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The light falls off as an ellipse: k is 1 in the centre, about 0.17 at the
                // middle of the left edge and 0.75 at the middle of the top. Corners would go
                // below zero, hence the clamp.
                float dx = (x - width / 2.0f) / (width * 0.55f), dy = (y - height / 2.0f) / height;
                float k = std::max(0.0f, 1 - dx * dx - dy * dy);
                AddLight(c, x, y, Rgb(255, 170, 60), 0.35f * k);
            }
    }
    TextStyle s;
    if (lit) {
        s.top = Rgb(255, 250, 220);
        s.bottom = Rgb(255, 205, 100);
        s.glow = Rgb(255, 200, 90);
        s.glowRadius = 3;
        s.glowStrength = 0.9f;
        s.outline = Rgb(90, 40, 10, 0.8f);
        s.outlineWidth = 1;
    } else {
        s.top = Rgb(240, 220, 170);
        s.bottom = Rgb(196, 150, 80);
        s.outline = Rgb(20, 16, 14, 0.85f);
        s.outlineWidth = 1;
    }
    s.shadow = Rgb(8, 6, 6, 0.7f);
    Canvas mask = TextMask(TitleFont(), fontSize, label);
    // Centre the letters by their drawn pixels, not the font box.
    int top = mask.Height(), bottom = 0;
    // Finds the first and last rows with clearly visible pixels. If there are none, top + bottom
    // stays equal to the mask height, so the formula below centres the whole mask.
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            if (mask.At(x, y).a > 0.3f) top = std::min(top, y), bottom = std::max(bottom, y);
    // For example, letters in rows 6 to 20 on a plate 40 high give ty = 7, putting them in rows 13
    // to 27.
    float ty = std::round((height - (bottom + top)) / 2.0f) - 0.0f;
    FancyMask(c, mask, std::round((width - mask.Width()) / 2.0f), ty, s);
    LiftDarks(c);
    return c;
}

// The left frame is the unlit plate, the right one the lit plate, each frameWidth wide.
Canvas ButtonStrip(int frameWidth, int height, const std::string& label, int fontSize) {
    Canvas strip(frameWidth * 2, height);
    strip.Draw(ButtonPlate(frameWidth, height, label, fontSize, false), 0, 0);
    strip.Draw(ButtonPlate(frameWidth, height, label, fontSize, true), frameWidth, 0);
    return strip;
}

void Title(Canvas& c, float cx, float y, int size, const std::string& text) {
    TextStyle s;
    s.top = Rgb(255, 240, 190);
    s.bottom = Rgb(214, 150, 52);
    s.outline = Rgb(50, 24, 10);
    // These integer divisions scale the effects with the text, and the minimums stop small sizes
    // rounding to nothing. Size 66 gives outline 3, glow 6 and shadow 3.
    s.outlineWidth = std::max(1, size / 22);
    s.glow = Rgb(255, 170, 60);
    s.glowRadius = std::max(2, size / 10);
    s.glowStrength = 0.45f;
    s.shadow = Rgb(6, 4, 4, 0.8f);
    s.shadowOffset = std::max(2, size / 18);
    s.emboss = true;
    FancyTextCentred(c, TitleFont(), size, cx, y, text, s);
}

void Caption(Canvas& c, float cx, float y, int size, const std::string& text, Rgba colour) {
    ShadowTextCentred(c, SerifFont(), size, cx, y, text, colour, Rgb(8, 6, 6));
}

void Label(Canvas& c, float x, float y, int size, const std::string& text, Rgba colour, bool bold) {
    const std::string& font = bold ? SerifBoldFont() : SerifFont();
    // The dark copy goes first, one pixel right and down; drawn second it would cover the letters.
    DrawText(c, font, size, x + 1, y + 1, text, Rgb(8, 6, 6, 0.9f));
    DrawText(c, font, size, x, y, text, colour);
}

void Emblem(Canvas& c, float cx, float cy, float radius, uint32_t seed) {
    // Leaves about 4 pixels of margin, since the gem settings reach 1.07 times the radius: 53.5
    // from the centre at radius 50, where the canvas has 54.
    int size = static_cast<int>(radius * 2 + 8);
    float o = size / 2.0f;
    Relief r(size, size, 2);
    std::vector<Material> mats = PageMaterials(seed);
    // The orb's two halves, divided by an S-curve: gold light above-left, crimson below-right.
    Material orb;
    orb.albedo = [o, radius, seed](float x, float y) {
        float u = (x - o) / radius, v = (y - o) / radius;
        // s is the signed position across the dividing curve: negative is gold, positive crimson,
        // with a narrow blend around zero. The sine term bends the line. At u = v = -0.5, s is
        // about -0.79, which is full gold.
        float s = u * 0.8f + v * 0.6f + 0.28f * std::sin((v * 0.8f - u * 0.6f) * 3.4f);
        float n = Fbm(x * 0.05f, y * 0.05f, seed + 40, 4);
        Rgba gold = Mix(Rgb(240, 200, 110), Rgb(200, 130, 40), std::clamp(s + 0.8f, 0.0f, 1.0f));
        Rgba crimson = Mix(Rgb(190, 24, 36), Rgb(60, 8, 20), std::clamp(s, 0.0f, 1.0f));
        float t = SmoothStep(-0.04f, 0.04f, s);
        Rgba base = Mix(gold, crimson, t);
        // Continents: faint land shapes over the world.
        float land = SmoothStep(0.52f, 0.56f, n);
        return Scale(base, 0.9f + 0.18f * land);
    };
    orb.specular = 0.3f;
    orb.shininess = 30;
    mats.push_back(orb);
    // The orb takes the first appended index and the gems the next four, so the order of the
    // push_back calls must match the kOrb + 1 + i used below.
    int kOrb = kPageMaterials;
    // Element gems: Fire, Water, Earth and the Life/Death pair.
    mats.push_back(Glass(Rgb(170, 60, 10), Rgb(255, 180, 60), seed + 50));  // fire
    mats.push_back(Glass(Rgb(15, 60, 150), Rgb(120, 200, 255), seed + 51)); // water
    mats.push_back(Glass(Rgb(70, 50, 30), Rgb(150, 180, 80), seed + 52));   // earth
    mats.push_back(Glass(Rgb(90, 60, 170), Rgb(220, 200, 255), seed + 53)); // spirit
    r.Ellipse(o, o, radius, radius, {radius * 0.12f, 0, 8, kBronze});
    r.Ellipse(o, o, radius * 0.9f, radius * 0.9f, {3, 8, 9, kGold});
    r.Ellipse(o, o, radius * 0.8f, radius * 0.8f, {2, 9, 7, kDeepStone});
    r.Ellipse(o, o, radius * 0.74f, radius * 0.74f,
              {radius * 0.74f, 7, 7 + radius * 0.5f, kOrb, false, Profile::Round});
    // Runes around the ring: small raised studs between the gems.
    for (int i = 0; i < 16; ++i) {
        // The half-step offset keeps studs off the gem axes. The nearest lies about 0.185 radius
        // from a gem's centre, just clear of the combined radii of 0.175.
        float a = i * 3.14159265f / 8 + 3.14159265f / 16;
        float rx = o + std::cos(a) * radius * 0.95f, ry = o + std::sin(a) * radius * 0.95f;
        r.Ellipse(rx, ry, radius * 0.035f, radius * 0.035f, {1.5f, 0, 1.5f, kGold, true});
    }
    for (int i = 0; i < 4; ++i) {
        // Starts at the top and goes clockwise, as y points down: fire on top, water right, earth
        // at the bottom, spirit left.
        float a = -3.14159265f / 2 + i * 3.14159265f / 2;
        float gx = o + std::cos(a) * radius * 0.93f, gy = o + std::sin(a) * radius * 0.93f;
        r.Ellipse(gx, gy, radius * 0.14f, radius * 0.14f, {3, 0, 4, kGold, true});
        r.Ellipse(gx, gy, radius * 0.09f, radius * 0.09f,
                  {radius * 0.09f, 0, radius * 0.07f, kOrb + 1 + i, true});
    }
    Canvas e = r.Render(mats);
    // A glow of the good god's light on the gold half.
    c.Draw(e, static_cast<int>(cx - o), static_cast<int>(cy - o));
    // Added to the target after the emblem is drawn, so the light falls over the orb instead of
    // being covered by it.
    RadialGlow(c, cx - radius * 0.25f, cy - radius * 0.3f, radius * 0.5f, Rgb(255, 240, 200),
               0.25f);
}

} // namespace forge::screens

// The battle interface of "interface.pck": the panel in its three looks, the manastone button,
// the inventory arrows, the mana meters, the minimap frame, the strength meters and the
// message box's button.
#include "pieces.h"
#include "screens.h"

#include <algorithm>
#include <cmath>

namespace forge::screens {

namespace {

// The look of one campaign arc.
struct ArcLook {
    Material body;   // the panel's main surface
    Material trim;   // mouldings and rims
    Material accent; // bosses and lettering
    Material inset;  // enamel or rune insets
    Material well;   // recesses
    Material glass;  // text panels
    Rgba mana;       // the mana's colour
    Rgba manaLight;  // its bright core
    Rgba glow;       // light around the lit parts
};

ArcLook Look(int arc) {
    ArcLook l;
    switch (arc) {
    case 1: // opening: weathered bronze and slate, gold trim, blue enamel
        l.body = Stone(Rgb(78, 84, 94), 101, 0.16f);
        l.trim = Metal(Rgb(150, 104, 52), 102, 0.5f);
        l.accent = Metal(Rgb(222, 170, 70), 103, 0.8f);
        l.inset = Glass(Rgb(26, 70, 160), Rgb(90, 160, 240), 104);
        l.well = Stone(Rgb(34, 36, 44), 105, 0.1f);
        l.glass = Glass(Rgb(14, 18, 30), Rgb(34, 44, 70), 106);
        l.mana = Rgb(40, 110, 255);
        l.manaLight = Rgb(170, 220, 255);
        l.glow = Rgb(90, 150, 255);
        break;
    case 2: // good: white marble, gold filigree, sky blue and leaf green
        l.body = Marble(Rgb(226, 222, 212), Rgb(170, 160, 150), 201);
        l.trim = Metal(Rgb(232, 182, 72), 202, 0.8f);
        l.accent = Metal(Rgb(250, 214, 110), 203, 0.9f);
        l.inset = Glass(Rgb(40, 120, 200), Rgb(130, 210, 250), 204);
        l.well = Stone(Rgb(70, 78, 90), 205, 0.08f);
        l.glass = Glass(Rgb(20, 36, 60), Rgb(46, 80, 120), 206);
        l.mana = Rgb(120, 200, 255);
        l.manaLight = Rgb(245, 252, 255);
        l.glow = Rgb(255, 220, 140);
        break;
    default: // evil: black iron and obsidian, crimson runes, rust
        l.body = Stone(Rgb(40, 36, 40), 301, 0.18f);
        l.body.specular = 0.3f;
        l.body.shininess = 24;
        l.trim = Metal(Rgb(70, 62, 62), 302, 0.45f);
        l.accent = Metal(Rgb(140, 70, 40), 303, 0.5f);
        l.inset = Glowing([](float x, float y) {
            float n = Fbm(x * 0.08f, y * 0.08f, 304, 3);
            return Mix(Rgb(150, 10, 16), Rgb(255, 70, 40), n);
        });
        l.well = Stone(Rgb(22, 18, 22), 305, 0.1f);
        l.glass = Glass(Rgb(20, 8, 12), Rgb(60, 16, 24), 306);
        l.mana = Rgb(200, 20, 70);
        l.manaLight = Rgb(255, 140, 200);
        l.glow = Rgb(255, 40, 30);
        break;
    }
    return l;
}

enum { kBody, kTrim, kAccent, kInset, kWell, kGlass };

std::vector<Material> LookMaterials(const ArcLook& l) {
    return {l.body, l.trim, l.accent, l.inset, l.well, l.glass};
}

// A recess with a rim in the panel.
void PanelWell(Relief& r, float x0, float y0, float x1, float y1, float rim, float radius) {
    r.Box(x0 - rim, y0 - rim, x1 + rim, y1 + rim, radius + rim, {rim * 0.8f, 0, 4, kTrim, true});
    r.Box(x0, y0, x1, y1, radius, {2, 4, -4, kWell, true, Profile::Chamfer});
}

// The see-through inside of the hint strip, in panel pixels (the panel lies at screen y 473).
constexpr int kHintStripLeft = 8, kHintStripTop = 16, kHintStripRight = 292, kHintStripBottom = 36;

Canvas Panel(int arc) {
    const ArcLook look = Look(arc);
    Relief r(800, 127, 2);
    r.Box(0, 0, 800, 127, 0, {0, 6, 6, kBody});
    // The top moulding and a bevel along the upper edge.
    r.Box(0, 0, 800, 9, 0, {3, 6, 10, kTrim, false});
    r.Box(0, 127 - 5, 800, 127, 0, {2, 6, 8, kTrim, false});
    // The hint strip for the command line at the top left.
    r.Box(4, 12, 296, 40, 5, {3, 6, 3, kGlass, false, Profile::Chamfer});
    // The manastone button's well (button at 189..265 x 66..122).
    PanelWell(r, 186, 63, 268, 124, 4, 8);
    // The inventory tray with the two arrows and four icon wells.
    PanelWell(r, 300, 52, 616, 112, 5, 7);
    for (int k = 0; k < 4; ++k)
        r.Box(345 + 60 * k - 2, 55, 395 + 60 * k + 2, 109, 4, {2, 0, -2, kWell, true});
    // A niche behind the mana meter.
    r.Box(648, 12, 800, 127, 10, {6, 0, -5, kWell, true});
    r.Box(640, 4, 654, 127, 3, {3, 0, 5, kTrim, true});
    // Bosses and insets along the body.
    for (float x : {152.0f, 284.0f, 628.0f})
        r.Ellipse(x, 88, 8, 8, {4, 0, 5, kAccent, true});
    for (float x : {152.0f, 284.0f, 628.0f})
        r.Ellipse(x, 88, 4, 4, {3, 0, 3, kInset, true});
    // The arc's sign at the lower left: a medallion.
    r.Ellipse(80, 84, 34, 34, {6, 0, 6, kTrim, true});
    r.Ellipse(80, 84, 27, 27, {3, 0, -3, kWell, true});
    if (arc == 2) {
        // A sun of rays.
        for (int i = 0; i < 12; ++i) {
            float a = i * 3.14159265f / 6;
            std::vector<Canvas::Point> ray = {
                {80 + std::cos(a - 0.12f) * 10, 84 + std::sin(a - 0.12f) * 10},
                {80 + std::cos(a) * 24, 84 + std::sin(a) * 24},
                {80 + std::cos(a + 0.12f) * 10, 84 + std::sin(a + 0.12f) * 10}};
            r.Polygon(ray, {2, 0, 3, kAccent, true});
        }
        r.Ellipse(80, 84, 10, 10, {4, 0, 5, kAccent, true});
    } else if (arc == 3) {
        // A horned crescent.
        r.Shape(
            [](float x, float y) {
                float a = SdEllipse(x, y, 80, 86, 18, 18);
                float b = SdEllipse(x, y, 80, 76, 16, 15);
                return std::max(a, -b);
            },
            60, 60, 100, 106, {3, 0, 5, kInset, true});
        r.Ellipse(80, 88, 5, 5, {3, 0, 4, kAccent, true});
    } else {
        // The four elements around a centre gem.
        for (int i = 0; i < 4; ++i) {
            float a = i * 3.14159265f / 2 + 3.14159265f / 4;
            r.Ellipse(80 + std::cos(a) * 15, 84 + std::sin(a) * 15, 6, 6, {3, 0, 4, kAccent, true});
        }
        r.Ellipse(80, 84, 8, 8, {4, 0, 5, kInset, true});
    }
    // Runes or filigree along the bottom edge.
    for (int i = 0; i < 24; ++i) {
        float x = 306 + i * 13;
        r.Box(x, 116, x + 7, 120, 1, {1, 0, 1.5f, kAccent, true});
    }
    Canvas c = r.Render(LookMaterials(look));
    if (arc == 3) {
        // A red glow seeping from under the lower edge.
        for (int y = 90; y < 127; ++y)
            for (int x = 0; x < 800; ++x)
                AddLight(c, x, y, Rgb(180, 20, 10),
                         0.18f * ((y - 90) / 37.0f) *
                             (0.6f + 0.4f * Fbm(x * 0.03f, y * 0.1f, 7, 3)));
    }
    if (arc == 2) RadialGlow(c, 80, 84, 40, Rgb(255, 230, 160), 0.3f);
    LiftDarks(c);
    // The hint strip's glass is see-through: the command hints are written on the screen
    // before the panel is drawn over them.
    for (int y = kHintStripTop; y < kHintStripBottom; ++y)
        for (int x = kHintStripLeft; x < kHintStripRight; ++x)
            c.At(x, y).a = 0;
    return c;
}

// The manastone button: a crystal on a round plate. Frame 1 ready, frame 2 pressed.
Canvas ManastoneButton(bool gray) {
    const int w = 76, h = 56;
    Canvas strip(2 * w, h);
    for (int f = 0; f < 2; ++f) {
        bool pressed = f == 1 && !gray;
        Relief r(w, h, 3);
        std::vector<Material> mats = PageMaterials(gray ? 71 : 70);
        Material crystal = gray ? Glass(Rgb(70, 72, 78), Rgb(120, 124, 130), 72)
                                : Glass(Rgb(20, 70, 190), Rgb(120, 200, 255), 72);
        crystal.specular = 0.8f;
        mats.push_back(crystal);
        if (gray) {
            mats[kBronze] = Metal(Rgb(110, 108, 104), 73, 0.3f);
            mats[kGold] = Metal(Rgb(140, 136, 128), 74, 0.3f);
        }
        float sink = pressed ? -2.0f : 0.0f;
        r.Box(1, 1, w - 1, h - 1, 12, {4, 0, 5, kBronze});
        r.Box(5, 5, w - 5, h - 5, 9, {3, 5 + sink, 4 + sink, kDeepStone, false, Profile::Chamfer});
        // The crystal: a faceted obelisk.
        float cx = w / 2.0f, top = 8 + (pressed ? 1 : 0), bottom = h - 9;
        std::vector<Canvas::Point> left = {
            {cx, top}, {cx - 11, top + 12}, {cx - 8, bottom}, {cx, bottom}};
        std::vector<Canvas::Point> right = {
            {cx, top}, {cx + 11, top + 12}, {cx + 8, bottom}, {cx, bottom}};
        r.Polygon(left, {6, 4, 12, kPageMaterials});
        r.Polygon(right, {4, 4, 9, kPageMaterials});
        r.Box(cx - 14, bottom - 3, cx + 14, bottom + 2, 2, {1.5f, 4, 7, kGold});
        Canvas c = r.Render(mats);
        if (!gray)
            RadialGlow(c, cx, h / 2.0f, pressed ? 30 : 22, Rgb(90, 170, 255),
                       pressed ? 0.6f : 0.3f);
        // Keep the rounded plate; outside it stays the colour key.
        strip.Draw(c, f * w, 0);
    }
    return strip;
}

// The inventory arrows: 1 right, 2 left, 3 right pressed, 4 left pressed.
Canvas InvArrows() {
    const int w = 36, h = 50;
    Canvas strip(4 * w, h);
    for (int f = 0; f < 4; ++f) {
        bool right = f % 2 == 0, pressed = f >= 2;
        Relief r(w, h, 3);
        std::vector<Material> mats = PageMaterials(80);
        r.Box(0, 0, w, h, 0, {0, 0, 0, kDeepStone}); // the socket shows at the corners
        r.Box(0, 0, w, h, 5, {3, 0, 4, kBronze});
        r.Box(3, 3, w - 3, h - 3, 4,
              {2, 4, pressed ? 1.0f : 6.0f, pressed ? kDeepStone : kSlate, false, Profile::Smooth});
        float cx = w / 2.0f + (pressed ? 1 : 0), cy = h / 2.0f + (pressed ? 1 : 0);
        float d = right ? 1 : -1;
        std::vector<Canvas::Point> arrow = {
            {cx - 8 * d, cy - 13}, {cx + 9 * d, cy}, {cx - 8 * d, cy + 13}, {cx - 3 * d, cy}};
        r.Polygon(arrow, {3, 0, 6, kGold, true});
        Canvas c = r.Render(mats);
        if (pressed) RadialGlow(c, cx, cy, 22, Rgb(255, 200, 90), 0.5f);
        LiftDarks(c);
        strip.Draw(c, f * w, 0);
    }
    return strip;
}

// The mana meter: a glass tube in an arc-styled cage. Frame 1 full, frame 2 empty.
Canvas ManaMeter(int arc) {
    const int w = 139, h = 134;
    const ArcLook look = Look(arc);
    Canvas strip(2 * w, h);
    const float cx = 70, tubeTop = 16, tubeBottom = 118, tubeR = 22;
    for (int f = 0; f < 2; ++f) {
        bool full = f == 0;
        Relief r(w, h, 2);
        std::vector<Material> mats = LookMaterials(look);
        Rgba mana = look.mana, light = look.manaLight;
        Material liquid = Glowing([=](float x, float y) {
            float u = (x - cx) / tubeR;
            float n = Fbm(x * 0.09f, y * 0.05f, 500 + arc, 4);
            float k = std::clamp(1 - u * u * 0.8f, 0.0f, 1.0f);
            Rgba c = Mix(Scale(mana, 0.55f), mana, k);
            c = Mix(c, light, std::pow(std::max(0.0f, n - 0.45f) * 1.8f, 1.5f));
            return c;
        });
        Material empty = Glass(Rgb(16, 20, 28), Rgb(40, 50, 64), 510 + arc);
        if (arc == 3) empty = Glass(Rgb(20, 10, 14), Rgb(50, 24, 30), 513);
        mats.push_back(full ? liquid : empty);
        int kTube = 6;
        // Side wings of the cage.
        for (float s : {-1.0f, 1.0f}) {
            std::vector<Canvas::Point> wing = {{cx + s * 26, 26},
                                               {cx + s * 62, 44},
                                               {cx + s * 66, 70},
                                               {cx + s * 56, 98},
                                               {cx + s * 26, 112}};
            if (s < 0) std::reverse(wing.begin(), wing.end());
            r.Polygon(wing, {6, 0, 6, kTrim});
            r.Ellipse(cx + s * 50, 70, 7, 7, {3, 6, 11, kAccent});
            r.Ellipse(cx + s * 50, 70, 4, 4, {3, 11, 13, kInset});
        }
        // The tube's rails, top cap and base.
        r.Box(cx - tubeR - 7, tubeTop - 4, cx + tubeR + 7, tubeBottom + 4, 14, {4, 0, 8, kTrim});
        r.Box(cx - tubeR, tubeTop, cx + tubeR, tubeBottom, tubeR,
              {tubeR, 4, 10, kTube, false, Profile::Round});
        r.Box(cx - 30, 4, cx + 30, tubeTop + 2, 6, {4, 0, 9, kAccent});
        r.Box(cx - 32, tubeBottom - 2, cx + 32, 131, 6, {4, 0, 9, kAccent});
        if (arc == 3) {
            // Spikes on the iron cage.
            for (float s : {-1.0f, 1.0f}) {
                std::vector<Canvas::Point> spike = {
                    {cx + s * 28, 6}, {cx + s * 42, 0}, {cx + s * 32, 16}};
                r.Polygon(spike, {2, 0, 6, kTrim});
                std::vector<Canvas::Point> low = {
                    {cx + s * 30, 126}, {cx + s * 46, 133}, {cx + s * 30, 118}};
                r.Polygon(low, {2, 0, 6, kTrim});
            }
        }
        Canvas c = r.Render(mats);
        if (full) {
            // Sparkles and a bright meniscus-free glow in the liquid.
            for (int i = 0; i < 18; ++i) {
                float sx = cx - tubeR + 6 + Hash01(i, 1, 900 + arc) * (2 * tubeR - 12);
                float sy = tubeTop + 8 + Hash01(i, 2, 900 + arc) * (tubeBottom - tubeTop - 16);
                RadialGlow(c, sx, sy, 3 + 3 * Hash01(i, 3, 900), light, 0.6f);
            }
            RadialGlow(c, cx, 60, 40, look.glow, 0.18f);
        }
        // Glass highlight down the tube's left side.
        for (int y = static_cast<int>(tubeTop) + 8; y < tubeBottom - 8; ++y)
            for (int x = static_cast<int>(cx - tubeR + 5); x < cx - tubeR + 9; ++x)
                AddLight(c, x, y, Rgb(255, 255, 255), 0.25f);
        strip.Draw(c, f * w, 0);
    }
    return strip;
}

Canvas MinimapFrame() {
    const int s = 114;
    Relief r(s, s, 2);
    r.Box(0, 0, s, s, 0, {0, 0, 0, kDeepStone});
    r.Box(0, 0, s, s, 0, {3, 0, 6, kBronze});
    r.Box(3, 3, 105, 105, 0, {1, 6, 2, kDeepStone, false, Profile::Chamfer});
    // Rivets along the wider right and bottom bands.
    for (int i = 0; i < 6; ++i) {
        r.Ellipse(109.5f, 12 + i * 17, 2.2f, 2.2f, {1.5f, 0, 2, kGold, true});
        r.Ellipse(12 + i * 17, 109.5f, 2.2f, 2.2f, {1.5f, 0, 2, kGold, true});
    }
    Boss(r, 109, 109, 5);
    Canvas c = r.Render(PageMaterials(90));
    LiftDarks(c);
    return c;
}

// The strength meters share one size; the fills are cut from the left.
constexpr int kMeterW = 56, kMeterH = 14;

Canvas Meter(bool enemy, bool fill, Rgba colour) {
    Relief r(kMeterW, kMeterH, 3);
    std::vector<Material> mats = PageMaterials(enemy ? 95 : 96);
    mats[kGold] = enemy ? Metal(Rgb(70, 30, 34), 97, 0.4f) : Metal(Rgb(222, 176, 80), 97, 0.7f);
    Material liquid = Glowing([colour](float, float y) {
        float k = 1.15f - std::abs(y - 5.5f) / 8.0f;
        return Scale(colour, k);
    });
    mats.push_back(liquid);
    r.Box(0, 0, kMeterW, kMeterH, 3, {2, 0, 3, kGold});
    if (fill)
        r.Box(2, 2, kMeterW - 2, kMeterH - 2, 2,
              {2, 3, 4.5f, kPageMaterials, false, Profile::Round});
    else
        r.Box(2, 2, kMeterW - 2, kMeterH - 2, 2, {1, 3, 1, kDeepStone, false, Profile::Chamfer});
    Canvas c = r.Render(mats);
    if (fill)
        for (int x = 3; x < kMeterW - 3; ++x)
            AddLight(c, x, 3, Rgb(255, 255, 255), 0.35f);
    LiftDarks(c);
    return c;
}

Canvas EvasionMeter() {
    Relief r(kMeterW, kMeterH, 3);
    r.Box(0, 0, kMeterW, kMeterH, 3, {2, 0, 3, kBronze});
    r.Box(2, 2, kMeterW - 2, kMeterH - 2, 2, {1, 3, 2, kGlassPanel, false, Profile::Chamfer});
    Canvas c = r.Render(PageMaterials(98));
    Caption(c, kMeterW / 2.0f, 0, 9, "Evasion", Rgb(220, 230, 250));
    LiftDarks(c);
    return c;
}

// Melee (frame 1, a sword) or ranged (frame 2, a bow) on a badge of the side's colours.
Canvas MeleeOrRanged(bool enemy) {
    const int s = 38;
    Canvas strip(2 * s, s);
    for (int f = 0; f < 2; ++f) {
        Relief r(s, s, 3);
        std::vector<Material> mats = PageMaterials(enemy ? 99 : 100);
        Material rim =
            enemy ? Metal(Rgb(60, 24, 28), 101, 0.4f) : Metal(Rgb(226, 180, 80), 101, 0.8f);
        Material field = enemy ? Glass(Rgb(110, 12, 20), Rgb(200, 30, 40), 102)
                               : Glass(Rgb(30, 80, 180), Rgb(80, 150, 250), 102);
        Material steel = Metal(Rgb(214, 218, 226), 103, 0.9f);
        mats.push_back(rim);   // +0
        mats.push_back(field); // +1
        mats.push_back(steel); // +2
        int kRim = kPageMaterials, kField = kRim + 1, kSteel = kRim + 2;
        r.Ellipse(19, 19, 18, 18, {3, 0, 5, kRim});
        r.Ellipse(19, 19, 14.5f, 14.5f, {2, 5, 4, kField, false, Profile::Chamfer});
        if (f == 0) {
            // A sword, point up-right.
            r.Polygon({{30, 7}, {16.5f, 24.5f}, {13.5f, 21.5f}}, {1.5f, 4, 7, kSteel});
        } else {
            // A bow with an arrow.
            r.Shape(
                [](float x, float y) {
                    float d = std::abs(std::hypot(x - 8, y - 19) - 15) - 1.6f;
                    return x < 10 ? 99.0f : d;
                },
                8, 3, 26, 35, {1.2f, 4, 7, kGold});
            r.Box(11, 18, 31, 20, 1, {1, 4, 6, kSteel});
            std::vector<Canvas::Point> head = {{30, 15.5f}, {35, 19}, {30, 22.5f}};
            r.Polygon(head, {1, 4, 7, kSteel});
        }
        Canvas c = r.Render(mats);
        if (f == 0) {
            // The sword's guard, grip and pommel.
            c.Line(9.5f, 18.5f, 19.5f, 28.5f, 3, Rgb(236, 186, 70));
            c.Line(14.5f, 23.5f, 9, 29, 3, Rgb(120, 76, 40));
            c.FillCircle(8.5f, 29.5f, 2.4f, Rgb(236, 186, 70));
        } else {
            c.Line(10.6f, 5, 10.6f, 33, 1, Rgb(240, 230, 210)); // the string
        }
        strip.Draw(c, f * s, 0);
    }
    return strip;
}

// The message box's page button: a checkmark on a bronze plate.
Canvas MessageOk() {
    const int w = 31, h = 16;
    Relief r(w, h, 4);
    r.Box(0, 0, w, h, 0, {0, 0, 0, kDeepStone}); // the socket shows at the corners
    r.Box(0, 0, w, h, 3, {2, 0, 3, kBronze});
    r.Box(2, 2, w - 2, h - 2, 2, {1, 3, 3.5f, kSlate, false, Profile::Smooth});
    Canvas c = r.Render(PageMaterials(110));
    c.Line(10, 8, 14, 12, 2.6f, Rgb(250, 210, 90));
    c.Line(14, 12, 22, 3.5f, 2.6f, Rgb(250, 210, 90));
    c.Line(10, 8.6f, 14, 12.6f, 1, Rgb(255, 250, 210));
    LiftDarks(c);
    return c;
}

} // namespace

void ForgePanel(Forge& forge, int part) {
    auto opaque = [&](const std::string& name, const Canvas& c) {
        forge.AddBmp(name, c, Keying::ColourKey);
    };
    switch (part) {
    case 0:
        opaque("interface_part4.bmp", Panel(1));
        break;
    case 1:
        opaque("interface_part4good.bmp", Panel(2));
        break;
    case 2:
        opaque("interface_part4evil.bmp", Panel(3));
        break;
    case 3: {
        opaque("button1.bmp", ManastoneButton(false));
        opaque("button1gray.bmp", ManastoneButton(true));
        opaque("InvArrows.bmp", InvArrows());
        opaque("ManaMeter.bmp", ManaMeter(1));
        opaque("manametergood.bmp", ManaMeter(2));
        opaque("manameterevil.bmp", ManaMeter(3));
        opaque("minimapframe.bmp", MinimapFrame());
        const Rgba life = Rgb(70, 215, 90), defence = Rgb(70, 150, 255);
        const Rgba elife = Rgb(225, 40, 40), edefence = Rgb(230, 130, 40);
        opaque("Meter1.bmp", Meter(false, true, life));
        opaque("Meter2.bmp", Meter(false, true, defence));
        opaque("meter1e.bmp", Meter(true, true, elife));
        opaque("meter2e.bmp", Meter(true, true, edefence));
        opaque("meter1grey.bmp", Meter(false, false, life));
        opaque("meter2grey.bmp", Meter(false, false, defence));
        opaque("meter1egray.bmp", Meter(true, false, elife));
        opaque("meter2egrey.bmp", Meter(true, false, edefence));
        opaque("evasionmeter.bmp", EvasionMeter());
        opaque("meleeorranged.bmp", MeleeOrRanged(false));
        opaque("meleeorrangede.bmp", MeleeOrRanged(true));
        opaque("messageokbutton.bmp", MessageOk());
        break;
    }
    }
}

} // namespace forge::screens

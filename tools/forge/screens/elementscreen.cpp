// The element-selection screen: its background, the faces of the gods, the Life and Death bar,
// the column buttons and the OK button.
#include "pieces.h"
#include "screens.h"

#include <algorithm>
#include <cmath>

namespace forge::screens {

namespace {

// Column c = 1..3 (Fire, Water, Earth): its icon's left edge and its buttons' left edge.
int IconX(int c) {
    return 340 + 65 * (c - 1);
}
int ButtonX(int c) {
    return 341 + 67 * (c - 1);
}

Canvas Background() {
    Relief r(800, 600, 1);
    PageFrame(r, 0, 0, 800, 600, 16);
    // The plaque of the Life and Death meters (bars at x 158 and 195, rows 141..241).
    r.Box(136, 96, 238, 262, 8, {6, 0, 6, kSlate, true});
    Socket(r, 156, 139, 180, 243, 4, 4);
    Socket(r, 193, 139, 217, 243, 4, 4);
    // The three columns: icon wells and button sockets.
    r.Box(322, 193, 546, 388, 10, {6, 0, 6, kSlate, true});
    for (int c = 1; c <= 3; ++c) {
        Socket(r, IconX(c) - 2, 200, IconX(c) + 52, 254, 3, 6);
        Socket(r, ButtonX(c) - 1, 257, ButtonX(c) + 52, 385, 3, 4);
    }
    // The inventory tray (icons at 319 + 50 i, row 392).
    Socket(r, 315, 389, 771, 445, 5, 6);
    // Text panels: the description at the left and the element lines below the tray.
    GlassPanel(r, 100, 300, 306, 452, 5);
    // (Its top leaves room above it for the cues at y 450.)
    GlassPanel(r, 100, 468, 724, 530, 5);
    // The OK button's socket (739..791 x 548..594).
    Socket(r, 737, 546, 793, 596, 4, 6);
    // Rails along the faces of the gods (486..800 x 0..196) and a panel below them.
    r.Box(479, 0, 486, 196, 2, {2, 0, 6, kBronze, true});
    r.Box(546, 196, 800, 203, 2, {2, 0, 6, kBronze, true});
    GlassPanel(r, 566, 222, 778, 366, 5);
    Canvas c = RenderPage(r, 121);
    Title(c, 244, 24, 40, "Shape the Elements");
    Caption(c, 244, 72, 13, "Transform each element with Death or Life,", Rgb(214, 200, 168));
    Caption(c, 244, 90, 13, "or take it into your inventory as it is.", Rgb(214, 200, 168));
    TextStyle death;
    death.top = Rgb(255, 140, 120);
    death.bottom = Rgb(190, 30, 30);
    death.outline = Rgb(30, 8, 8);
    death.outlineWidth = 1;
    FancyTextCentred(c, TitleFont(), 20, 168, 108, "Death", death);
    TextStyle life;
    life.top = Rgb(255, 250, 200);
    life.bottom = Rgb(220, 170, 50);
    life.outline = Rgb(40, 24, 8);
    life.outlineWidth = 1;
    FancyTextCentred(c, TitleFont(), 20, 206, 108, "Life", life);
    TextStyle head;
    head.outline = Rgb(30, 20, 12);
    head.outlineWidth = 1;
    FancyTextCentred(c, TitleFont(), 22, 672, 230, "The Balance", head);
    const char* lines[] = {"Death hardens Fire into Lava,", "Water into Ice, Earth into Metal.",
                           "Life lifts Fire into Spirit,",  "Water into Mist, Earth into Quake.",
                           "Each choice turns the face",    "of the gods above."};
    for (int i = 0; i < 6; ++i)
        Caption(c, 672, 262 + i * 16, 11, lines[i], Rgb(214, 204, 180));
    Caption(c, 203, 308, 12, "~ Description ~", Rgb(200, 186, 150));
    Caption(c, 400, 546, 13,
            "Every element must be placed before the battle begins:", Rgb(200, 186, 156));
    Caption(c, 400, 566, 13, "transform or take the last of each stock, then press OK.",
            Rgb(180, 168, 144));
    LiftDarks(c);
    return c;
}

// The Life and Death bar: a column of pale essence light.
Canvas LifeDeathBar() {
    Canvas c(20, 100);
    ShadeAll(c, [](float x, float y) {
        float u = (x - 10) / 10;
        float k = std::clamp(1 - u * u, 0.0f, 1.0f);
        float n = Fbm(x * 0.2f, y * 0.06f, 131, 4);
        Rgba base = Mix(Rgb(90, 70, 150), Rgb(220, 210, 255), k);
        base = Mix(base, Rgb(255, 250, 240), std::pow(k, 5.0f) * 0.7f);
        return Scale(base, 0.85f + 0.3f * n);
    });
    LiftDarks(c);
    return c;
}

// The column buttons, nine frames of 18: Death (normal, pressed, unavailable), Life, Take.
Canvas ColumnButtons() {
    const int w = 18, h = 126;
    Canvas strip(9 * w, h);
    const char* words[] = {"DEATH", "LIFE", "TAKE"};
    const Rgba gems[] = {Rgb(220, 40, 40), Rgb(250, 200, 70), Rgb(200, 210, 230)};
    for (int b = 0; b < 3; ++b)
        for (int s = 0; s < 3; ++s) {
            bool pressed = s == 1, off = s == 2;
            Relief r(w, h, 3);
            std::vector<Material> mats = PageMaterials(140 + b);
            Rgba gem = off ? Rgb(80, 80, 86) : gems[b];
            mats.push_back(Glowing([gem, pressed](float, float) {
                return pressed ? Mix(gem, Rgb(255, 255, 255), 0.35f) : gem;
            }));
            if (off) mats[kBronze] = Metal(Rgb(96, 94, 92), 150, 0.3f);
            r.Box(0, 0, w, h, 0, {0, 0, 0, kDeepStone}); // the socket shows at the corners
            r.Box(0, 0, w, h, 3, {2, 0, 4, kBronze});
            r.Box(2, 2, w - 2, h - 2, 2,
                  {2, 4, pressed ? 2.0f : 6.0f, pressed ? kDeepStone : kSlate, false,
                   Profile::Smooth});
            r.Ellipse(9, 12, 5, 5, {3, 4, 8, kPageMaterials});
            // An arrow at the bottom, down towards the inventory.
            r.Polygon({{4, 108}, {14, 108}, {9, 118}}, {2, 0, 3, off ? kDeepStone : kGold, true});
            Canvas c = r.Render(mats);
            Rgba ink =
                off ? Rgb(120, 118, 116) : (pressed ? Rgb(255, 250, 230) : Rgb(236, 220, 180));
            std::string word = words[b];
            float y0 = 24 + (5 - static_cast<float>(word.size())) * 8;
            for (size_t i = 0; i < word.size(); ++i)
                ShadowTextCentred(c, SerifBoldFont(), 11, 9, y0 + i * 16, std::string(1, word[i]),
                                  ink);
            if (pressed) RadialGlow(c, 9, 60, 40, gems[b], 0.3f);
            LiftDarks(c);
            strip.Draw(c, (b * 3 + s) * w, 0);
        }
    return strip;
}

// OK: frame 1 ready (lit), frame 2 not ready (dim).
Canvas OkButton() {
    const int w = 52, h = 46;
    Canvas strip(2 * w, h);
    for (int f = 0; f < 2; ++f) {
        bool ready = f == 0;
        Relief r(w, h, 3);
        std::vector<Material> mats = PageMaterials(160);
        if (!ready) mats[kBronze] = Metal(Rgb(100, 96, 92), 161, 0.3f);
        r.Box(0, 0, w, h, 0, {0, 0, 0, kDeepStone}); // the socket shows at the corners
        r.Box(0, 0, w, h, 8, {3, 0, 5, kBronze});
        r.Box(4, 4, w - 4, h - 4, 6,
              {3, 5, 7, ready ? kSlate : kDeepStone, false, Profile::Smooth});
        Canvas c = r.Render(mats);
        if (ready) RadialGlow(c, w / 2.0f, h / 2.0f, 30, Rgb(120, 255, 140), 0.35f);
        TextStyle s;
        if (ready) {
            s.top = Rgb(255, 250, 210);
            s.bottom = Rgb(230, 180, 60);
            s.glow = Rgb(255, 210, 100);
            s.glowRadius = 3;
            s.glowStrength = 0.7f;
        } else {
            s.top = Rgb(140, 136, 130);
            s.bottom = Rgb(100, 96, 92);
        }
        s.outline = Rgb(20, 16, 14);
        s.outlineWidth = 1;
        FancyTextCentred(c, TitleFont(), 30, w / 2.0f, 3, "OK", s);
        LiftDarks(c);
        strip.Draw(c, f * w, 0);
    }
    return strip;
}

// The faces of the gods in one carved mask: 1 neutral stone, 2 the good god in gold,
// 3 the evil god in obsidian. The three share their geometry so that blends between them
// read as one face changing.
Canvas Faces() {
    // Drawn large and scaled down to the frame: 314 x 196, clear of the columns below.
    const int w = 502, h = 313, fw = 314, fh = 196;
    Canvas strip(3 * fw, fh);
    const float cx = 265, cy = 156;
    for (int f = 0; f < 3; ++f) {
        Relief r(w, h, 2);
        std::vector<Material> mats = PageMaterials(170 + f);
        Material skin = f == 0   ? Marble(Rgb(196, 196, 200), Rgb(140, 140, 150), 175)
                        : f == 1 ? Metal(Rgb(236, 186, 80), 176, 0.8f)
                                 : Stone(Rgb(46, 36, 44), 177, 0.1f);
        if (f == 2) {
            skin.specular = 0.45f;
            skin.shininess = 30;
        }
        Material backdrop = Glowing([f](float x, float y) {
            float d = std::hypot(x - 265, y - 156) / 260;
            float n = Fbm(x * 0.012f, y * 0.012f, 180 + f, 4);
            Rgba inner = f == 0 ? Rgb(70, 80, 100) : f == 1 ? Rgb(255, 220, 140) : Rgb(150, 20, 20);
            Rgba outer = f == 0 ? Rgb(20, 24, 36) : f == 1 ? Rgb(180, 90, 30) : Rgb(24, 6, 10);
            return Scale(Mix(inner, outer, std::clamp(d, 0.0f, 1.0f)), 0.8f + 0.4f * n);
        });
        Material eye = Glowing([f](float, float) {
            return f == 0 ? Rgb(120, 130, 150) : f == 1 ? Rgb(255, 255, 230) : Rgb(255, 50, 30);
        });
        Material horn = Stone(Rgb(200, 190, 170), 178, 0.12f);
        horn.specular = 0.3f;
        mats.push_back(skin);     // +0
        mats.push_back(backdrop); // +1
        mats.push_back(eye);      // +2
        mats.push_back(horn);     // +3
        const int kSkin = kPageMaterials, kBack = kSkin + 1, kEye = kSkin + 2, kHorn = kSkin + 3;
        r.Box(0, 0, w, h, 0, {0, 0, 0, kBack});
        // Behind the head: the good god's rays, the evil god's horns.
        if (f == 1)
            for (int i = 0; i < 16; ++i) {
                float a = i * 3.14159265f / 8;
                r.Polygon({{cx + std::cos(a - 0.1f) * 90, cy + std::sin(a - 0.1f) * 100},
                           {cx + std::cos(a) * 150, cy + std::sin(a) * 150},
                           {cx + std::cos(a + 0.1f) * 90, cy + std::sin(a + 0.1f) * 100}},
                          {4, 0, 6, kGold});
            }
        if (f == 2)
            for (float s : {-1.0f, 1.0f}) {
                std::vector<Canvas::Point> hornPts;
                for (int i = 0; i <= 12; ++i) {
                    float t = i / 12.0f;
                    hornPts.push_back({cx + s * (40 + 70 * t + 20 * std::sin(t * 3)),
                                       cy - 70 - 90 * t + 40 * t * t});
                }
                for (int i = 12; i >= 0; --i) {
                    float t = i / 12.0f, wdt = 40 * (1 - t);
                    hornPts.push_back({cx + s * (40 + 70 * t + 20 * std::sin(t * 3) - wdt),
                                       cy - 70 - 90 * t + 40 * t * t + wdt});
                }
                r.Polygon(hornPts, {8, 0, 14, kHorn});
            }
        // The head: a dome, narrower at the jaw.
        r.Shape(
            [=](float x, float y) {
                float v = (y - cy) / 108;
                float rx = 84 * (1 - 0.28f * std::max(0.0f, v) * std::max(0.0f, v) -
                                 0.05f * std::max(0.0f, -v));
                return SdEllipse(x, y, cx, cy, rx, 108);
            },
            cx - 90, cy - 110, cx + 90, cy + 110, {70, 0, 34, kSkin, false, Profile::Round});
        // Deeper hollows at the temples and under the cheekbones.
        for (float s : {-1.0f, 1.0f}) {
            r.Ellipse(cx + s * 70, cy - 20, 14, 30, {14, 0, -6, -1, true, Profile::Smooth});
            r.Ellipse(cx + s * 40, cy + 52, 16, 14, {14, 0, -4, -1, true, Profile::Smooth});
        }
        // Brow, cheeks, nose and chin raised; sockets sunk.
        r.Ellipse(cx - 33, cy - 28, 30, 9, {9, 0, 6, -1, true, Profile::Smooth});
        r.Ellipse(cx + 33, cy - 28, 30, 9, {9, 0, 6, -1, true, Profile::Smooth});
        r.Ellipse(cx - 32, cy - 8, 22, 12, {12, 0, -12, -1, true, Profile::Smooth});
        r.Ellipse(cx + 32, cy - 8, 22, 12, {12, 0, -12, -1, true, Profile::Smooth});
        r.Ellipse(cx - 44, cy + 26, 22, 18, {18, 0, 5, -1, true, Profile::Smooth});
        r.Ellipse(cx + 44, cy + 26, 22, 18, {18, 0, 5, -1, true, Profile::Smooth});
        r.Polygon({{cx - 5, cy - 22}, {cx + 5, cy - 22}, {cx + 12, cy + 30}, {cx - 12, cy + 30}},
                  {7, 0, 14, -1, true, Profile::Smooth});
        r.Ellipse(cx, cy + 30, 16, 7, {7, 0, 5, -1, true, Profile::Smooth});
        r.Ellipse(cx, cy + 88, 28, 16, {16, 0, 6, -1, true, Profile::Smooth});
        // The mouth: neutral straight, good smiling, evil grim.
        float curve = f == 0 ? 0 : f == 1 ? 5 : -6;
        std::vector<Canvas::Point> lips;
        for (int i = 0; i <= 10; ++i) {
            float t = i / 10.0f * 2 - 1;
            lips.push_back({cx + t * 26, cy + 56 - curve * t * t});
        }
        for (int i = 10; i >= 0; --i) {
            float t = i / 10.0f * 2 - 1;
            lips.push_back({cx + t * 26, cy + 56 - curve * t * t + 9 * (1 - t * t) + 1});
        }
        r.Polygon(lips, {4, 0, 4, -1, true, Profile::Smooth});
        for (int i = 0; i < 10; ++i) {
            float t0 = i / 10.0f * 2 - 1, t1 = (i + 1) / 10.0f * 2 - 1;
            float x0 = cx + t0 * 24, x1 = cx + t1 * 24;
            float y0 = cy + 59 - curve * t0 * t0, y1 = cy + 59 - curve * t1 * t1;
            r.Polygon({{x0, y0 - 1}, {x1, y1 - 1}, {x1, y1 + 1}, {x0, y0 + 1}},
                      {1, 0, -4, -1, true});
        }
        // The eyes: stone lids for the neutral face, light for the gods.
        for (float s : {-1.0f, 1.0f}) {
            float ex = cx + s * 32, ey = cy - 8;
            if (f == 0) {
                r.Ellipse(ex, ey, 14, 6, {6, 0, 5, -1, true, Profile::Smooth});
            } else {
                float slant = f == 2 ? 4 * s : 0;
                r.Polygon({{ex - 14, ey + slant * -0.5f},
                           {ex, ey - 6},
                           {ex + 14, ey + slant * 0.5f},
                           {ex, ey + 5}},
                          {2, 0, 1, kEye, true});
            }
        }
        // A circlet on the brow of the good god, a rune on the evil one's.
        if (f == 1) r.Ellipse(cx, cy - 56, 8, 8, {4, 0, 6, kEnamel, true});
        if (f == 2)
            r.Polygon({{cx, cy - 70}, {cx + 7, cy - 52}, {cx, cy - 46}, {cx - 7, cy - 52}},
                      {2, 0, 3, kCrimson, true});
        Canvas c = r.Render(mats);
        for (float s : {-1.0f, 1.0f}) {
            if (f == 1) RadialGlow(c, cx + s * 32, cy - 8, 22, Rgb(255, 240, 180), 0.7f);
            if (f == 2) RadialGlow(c, cx + s * 32, cy - 8, 24, Rgb(255, 40, 20), 0.8f);
        }
        if (f == 1) RadialGlow(c, cx, cy - 40, 170, Rgb(255, 230, 160), 0.2f);
        Canvas small = c.Resized(fw, fh);
        // A carved edge along the bottom, where the portrait meets the screen.
        Relief edge(fw, fh, 2);
        edge.Box(0, fh - 6, fw, fh, 0, {2, 0, 5, kBronze});
        small.Draw(edge.Render(PageMaterials(190)), 0, 0);
        // The screen blends the Life or Death face over the Balance one as the alignment grows:
        // their captions stand apart, so that the two never overprint each other.
        const char* caption[] = {"Balance", "Life", "Death"};
        Caption(small, f == 0 ? 52 : 262, fh - 26, 13, caption[f], Rgb(240, 230, 200));
        LiftDarks(small);
        strip.Draw(small, f * fw, 0);
    }
    return strip;
}

} // namespace

void ElementScreenPictures(Forge& forge, int part) {
    auto add = [&](const std::string& name, const Canvas& c) {
        forge.AddBmp(name, c, Keying::ColourKey);
    };
    if (part == 0) {
        add("buildelementsscreen.bmp", Background());
        add("lifedeathmeter.bmp", LifeDeathBar());
        add("dln.bmp", ColumnButtons());
        add("ok.bmp", OkButton());
    } else {
        add("faces.bmp", Faces());
    }
}

} // namespace forge::screens

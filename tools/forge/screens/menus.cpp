// The menu pages of "interface2.pck": the main page, the load and save pages and the options
// page, each an 800 x 400 background shown at (0, 100) with its button strips.
#include "pieces.h"
#include "screens.h"

#include <cmath>

namespace forge::screens {

namespace {

constexpr int kPageTop = 100; // the pages are shown at screen y 100
constexpr int kButtonHeight = 22;

// A button's place on screen.
struct Slot {
    int x, y, width;
};

// Sockets sit around the button pictures; the area above a button, where the pointer also
// highlights it, is part of the socket.
void ButtonSocket(Relief& r, const Slot& s, int height = kButtonHeight) {
    Socket(r, s.x - 3, s.y - kPageTop - 3, s.x + s.width + 3, s.y - kPageTop + height + 3, 5, 6);
}

Relief PageBase() {
    Relief r(800, 400, 1);
    PageFrame(r, 0, 0, 800, 400, 16);
    return r;
}

// The main page: the title and emblem on the right, the five buttons in their sockets.
Canvas MainMenuPage() {
    Relief r = PageBase();
    const Slot slots[] = {
        {170, 230, 232}, {170, 295, 232}, {170, 355, 230}, {170, 410, 230}, {170, 455, 228}};
    // A carved tablet behind the buttons.
    r.Box(140, 40, 432, 388, 10, {8, 0, 6, kSlate, true});
    r.Box(150, 50, 422, 378, 8, {3, 6, 4, kDeepStone, false, Profile::Chamfer});
    for (const Slot& s : slots)
        ButtonSocket(r, s);
    // A panel under the title.
    GlassPanel(r, 470, 40, 770, 120, 5);
    Canvas c = RenderPage(r, 11);
    Emblem(c, 620, 250, 112, 12);
    Title(c, 620, 38, 62, "Zelk");
    Caption(c, 620, 104, 13, "The War of the Elements");
    Caption(c, 286, 60, 14, "Choose your path", Rgb(200, 184, 146));
    LiftDarks(c);
    return c;
}

Canvas LoadSavePage(bool save) {
    Relief r = PageBase();
    GlassPanel(r, 120, 60, 680, 250, 6);
    if (save) {
        ButtonSocket(r, {330, 405, 110});
    } else {
        ButtonSocket(r, {285, 405, 145});
    }
    // Back reaches into the frame's right border: a tablet over the border's corner carries
    // it, so the frame steps around the button instead of running under it.
    r.Box(664, 336, 800, 400, 8, {8, 0, 6, kSlate, true});
    ButtonSocket(r, {680, 450, 115});
    Canvas c = RenderPage(r, save ? 23 : 21);
    Title(c, 400, 62, 52, save ? "Save Game" : "Load Game");
    if (save) {
        Caption(c, 400, 140, 16, "The battle is paused.");
        Caption(c, 400, 168, 16, "Save it in the game's one save slot;");
        Caption(c, 400, 192, 16, "a game saved before is replaced.");
    } else {
        Caption(c, 400, 140, 16, "Return to the battle you saved last,");
        Caption(c, 400, 166, 16, "with its armies, mana and stones");
        Caption(c, 400, 192, 16, "as you left them.");
    }
    Caption(c, 400, 226, 12, "F6 saves and F7 loads during a battle", Rgb(170, 160, 140));
    LiftDarks(c);
    return c;
}

// The volume controls in the options page's left column: a socket for each minus and plus
// button and level strip, and their labels (the game draws the buttons and levels).
constexpr int kVolumeRows[] = {228, 298}; // screen y of the music and effects rows

void VolumeSockets(Relief& r) {
    for (int y : kVolumeRows) {
        const float top = static_cast<float>(y - kPageTop);
        Socket(r, 28, top - 2, 56, top + kButtonHeight + 2, 3, 6);
        Socket(r, 56, top - 2, 122, top + kButtonHeight + 2, 3, 6);
        Socket(r, 122, top - 2, 150, top + kButtonHeight + 2, 3, 6);
    }
}

void VolumeLabels(Canvas& c) {
    Caption(c, 89, 70, 15, "Volume", Rgb(240, 218, 160));
    const char* names[] = {"Music", "Effects"};
    for (int i = 0; i < 2; ++i)
        Caption(c, 89, static_cast<float>(kVolumeRows[i] - kPageTop - 22), 13, names[i],
                Rgb(196, 188, 170));
}

// The level of a volume in steps of ten: frame k (from 0) has k of ten gems lit.
Canvas VolumeStrip() {
    constexpr int kWidth = 62, kFrames = 11;
    Canvas strip(kWidth * kFrames, kButtonHeight);
    for (int f = 0; f < kFrames; ++f) {
        Relief r(kWidth, kButtonHeight, 3);
        std::vector<Material> mats = PageMaterials(43);
        mats.push_back(Glowing([](float, float y) {
            return Mix(Rgb(255, 240, 190), Rgb(240, 160, 40), std::clamp(y / 18, 0.0f, 1.0f));
        }));
        mats.push_back(Glass(Rgb(20, 26, 44), Rgb(50, 70, 110), 44));
        r.Box(0, 0, kWidth, kButtonHeight, 0, {0, 0, 0, kDeepStone});
        r.Box(0, 0, kWidth, kButtonHeight, 4, {2, 0, 3, kBronze});
        for (int k = 0; k < 10; ++k) {
            const float x = 5.0f + 5.3f * static_cast<float>(k);
            r.Box(x, 5, x + 4, kButtonHeight - 5, 1,
                  {1, 2, 1, k < f ? kPageMaterials : kPageMaterials + 1});
        }
        Canvas c = r.Render(mats);
        LiftDarks(c);
        strip.Draw(c, f * kWidth, 0);
    }
    return strip;
}

// The options page: each toggle sits at its click area with a line that says what it does.
struct OptionLine {
    Slot toggle;
    const char* title;
    const char* help;
};
const OptionLine kOptions[] = {
    {{180, 205, 37}, "Translucent indicators", "selection circles and fighting indicators"},
    {{197, 253, 37}, "Translucent explosions", "fire and impacts blend with the battlefield"},
    {{197, 291, 37}, "Translucent water", "Water elements show the ground through them"},
    {{197, 327, 37},
     "Blended placement squares",
     "fading squares at the cursor; the face of the gods shifts gradually"},
    {{197, 362, 37}, "Citadel glow", "a warm light beneath your citadel"},
};
constexpr int kToggleHeight = 30;

Canvas OptionsPage() {
    Relief r = PageBase();
    GlassPanel(r, 160, 96, 760, 300, 5);
    for (const OptionLine& o : kOptions)
        Socket(r, o.toggle.x - 2, o.toggle.y - kPageTop - 2, o.toggle.x + 37 + 2,
               o.toggle.y - kPageTop + kToggleHeight + 2, 4, 8);
    ButtonSocket(r, {315, 425, 65}, 30);
    VolumeSockets(r);
    Canvas c = RenderPage(r, 31);
    Title(c, 430, 26, 44, "Options");
    for (const OptionLine& o : kOptions) {
        float y = o.toggle.y - kPageTop;
        // Title and help within the toggle's own 30 rows, so the rows do not crowd.
        Label(c, 250, y - 1, 14, o.title, Rgb(240, 218, 160), true);
        Label(c, 250, y + 15, 11, o.help, Rgb(196, 188, 170));
    }
    Caption(c, 560, 330, 12, "A lit gem means the option is on.", Rgb(170, 160, 140));
    Caption(c, 560, 348, 12, "OK keeps the settings for the next game.", Rgb(170, 160, 140));
    VolumeLabels(c);
    LiftDarks(c);
    return c;
}

// A toggle: frame 1 off (a dark gem), frame 2 on (the gem lit).
Canvas ToggleStrip() {
    Canvas strip(74, kToggleHeight);
    for (int f = 0; f < 2; ++f) {
        Relief r(37, kToggleHeight, 3);
        std::vector<Material> mats = PageMaterials(41);
        Material gem = f ? Glowing([](float x, float y) {
            float d = std::hypot(x - 16, y - 12) / 12;
            return Mix(Rgb(255, 255, 230), Rgb(250, 170, 40), std::clamp(d, 0.0f, 1.0f));
        })
                         : Glass(Rgb(20, 26, 44), Rgb(50, 70, 110), 42);
        mats.push_back(gem);
        r.Box(0, 0, 37, kToggleHeight, 0, {0, 0, 0, kDeepStone}); // the socket shows at the corners
        r.Box(0, 0, 37, kToggleHeight, 6, {3, 0, 4, kBronze});
        r.Box(3, 3, 34, kToggleHeight - 3, 5, {2, 4, 2, kDeepStone, false, Profile::Chamfer});
        r.Ellipse(18.5f, kToggleHeight / 2.0f, 10, 10, {3, 2, 5, kGold});
        r.Ellipse(18.5f, kToggleHeight / 2.0f, 7, 7, {5, 5, 8, kPageMaterials});
        Canvas c = r.Render(mats);
        if (f) RadialGlow(c, 18.5f, kToggleHeight / 2.0f, 17, Rgb(255, 190, 80), 0.45f);
        LiftDarks(c);
        strip.Draw(c, f * 37, 0);
    }
    return strip;
}

} // namespace

void ForgeMenus(Forge& forge, int part) {
    auto add = [&](const std::string& name, const Canvas& c) {
        forge.AddBmp(name, c, Keying::ColourKey);
    };
    switch (part) {
    case 0:
        add("interface_mainmenu.bmp", MainMenuPage());
        break;
    case 1:
        add("interface_loadgame.bmp", LoadSavePage(false));
        add("interface_savegame.bmp", LoadSavePage(true));
        break;
    case 2:
        add("interface_options.bmp", OptionsPage());
        break;
    case 3: {
        const char* labels[] = {"New Game", "Load or Save", "Options", "Credits", "Exit"};
        const int widths[] = {232, 232, 230, 230, 228};
        for (int i = 0; i < 5; ++i)
            add("interface_mainmenu_button" + std::to_string(i + 1) + ".bmp",
                ButtonStrip(widths[i], kButtonHeight, labels[i], 19));
        add("interface_loadgame_button1.bmp", ButtonStrip(145, kButtonHeight, "Load", 19));
        add("interface_loadgame_button2.bmp", ButtonStrip(115, kButtonHeight, "Back", 19));
        add("interface_savegame_button1.bmp", ButtonStrip(110, kButtonHeight, "Save", 19));
        Canvas toggle = ToggleStrip();
        for (int i = 1; i <= 5; ++i)
            add("interface_options_button" + std::to_string(i) + ".bmp", toggle);
        add("interface_options_button6.bmp", ButtonStrip(65, 30, "OK", 22));
        add("interface_options_minus.bmp", ButtonStrip(24, kButtonHeight, "-", 30));
        add("interface_options_plus.bmp", ButtonStrip(24, kButtonHeight, "+", 26));
        add("interface_options_volume.bmp", VolumeStrip());
        break;
    }
    }
}

} // namespace forge::screens

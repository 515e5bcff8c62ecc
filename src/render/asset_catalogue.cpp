#include "render/asset_catalogue.h"

#include "core/fatal_error.h"
#include "platform/image_file.h"
#include "render/display.h"

#include <array>

namespace zelk {

namespace {

struct ElementPictures {
    const char *standing, *enemyStanding, *move, *enemyMove, *attack, *enemyAttack;
    Integer moveWidth, attackWidth;
    const char* placement;
    Integer placementWidth;
};

// Types 1..9 in type order.
constexpr std::array<ElementPictures, 9> kElementPictures{{
    {"Fire.bmp", "Fireenemy.bmp", "firemove.bmp", "fireenemymove.bmp", "fireattack.bmp",
     "fireenemyattack.bmp", 74, 74, "fireplacement.bmp", 74},
    {"Water.bmp", "waterenemy.bmp", "watermove.bmp", "waterenemymove.bmp", "waterattack.bmp",
     "waterenemyattack.bmp", 195, 195, "waterplacement.bmp", 195},
    {"Earth.bmp", "Earthenemy.bmp", "earthmove.bmp", "earthenemymove.bmp", "earthattack.bmp",
     "earthenemyattack.bmp", 160, 160, "earthplacement.bmp", 160},
    {"Lava.bmp", "lavaenemy.bmp", "lavamove.bmp", "lavaenemymove.bmp", "lavattack.bmp",
     "lavaenemyattack.bmp", 120, 120, "lavaplacement.bmp", 120},
    {"Ice.bmp", "iceenemy.bmp", "icemove.bmp", "iceenemymove.bmp", "iceattack.bmp",
     "iceenemyattack.bmp", 122, 122, "iceplacement.bmp", 122},
    {"Metal.bmp", "metalenemy.bmp", "metalmove.bmp", "metalenemymove.bmp", "metalattack.bmp",
     "metalenemyattack.bmp", 115, 115, "metalplacement.bmp", 115},
    {"Spirit.bmp", "spiritenemy.bmp", "spiritmove.bmp", "spiritenemymove.bmp", "spiritattack.bmp",
     "spiritenemyattack.bmp", 100, 110, "spiritplacement.bmp", 59},
    {"Mist.bmp", "mistenemy.bmp", "mistmove.bmp", "mistenemymove.bmp", "mistattack.bmp",
     "mistenemyattack.bmp", 100, 110, "mistplacement.bmp", 59},
    {"Quake.bmp", "quakeenemy.bmp", "quakemove.bmp", "quakeenemymove.bmp", "quakeattack.bmp",
     "quakeenemyattack.bmp", 141, 157, "quakeplacement.bmp", 155},
}};

constexpr int kLava = 4;

// Builds the catalogue's table in load order.
class TableBuilder {
  public:
    TableBuilder(std::vector<Picture>& pictures, std::vector<Rect>& rects)
        : pictures_(pictures), rects_(rects) {}

    // A picture with a rectangle of its own; `Shared` adds one to the previous picture's.
    TableBuilder& Own(int group, std::string_view pack, const char* name, Integer frame = 0,
                      bool system = true) {
        rects_.emplace_back();
        return Add(group, pack, name, frame, system, static_cast<int>(rects_.size()) - 1);
    }
    TableBuilder& Shared(int group, std::string_view pack, const char* name, Integer frame = 0,
                         bool system = true) {
        return Add(group, pack, name, frame, system, pictures_.back().RectIndex);
    }
    TableBuilder& SharedWith(const char* other, int group, std::string_view pack, const char* name,
                             Integer frame = 0, bool system = true) {
        for (const Picture& p : pictures_)
            if (p.Name == other) return Add(group, pack, name, frame, system, p.RectIndex);
        return Own(group, pack, name, frame, system);
    }

  private:
    TableBuilder& Add(int group, std::string_view pack, const char* name, Integer frame,
                      bool system, int rect) {
        Picture p;
        p.Name = name;
        p.Pack = pack;
        p.Group = group;
        p.RectIndex = rect;
        p.SystemMemory = system;
        p.FrameWidth = frame;
        pictures_.push_back(std::move(p));
        return *this;
    }
    std::vector<Picture>& pictures_;
    std::vector<Rect>& rects_;
};

void BuildTable(std::vector<Picture>& pictures, std::vector<Rect>& rects) {
    TableBuilder t(pictures, rects);
    const auto I = kInterfacePack, I2 = kInterface2Pack, E = kElementsPack, B = kBuildingsPack,
               F = kFireworksPack;
    const bool display = false;

    t.Own(0, I, "levelload.bmp").Own(0, I, "levelloadbar.bmp").Own(0, I, "buildelementsscreen.bmp");

    t.Own(1, I, "briefingsscreen.bmp").Own(1, I, "briefingtitleletters.bmp", 41);
    t.Own(1, I, "interface_part4.bmp", 0, display)
        .Shared(1, I, "interface_part4good.bmp", 0, display)
        .Shared(1, I, "interface_part4evil.bmp", 0, display);
    t.Own(1, I, "button1.bmp", 76).Shared(1, I, "button1gray.bmp");
    t.Own(1, I, "victory1.bmp").Shared(1, I, "defeat1.bmp");
    t.Own(1, I, "cursor1.bmp", 0, display)
        .Shared(1, I, "cursor2.bmp", 0, display)
        .Shared(1, I, "cursor7.bmp", 0, display);
    t.Own(1, I, "cursor3.bmp", 45, display)
        .Shared(1, I, "cursor4.bmp", 45, display)
        .Shared(1, I, "cursor5.bmp", 45, display)
        .Shared(1, I, "cursor6.bmp", 45, display);
    t.Own(1, I, "credits.bmp");
    t.Own(1, I2, "interface_mainmenu.bmp");
    const char* menuButtons[] = {"interface_mainmenu_button1.bmp", "interface_mainmenu_button2.bmp",
                                 "interface_mainmenu_button3.bmp", "interface_mainmenu_button4.bmp",
                                 "interface_mainmenu_button5.bmp"};
    const Integer menuWidths[] = {232, 232, 230, 230, 228};
    for (int i = 0; i < 5; ++i)
        t.Own(1, I2, menuButtons[i], menuWidths[i]);
    t.Own(1, I2, "interface_loadgame.bmp")
        .Own(1, I2, "interface_loadgame_button1.bmp", 145)
        .Own(1, I2, "interface_loadgame_button2.bmp", 115);
    t.Own(1, I2, "interface_savegame.bmp").Own(1, I2, "interface_savegame_button1.bmp", 110);
    t.Own(1, I2, "interface_options.bmp");
    const char* optionButtons[] = {
        "interface_options_button1.bmp", "interface_options_button2.bmp",
        "interface_options_button3.bmp", "interface_options_button4.bmp",
        "interface_options_button5.bmp", "interface_options_button6.bmp"};
    for (int i = 0; i < 6; ++i)
        t.Own(1, I2, optionButtons[i], i < 5 ? 37 : 65);

    t.Own(2, I, "messageokbutton.bmp");
    t.Own(2, I, "meleeindicator.bmp", 195).Shared(2, I, "meleeindicatorenemy.bmp", 195);
    for (const auto& e : kElementPictures)
        t.Own(2, I, e.placement, e.placementWidth);
    t.Own(2, I, "manastoneplacement.bmp", 189);
    t.Own(2, I, "selectioncircle.bmp").Own(2, I, "minimapframe.bmp");
    t.Own(2, I, "InvArrows.bmp", 36).Own(2, I, "invelements.bmp", 50);
    t.Own(2, I, "lifedeathmeter.bmp").Own(2, I, "dln.bmp", 18);

    t.Own(3, B, "manastoneconstruction.bmp", 189)
        .Shared(3, B, "manastoneenemyconstruction.bmp", 189);
    t.Own(3, I, "ManaMeter.bmp", 139, display)
        .Shared(3, I, "manameterevil.bmp", 139, display)
        .Shared(3, I, "manametergood.bmp", 139, display);
    t.Own(3, I, "Meter1.bmp", 0, display);
    for (const char* m : {"Meter2.bmp", "meter1e.bmp", "meter2e.bmp", "meter1grey.bmp",
                          "meter2grey.bmp", "meter1egray.bmp", "meter2egrey.bmp"})
        t.Shared(3, I, m, 0, display);
    t.Own(3, I, "meleeorranged.bmp", 38).Shared(3, I, "meleeorrangede.bmp", 38);
    t.Own(3, I, "evasionmeter.bmp");
    t.Own(3, B, "manastone.bmp").Shared(3, B, "manastoneenemy.bmp");
    t.Own(3, I, "ok.bmp", 52);

    t.Own(4, I, "collisionsquares.bmp", 20);
    t.Own(4, F, "evadedexplosion.bmp", 30).Own(4, F, "meleeexplosion.bmp", 55);
    t.SharedWith("victory1.bmp", 4, I, "finalvictory.bmp");
    t.Own(4, E, "lavaprojectile.bmp");

    t.Own(5, B, "PlayerCitadel1.bmp")
        .Own(5, B, "EnemyCitadel1.bmp")
        .Own(5, B, "citadel1shadow.bmp");
    t.Own(5, F, "expl1.bmp", 220).Own(5, I, "faces.bmp", 314);

    for (const auto& e : kElementPictures)
        t.Own(6, E, e.attack, e.attackWidth).Shared(6, E, e.enemyAttack, e.attackWidth);
    for (int type : {kLava, 1, 2, 3, 5, 6, 7, 8, 9}) {
        const auto& e = kElementPictures[static_cast<size_t>(type - 1)];
        t.Own(6, E, e.standing);
        if (type == kLava)
            t.Own(6, E, e.enemyStanding);
        else
            t.Shared(6, E, e.enemyStanding);
        t.Own(6, E, e.move, e.moveWidth).Shared(6, E, e.enemyMove, e.moveWidth);
    }
    t.Own(6, E, "Creation.bmp").Own(6, E, "Oblivion.bmp");
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void LoadInto(AssetSource& source, std::string_view pack, std::string_view entry, Surface& surface,
              Rect& rect) {
    std::filesystem::path file = source.Extract(pack, entry);
    std::string error;
    if (!LoadSurface(surface, file, rect, 0, true, error))
        throw FatalError("The picture \"" + std::string(entry) + "\" in the pack \"" +
                         std::string(pack) + "\" cannot be read. " + error);
}

void LoadGroup(AssetCatalogue& c, AssetSource& source, SpriteSizes& sizes, int group) {
    for (Picture& p : c.Entries())
        if (p.Group == group) LoadInto(source, p.Pack, p.Name, p.Pixels, c.RectOf(p.Name));
    // The sizes the rules measure by, from the pictures loaded so far.
    for (size_t type = 1; type <= kElementPictures.size(); ++type)
        sizes.ElementSize[type] = c.RectOf(kElementPictures[type - 1].standing);
    sizes.ManastoneSize = c.RectOf("manastone.bmp");
    sizes.PlayerCitadelSize = c.RectOf("PlayerCitadel1.bmp");
    sizes.EnemyCitadelSize = c.RectOf("EnemyCitadel1.bmp");
}

} // namespace

AssetCatalogue::AssetCatalogue() {
    BuildTable(pictures_, rects_);
    for (size_t i = 0; i < pictures_.size(); ++i)
        index_.emplace(Lower(pictures_[i].Name), i);
}

Picture& AssetCatalogue::Entry(std::string_view name) {
    auto it = index_.find(Lower(name));
    if (it == index_.end())
        throw FatalError("The picture \"" + std::string(name) + "\" is not in the catalogue.");
    return pictures_[it->second];
}

void LoadStartupSurfaces(AssetCatalogue& c, AssetSource& source, SpriteSizes& sizes) {
    LoadGroup(c, source, sizes, 0);
}

void LoadLevelSurfaces(AssetCatalogue& c, AssetSource& source, SpriteSizes& sizes, int group) {
    if (group >= 1 && group <= 6) LoadGroup(c, source, sizes, group);
}

std::string MinimapFile(Integer arc, Integer level) {
    int first = 0, count = 0;
    if (arc == 1) first = 1, count = 8;
    if (arc == 2) first = 9, count = 6;
    if (arc == 3) first = 15, count = 6;
    if (level < 1 || level > count) return "";
    return "minimap" + std::to_string(first + level - 1) + ".bmp";
}

void LoadMapSurfaces(AssetCatalogue& c, AssetSource& source, Rect& view, std::string_view mapFile,
                     Integer arc, Integer level) {
    // The map picture is decoded straight into the map surface; no bitmap is written.
    std::filesystem::path map = source.Extract(kMapsPack, mapFile);
    RgbImage image;
    std::string error;
    if (!ReadImageFile(map, image, error))
        throw FatalError("The map picture \"" + std::string(mapFile) + "\" in the pack \"" +
                         std::string(kMapsPack) + "\" cannot be read. " + error);
    std::string minimap = MinimapFile(arc, level);
    if (!minimap.empty()) {
        LoadInto(source, kInterfacePack, minimap, c.Minimap, c.MinimapRect);
        c.MinimapName = minimap;
    }
    LoadSurfaceFromRgb(c.MapSurface, image.Width, image.Height, image.Pixels.data(), view, 0);
    source.KillTempFiles();
}

void ReleaseSurfaces(AssetCatalogue& c) {
    for (Picture& p : c.Entries())
        p.Pixels = Surface();
    c.MapSurface = Surface();
    c.Minimap = Surface();
}

} // namespace zelk

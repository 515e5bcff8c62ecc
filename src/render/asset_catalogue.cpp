/*
 * Builds the fixed table of pictures, decodes them from their packs into surfaces and passes their
 * sizes on to the game's rules. The AssetCatalogue constructor fills the table through
 * TableBuilder and then indexes it by lower-case name. Loading runs group by group: LoadGroup
 * takes bytes from the AssetSource and fills the surface and rectangle of each entry. The index
 * and RectIndex hold positions, so neither vector may be reordered once the table stands. The map
 * and minimap lie outside the table and are loaded by LoadMapSurfaces.
 */
#include "render/asset_catalogue.h"

#include "core/fatal_error.h"
#include "core/lower_case.h"
#include "platform/image_file.h"
#include "render/display.h"
#include "render/picture_names.h"

#include <array>

namespace zelk {

namespace {

// An element number counted from 1; its pictures are at kElementPictures[3].
constexpr int kLava = 4;

// Builds the catalogue's table in load order; each picture's pack and frame width come from
// the table of picture names.
class TableBuilder {
  public:
    TableBuilder(std::vector<Picture>& pictures, std::vector<Rect>& rects)
        : pictures_(pictures), rects_(rects) {}

    // A picture with a rectangle of its own; `Shared` adds one to the previous picture's.
    TableBuilder& Own(int group, std::string_view name, bool system = true) {
        // The new rectangle is the last one, so its position is the size less one.
        rects_.emplace_back();
        return Add(group, name, system, static_cast<int>(rects_.size()) - 1);
    }
    TableBuilder& Shared(int group, std::string_view name, bool system = true) {
        // Needs a picture before it, so a chain starts with Own. A chain passes the same index
        // along: cursor1, cursor2 and cursor7 all use one rectangle, and loading a later variant
        // can overwrite what an earlier one put there.
        return Add(group, name, system, pictures_.back().RectIndex);
    }
    TableBuilder& SharedWith(std::string_view other, int group, std::string_view name,
                             bool system = true) {
        // Compares the spelling exactly, whereas Entry ignores case. When no earlier picture has
        // the name, the new one gets a rectangle of its own.
        for (const Picture& p : pictures_)
            if (p.Name == other) return Add(group, name, system, p.RectIndex);
        return Own(group, name, system);
    }

  private:
    TableBuilder& Add(int group, std::string_view name, bool system, int rect) {
        // A name without a pack stops the program while the catalogue is being built, before any
        // picture is loaded.
        const PictureName* entry = FindPictureName(name);
        if (!entry) throw FatalError("The picture \"" + std::string(name) + "\" has no pack.");
        Picture p;
        // Keeps the spelling of the names table, which is also the one LoadInto later asks the
        // pack for.
        p.Name = entry->Name;
        p.Pack = entry->Pack;
        p.Group = group;
        p.RectIndex = rect;
        p.SystemMemory = system;
        p.FrameWidth = entry->FrameWidth;
        pictures_.push_back(std::move(p));
        return *this;
    }
    std::vector<Picture>& pictures_;
    std::vector<Rect>& rects_;
};

void BuildTable(std::vector<Picture>& pictures, std::vector<Rect>& rects) {
    TableBuilder t(pictures, rects);
    // Passed as the `system` argument, so the pictures marked with it get SystemMemory false.
    const bool display = false;

    t.Own(0, "levelload.bmp").Own(0, "levelloadbar.bmp").Own(0, "buildelementsscreen.bmp");

    t.Own(1, "briefingsscreen.bmp").Own(1, "briefingtitleletters.bmp");
    t.Own(1, "interface_part4.bmp", display)
        .Shared(1, "interface_part4good.bmp", display)
        .Shared(1, "interface_part4evil.bmp", display);
    t.Own(1, "button1.bmp").Shared(1, "button1gray.bmp");
    t.Own(1, "victory1.bmp").Shared(1, "defeat1.bmp");
    t.Own(1, "cursor1.bmp", display)
        .Shared(1, "cursor2.bmp", display)
        .Shared(1, "cursor7.bmp", display);
    t.Own(1, "cursor3.bmp", display)
        .Shared(1, "cursor4.bmp", display)
        .Shared(1, "cursor5.bmp", display)
        .Shared(1, "cursor6.bmp", display);
    t.Own(1, "credits.bmp");
    t.Own(1, "interface_mainmenu.bmp");
    const char* menuButtons[] = {"interface_mainmenu_button1.bmp", "interface_mainmenu_button2.bmp",
                                 "interface_mainmenu_button3.bmp", "interface_mainmenu_button4.bmp",
                                 "interface_mainmenu_button5.bmp"};
    for (int i = 0; i < 5; ++i)
        t.Own(1, menuButtons[i]);
    t.Own(1, "interface_loadgame.bmp")
        .Own(1, "interface_loadgame_button1.bmp")
        .Own(1, "interface_loadgame_button2.bmp");
    t.Own(1, "interface_savegame.bmp").Own(1, "interface_savegame_button1.bmp");
    t.Own(1, "interface_options.bmp");
    const char* optionButtons[] = {
        "interface_options_button1.bmp", "interface_options_button2.bmp",
        "interface_options_button3.bmp", "interface_options_button4.bmp",
        "interface_options_button5.bmp", "interface_options_button6.bmp"};
    for (int i = 0; i < 6; ++i)
        t.Own(1, optionButtons[i]);
    t.Own(1, "interface_options_minus.bmp")
        .Own(1, "interface_options_plus.bmp")
        .Own(1, "interface_options_volume.bmp");

    t.Own(2, "messageokbutton.bmp");
    t.Own(2, "meleeindicator.bmp").Shared(2, "meleeindicatorenemy.bmp");
    for (const auto& e : kElementPictures)
        t.Own(2, e.placement);
    t.Own(2, "manastoneplacement.bmp");
    t.Own(2, "selectioncircle.bmp").Own(2, "minimapframe.bmp");
    t.Own(2, "InvArrows.bmp").Own(2, "invelements.bmp");
    t.Own(2, "lifedeathmeter.bmp").Own(2, "dln.bmp");

    t.Own(3, "manastoneconstruction.bmp").Shared(3, "manastoneenemyconstruction.bmp");
    t.Own(3, "ManaMeter.bmp", display)
        .Shared(3, "manameterevil.bmp", display)
        .Shared(3, "manametergood.bmp", display);
    t.Own(3, "Meter1.bmp", display);
    // Each Shared takes the index of the picture just added, so all seven end up with the
    // rectangle of Meter1.bmp.
    for (const char* m : {"Meter2.bmp", "meter1e.bmp", "meter2e.bmp", "meter1grey.bmp",
                          "meter2grey.bmp", "meter1egray.bmp", "meter2egrey.bmp"})
        t.Shared(3, m, display);
    t.Own(3, "meleeorranged.bmp").Shared(3, "meleeorrangede.bmp");
    t.Own(3, "evasionmeter.bmp");
    t.Own(3, "manastone.bmp").Shared(3, "manastoneenemy.bmp");
    t.Own(3, "ok.bmp");

    t.Own(4, "collisionsquares.bmp");
    t.Own(4, "evadedexplosion.bmp").Own(4, "meleeexplosion.bmp");
    // Reuses the rectangle that victory1.bmp got in group 1, although other pictures lie between
    // them.
    t.SharedWith("victory1.bmp", 4, "finalvictory.bmp");
    t.Own(4, "lavaprojectile.bmp");

    t.Own(5, "PlayerCitadel1.bmp").Own(5, "EnemyCitadel1.bmp").Own(5, "citadel1shadow.bmp");
    t.Own(5, "expl1.bmp").Own(5, "faces.bmp");

    for (const auto& e : kElementPictures)
        t.Own(6, e.attack).Shared(6, e.enemyAttack);
    // Type 4 goes first and the rest follow in number order. It is also the one type whose enemy
    // standing picture has its own rectangle; for the others both sides share one.
    for (int type : {kLava, 1, 2, 3, 5, 6, 7, 8, 9}) {
        const auto& e = kElementPictures[static_cast<size_t>(type - 1)];
        t.Own(6, e.standing);
        if (type == kLava)
            t.Own(6, e.enemyStanding);
        else
            t.Shared(6, e.enemyStanding);
        t.Own(6, e.move).Shared(6, e.enemyMove);
    }
    t.Own(6, "Creation.bmp").Own(6, "Oblivion.bmp");
}

void LoadInto(AssetSource& source, std::string_view pack, std::string_view entry, Surface& surface,
              Rect& rect, int frameWidth = 0) {
    const std::string bytes = source.ReadEntry(pack, entry);
    RgbImage image;
    // A result here is the reason for the failure, which ends up in the message after the picture
    // and pack names.
    if (auto error = ReadImageData(std::string(entry), bytes, image))
        throw FatalError("The picture \"" + std::string(entry) + "\" in the pack \"" +
                         std::string(pack) + "\" cannot be read. " + *error);
    LoadSurfaceFromRgb(surface, image.Width, image.Height, image.Pixels.data(), rect, 0);
    // Comes after the pixels are in place, since the runs are found from them. The width stays 0
    // for the minimap, which is not in the table.
    surface.IndexOpaqueRuns(frameWidth);
}

void LoadGroup(AssetCatalogue& c, AssetSource& source, SpriteSizes& sizes, int group) {
    for (Picture& p : c.Entries())
        if (p.Group == group) LoadInto(source, p.Pack, p.Name, p.Pixels, c.RectOf(p), p.FrameWidth);
    // The sizes the rules measure by, from the pictures loaded so far.
    for (size_t type = 1; type <= kElementPictures.size(); ++type)
        sizes.ElementSize[type] = c.RectOf(kElementPictures[type - 1].standing);
    // The sizes are copied after every group, though their pictures arrive at different times: the
    // manastone in group 3, the citadels in group 5 and the standing elements in group 6. Until
    // then a size is that of a rectangle not yet loaded, so the rules can rely on the full set
    // only after group 6. ElementSize counts from 1 like the element types.
    sizes.ManastoneSize = c.RectOf("manastone.bmp");
    sizes.PlayerCitadelSize = c.RectOf("PlayerCitadel1.bmp");
    sizes.EnemyCitadelSize = c.RectOf("EnemyCitadel1.bmp");
}

} // namespace

AssetCatalogue::AssetCatalogue() {
    BuildTable(pictures_, rects_);
    // Stores positions rather than pointers. Should two names differ only in case, emplace keeps
    // the first.
    for (size_t i = 0; i < pictures_.size(); ++i)
        index_.emplace(LowerCase(pictures_[i].Name), i);
}

Picture& AssetCatalogue::Entry(std::string_view name) {
    // Lower-cased like the keys, so "invarrows.bmp" finds "InvArrows.bmp".
    auto it = index_.find(LowerCase(name));
    if (it == index_.end())
        throw FatalError("The picture \"" + std::string(name) + "\" is not in the catalogue.");
    return pictures_[it->second];
}

void LoadStartupSurfaces(AssetCatalogue& c, AssetSource& source, SpriteSizes& sizes) {
    LoadGroup(c, source, sizes, 0);
}

void LoadLevelSurfaces(AssetCatalogue& c, AssetSource& source, SpriteSizes& sizes, int group) {
    // Any other number, group 0 included, loads nothing and raises no error.
    if (group >= 1 && group <= 6) LoadGroup(c, source, sizes, group);
}

std::string MinimapFile(Integer arc, Integer level) {
    // The arcs follow one another in the numbering: arc 2, level 3 gives 9 + 3 - 1, so
    // "minimap11.bmp". An unknown arc leaves count at 0, and then every level fails the range
    // test.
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
    RgbImage image;
    // Decoded before anything is replaced, so an unreadable map picture throws while the previous
    // map is still in place.
    if (auto error =
            ReadImageData(std::string(mapFile), source.ReadEntry(kMapsPack, mapFile), image))
        throw FatalError("The map picture \"" + std::string(mapFile) + "\" in the pack \"" +
                         std::string(kMapsPack) + "\" cannot be read. " + *error);
    std::string minimap = MinimapFile(arc, level);
    // A level without a minimap leaves the one loaded before, and its name, as they are.
    if (!minimap.empty()) {
        LoadInto(source, kInterfacePack, minimap, c.Minimap, c.MinimapRect);
        c.MinimapName = minimap;
    }
    LoadSurfaceFromRgb(c.MapSurface, image.Width, image.Height, image.Pixels.data(), view, 0);
    // Last, because both reads above may have left extracted files.
    source.KillTempFiles();
}

void ReleaseSurfaces(AssetCatalogue& c) {
    // Only pixels are dropped. The table, the index and the rectangles stay, so the groups can be
    // loaded again.
    for (Picture& p : c.Entries())
        p.Pixels = Surface();
    c.MapSurface = Surface();
    c.Minimap = Surface();
}

} // namespace zelk

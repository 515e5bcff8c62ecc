/*
 * Holds the names of the pictures in two constant tables, one row per element type and one list of
 * the rest, and turns them into a single flat list with a lookup over it. PictureNames joins the
 * two tables once, on its first call, and keeps the result for the rest of the program.
 * FindPictureName builds its own index once from that list and answers with pointers into it, so
 * the list must stay unchanged after it is built. A new picture goes into one of the tables, and
 * both functions then pick it up.
 */
#include "render/picture_names.h"

#include "core/lower_case.h"

#include <map>
#include <string>

namespace zelk {

// Types 1..9 in type order.
const std::array<ElementPictures, 9> kElementPictures{{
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

namespace {

// The pictures beside the element types', in the catalogue's load order.
const PictureName kOtherPictures[] = {
    {kInterfacePack, "levelload.bmp"},
    {kInterfacePack, "levelloadbar.bmp"},
    {kInterfacePack, "buildelementsscreen.bmp"},
    {kInterfacePack, "briefingsscreen.bmp"},
    {kInterfacePack, "briefingtitleletters.bmp", 41},
    {kInterfacePack, "interface_part4.bmp"},
    {kInterfacePack, "interface_part4good.bmp"},
    {kInterfacePack, "interface_part4evil.bmp"},
    {kInterfacePack, "button1.bmp", 76},
    {kInterfacePack, "button1gray.bmp"},
    {kInterfacePack, "victory1.bmp"},
    {kInterfacePack, "defeat1.bmp"},
    {kInterfacePack, "cursor1.bmp"},
    {kInterfacePack, "cursor2.bmp"},
    {kInterfacePack, "cursor7.bmp"},
    {kInterfacePack, "cursor3.bmp", 45},
    {kInterfacePack, "cursor4.bmp", 45},
    {kInterfacePack, "cursor5.bmp", 45},
    {kInterfacePack, "cursor6.bmp", 45},
    {kInterfacePack, "credits.bmp"},
    {kInterface2Pack, "interface_mainmenu.bmp"},
    {kInterface2Pack, "interface_mainmenu_button1.bmp", 232},
    {kInterface2Pack, "interface_mainmenu_button2.bmp", 232},
    {kInterface2Pack, "interface_mainmenu_button3.bmp", 230},
    {kInterface2Pack, "interface_mainmenu_button4.bmp", 230},
    {kInterface2Pack, "interface_mainmenu_button5.bmp", 228},
    {kInterface2Pack, "interface_loadgame.bmp"},
    {kInterface2Pack, "interface_loadgame_button1.bmp", 145},
    {kInterface2Pack, "interface_loadgame_button2.bmp", 115},
    {kInterface2Pack, "interface_savegame.bmp"},
    {kInterface2Pack, "interface_savegame_button1.bmp", 110},
    {kInterface2Pack, "interface_options.bmp"},
    {kInterface2Pack, "interface_options_button1.bmp", 37},
    {kInterface2Pack, "interface_options_button2.bmp", 37},
    {kInterface2Pack, "interface_options_button3.bmp", 37},
    {kInterface2Pack, "interface_options_button4.bmp", 37},
    {kInterface2Pack, "interface_options_button5.bmp", 37},
    {kInterface2Pack, "interface_options_button6.bmp", 65},
    {kInterface2Pack, "interface_options_minus.bmp", 24},
    {kInterface2Pack, "interface_options_plus.bmp", 24},
    {kInterface2Pack, "interface_options_volume.bmp", 62},
    {kInterfacePack, "messageokbutton.bmp"},
    {kInterfacePack, "meleeindicator.bmp", 195},
    {kInterfacePack, "meleeindicatorenemy.bmp", 195},
    {kInterfacePack, "manastoneplacement.bmp", 189},
    {kInterfacePack, "selectioncircle.bmp"},
    {kInterfacePack, "minimapframe.bmp"},
    {kInterfacePack, "InvArrows.bmp", 36},
    {kInterfacePack, "invelements.bmp", 50},
    {kInterfacePack, "lifedeathmeter.bmp"},
    {kInterfacePack, "dln.bmp", 18},
    {kBuildingsPack, "manastoneconstruction.bmp", 189},
    {kBuildingsPack, "manastoneenemyconstruction.bmp", 189},
    {kInterfacePack, "ManaMeter.bmp", 139},
    {kInterfacePack, "manameterevil.bmp", 139},
    {kInterfacePack, "manametergood.bmp", 139},
    {kInterfacePack, "Meter1.bmp"},
    {kInterfacePack, "Meter2.bmp"},
    {kInterfacePack, "meter1e.bmp"},
    {kInterfacePack, "meter2e.bmp"},
    {kInterfacePack, "meter1grey.bmp"},
    {kInterfacePack, "meter2grey.bmp"},
    {kInterfacePack, "meter1egray.bmp"},
    {kInterfacePack, "meter2egrey.bmp"},
    {kInterfacePack, "meleeorranged.bmp", 38},
    {kInterfacePack, "meleeorrangede.bmp", 38},
    {kInterfacePack, "evasionmeter.bmp"},
    {kBuildingsPack, "manastone.bmp"},
    {kBuildingsPack, "manastoneenemy.bmp"},
    {kInterfacePack, "ok.bmp", 52},
    {kInterfacePack, "collisionsquares.bmp", 20},
    {kFireworksPack, "evadedexplosion.bmp", 30},
    {kFireworksPack, "meleeexplosion.bmp", 55},
    {kInterfacePack, "finalvictory.bmp"},
    {kElementsPack, "lavaprojectile.bmp"},
    {kBuildingsPack, "PlayerCitadel1.bmp"},
    {kBuildingsPack, "EnemyCitadel1.bmp"},
    {kBuildingsPack, "citadel1shadow.bmp"},
    {kFireworksPack, "expl1.bmp", 220},
    {kInterfacePack, "faces.bmp", 314},
    {kElementsPack, "Creation.bmp"},
    {kElementsPack, "Oblivion.bmp"},
};

} // namespace

// Hands out a reference to the one shared list, so calls after the first cost no building and the
// addresses of its entries stay the same from call to call.
const std::vector<PictureName>& PictureNames() {
    // A function-local static is initialised once, even when several threads make the first call
    // together. Being const, the vector cannot grow later and move its entries, which the pointers
    // kept by FindPictureName depend on. The entries are views of string literals, so no text is
    // copied and none can expire.
    static const std::vector<PictureName> all = [] {
        std::vector<PictureName> v;
        for (const ElementPictures& e : kElementPictures) {
            // Standing pictures are single images, so the frame width is left at its default of 0.
            v.push_back({kElementsPack, e.standing});
            v.push_back({kElementsPack, e.enemyStanding});
            // Both sides' strips share one width per action, so a player strip and its enemy twin
            // must be cut alike. The widths may differ between actions: type 7 gets 100 for
            // moving, 110 for attacking and 59 for placement.
            v.push_back({kElementsPack, e.move, e.moveWidth});
            v.push_back({kElementsPack, e.enemyMove, e.moveWidth});
            v.push_back({kElementsPack, e.attack, e.attackWidth});
            v.push_back({kElementsPack, e.enemyAttack, e.attackWidth});
            // The placement picture is the one picture of a row that comes from another pack, so
            // its pack has to be named here separately.
            v.push_back({kInterfacePack, e.placement, e.placementWidth});
        }
        // Each of the nine rows has added seven entries, so the rest begin at index 63. Appending
        // them last keeps the order promised in the header.
        v.insert(v.end(), std::begin(kOtherPictures), std::end(kOtherPictures));
        return v;
    }();
    return all;
}

// Finds a picture by comparing lower-case forms: "FIRE.BMP" and "fire.bmp" both reach the entry
// written "Fire.bmp". The returned entry keeps the spelling and pack of the table and belongs to
// the shared list, so the caller must not free it.
const PictureName* FindPictureName(std::string_view name) {
    // Building the index calls PictureNames, so the list is complete before the index is and, as
    // statics are destroyed in reverse order, outlives it at exit.
    static const std::map<std::string, const PictureName*, std::less<>> index = [] {
        std::map<std::string, const PictureName*, std::less<>> m;
        // The loop variable must be a reference: the address of a copy would dangle as soon as its
        // iteration ended.
        for (const PictureName& p : PictureNames())
            m.emplace(LowerCase(p.Name), &p);
        return m;
    }();
    // The name sought has to go through the same lowering as the keys, or a name with a capital in
    // it would not match.
    auto it = index.find(LowerCase(name));
    return it == index.end() ? nullptr : it->second;
}

} // namespace zelk

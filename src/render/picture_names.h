#pragma once
#include "world/types.h"

#include <array>
#include <string_view>
#include <vector>

namespace zelk {

// The packs the game's pictures are in, as game paths.
inline constexpr std::string_view kInterfacePack = "\\interface.pck";
inline constexpr std::string_view kInterface2Pack = "\\interface2.pck";
inline constexpr std::string_view kElementsPack = "\\elements.pck";
inline constexpr std::string_view kBuildingsPack = "\\buildings.pck";
inline constexpr std::string_view kFireworksPack = "\\fireworks.pck";
inline constexpr std::string_view kMapsPack = "\\maps.pck";

// One picture the game loads by name: its pack, its entry name and, for a strip of frames
// side by side, the width of one frame (0 for a single picture). The asset catalogue loads
// by this table and the forge draws by it, so that the two cannot name a picture differently.
struct PictureName {
    std::string_view Pack;
    std::string_view Name;
    Integer FrameWidth = 0;
};

// The pictures of one element type, in "elements.pck" but for the placement ghost, which is
// in "interface.pck". The world's painter and the placement preview show them by this table.
struct ElementPictures {
    const char *standing, *enemyStanding, *move, *enemyMove, *attack, *enemyAttack;
    Integer moveWidth, attackWidth;
    const char* placement;
    Integer placementWidth;
};

// Types 1..9 in type order.
extern const std::array<ElementPictures, 9> kElementPictures;

// Every picture of the table: the element types' first, then the rest.
const std::vector<PictureName>& PictureNames();

// The picture of that entry name, matched without regard to letter case; null when the
// game loads no picture of that name.
const PictureName* FindPictureName(std::string_view name);

} // namespace zelk

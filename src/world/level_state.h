#pragma once
#include "world/types.h"

#include <array>
#include <string>

namespace zelk {

constexpr int kMaxBriefingLines = 100;

// What a level file says about the level itself, beside the objectives and the world.
struct LevelState {
    std::string LevelTitle;
    std::string MapFile;    // the map picture inside "\maps.pck"
    Integer MusicTrack = 0; // 1-based playlist entry of the level's tune
    Integer BriefingLineCount = 0;
    std::array<std::string, kMaxBriefingLines + 1> BriefingLines{}; // entries 1..100
    // Top-left corner of the view when the battle starts, from the unit file.
    Integer StartViewX = 0;
    Integer StartViewY = 0;

    bool operator==(const LevelState&) const = default;
};

} // namespace zelk

#pragma once
#include "world/types.h"

#include <span>

namespace zelk {

// One level of the campaign: its place (arc 1 opening, 2 good, 3 evil; level within the arc)
// and its two files inside "\leveldata.PCK".
struct CampaignLevelFiles {
    Integer Arc;
    Integer Level;
    const char* LevelFile;
    const char* UnitFile;
};

// The twenty levels in campaign order, which is also the order of their minimaps. The good
// arc's fourth unit file has no "2", as in the pack.
std::span<const CampaignLevelFiles> CampaignLevels();

} // namespace zelk

#pragma once
#include <string>

#include "world/types.h"

namespace zelk {

// The campaign position: arc 1 opening, 2 good, 3 evil; the level within the arc.
struct CampaignState {
    Integer CampaignArc = 0;
    Integer CampaignLevel = 0;
    Integer FinalArcEnd = 0; // one past the last level of a final arc

    // The level's objectives and their counters.
    Integer ObjTimeLimit = 0; // 1: survive for a time
    Integer ObjStones = 0;    // 1: destroy a number of manastones
    Integer TimeElapsed = 0;  // seconds of the live battle

    // From the level file: the map picture in "\maps.pck" and the view at the start.
    std::string MapFile;
    Integer StartViewX = 0, StartViewY = 0;
};

} // namespace zelk

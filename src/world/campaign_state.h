#pragma once
#include "world/types.h"

namespace zelk {

// The campaign position: arc 1 opening, 2 good, 3 evil; the level within the arc.
struct CampaignState {
    Integer CampaignArc = 0;
    Integer CampaignLevel = 0;
};

} // namespace zelk

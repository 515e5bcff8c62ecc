#pragma once
#include "world/types.h"

namespace zelk {

// State of the menu and story screens.
struct ScreensState {
    Integer MenuPage = 0;
    Long EpilogueScroll = 0;
    Long BriefingScroll = 0;

    bool operator==(const ScreensState&) const = default;
};

} // namespace zelk

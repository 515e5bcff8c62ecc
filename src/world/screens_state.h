#pragma once
#include "world/types.h"

#include <array>
#include <string>
#include <vector>

namespace zelk {

// State of the menu and story screens.
struct ScreensState {
    Integer MenuPage = 0;
    Long EpilogueScroll = 0;
    Long BriefingScroll = 0;

    // The element-selection screen's texts, read once at start-up: the shown lines of the
    // descriptions 0..15 (each file's last line is not shown) and the two lines of each of
    // the nine element buttons, descriptions 3..11 in order.
    std::array<std::vector<std::string>, 16> DescriptionLines{};
    std::array<std::string, 18> ButtonLines{};
};

} // namespace zelk

/*
 * Queues one job per picture share, 4 + 4 + 8 = 16 in all, and hands the list to ParallelFor to
 * run.
 */
#include "screens.h"

#include <functional>
#include <vector>

namespace forge {

void ForgeScreens(Forge& forge) {
    // One job per share of pictures, spread over the cores.
    std::vector<std::function<void()>> jobs;
    jobs.reserve(screens::kMenuParts + screens::kPanelParts + screens::kScreenParts);
    // Each job copies its index, because the loop variable is gone when it runs.
    for (int i = 0; i < screens::kMenuParts; ++i)
        jobs.push_back([&forge, i] { screens::ForgeMenus(forge, i); });
    for (int i = 0; i < screens::kPanelParts; ++i)
        jobs.push_back([&forge, i] { screens::ForgePanel(forge, i); });
    for (int i = 0; i < screens::kScreenParts; ++i)
        jobs.push_back([&forge, i] { screens::ForgeScreenPictures(forge, i); });
    ParallelFor(static_cast<int>(jobs.size()), [&](int i) { jobs[i](); });
}

} // namespace forge

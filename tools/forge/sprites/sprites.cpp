// The sprites module: elements, buildings, explosions and the sprite-like interface pictures.
#include "sprites.h"

#include "elements.h"

#include <functional>
#include <vector>

namespace forge {

void ForgeSprites(Forge& forge) {
    std::vector<std::function<void()>> jobs;
    // The biggest pictures first, so that the cores finish together.
    for (int type : {2, 3, 9, 4, 5, 6, 1, 7, 8, 10, 11})
        jobs.push_back([&forge, type] { sprites::ForgeElementType(forge, type); });
    jobs.push_back([&forge] { sprites::ForgeCitadels(forge); });
    jobs.push_back([&forge] { sprites::ForgeManastones(forge); });
    jobs.push_back([&forge] { sprites::ForgeExplosions(forge); });
    jobs.push_back([&forge] { sprites::ForgeOverlays(forge); });
    jobs.push_back([&forge] { sprites::ForgeCursors(forge); });
    jobs.push_back([&forge] { sprites::ForgeInventoryIcons(forge); });
    ParallelFor(static_cast<int>(jobs.size()), [&](int i) { jobs[i](); });
}

} // namespace forge

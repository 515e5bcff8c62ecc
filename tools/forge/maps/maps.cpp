// The battle maps ("maps.pck") and their minimaps ("minimap1.bmp".."minimap20.bmp" in
// "interface.pck"), each drawn from its level's unit file.
#include "core/lower_case.h"
#include "forge.h"
#include "level_layout.h"
#include "terrain.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace forge {

void ForgeMaps(Forge& forge) {
    using namespace maps;
    ContentFiles files(forge.ContentDir());
    const std::vector<CampaignLevel>& campaign = Campaign();
    std::vector<LevelLayout> layouts;
    try {
        for (size_t i = 0; i < campaign.size(); ++i)
            layouts.push_back(ReadLayout(files, campaign[i], static_cast<int>(i) + 1));
    } catch (const LayoutError& e) {
        std::fprintf(stderr, "zelkforge: maps: %s\n", e.what());
        std::fflush(stderr);
        std::_Exit(1); // modules run on worker threads: end here before anything is written
    }
    // Levels may share a battlefield: a map name drawn once, for its first level.
    std::vector<size_t> first(layouts.size());
    std::map<std::string, size_t> names;
    for (size_t i = 0; i < layouts.size(); ++i) {
        first[i] = names.emplace(zelk::LowerCase(layouts[i].mapFile), i).first->second;
    }
    DetailTiles tiles;
    ParallelFor(static_cast<int>(layouts.size()), [&](int i) {
        const LevelLayout& layout = layouts[i];
        Canvas map = DrawMap(layouts[first[i]], tiles);
        if (first[i] == static_cast<size_t>(i)) forge.AddJpeg("maps.pck", layout.mapFile, map, 90);
        forge.AddBmp("interface.pck", "minimap" + std::to_string(layout.minimap) + ".bmp",
                     DrawMinimap(map), Keying::Opaque);
    });
}

} // namespace forge

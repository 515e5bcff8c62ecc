#pragma once
#include "canvas.h"
#include "level_layout.h"

#include <vector>

namespace forge::maps {

constexpr int kMapSize = 1500;

// Noise tiles that every map samples, made once: a periodic texture is far cheaper per pixel
// than evaluating fractal noise for each of the 2.25 million pixels of a map.
struct DetailTiles {
    static constexpr int kSize = 512; // a power of two: coordinates wrap with a mask
    std::vector<float> fine;          // grain a few pixels across
    std::vector<float> medium;        // patches tens of pixels across
    std::vector<float> relief;        // light on the fine grain's slopes, about -1..1
    std::vector<float> blades;        // short strokes of grass, dark and light around 0.5
    DetailTiles();
    float Fine(int x, int y) const { return fine[Index(x, y)]; }
    float Medium(int x, int y) const { return medium[Index(x, y)]; }
    float Relief(int x, int y) const { return relief[Index(x, y)]; }
    float Blade(int x, int y) const { return blades[Index(x, y)]; }
    static int Index(int x, int y) { return (y & (kSize - 1)) * kSize + (x & (kSize - 1)); }
};

// Paints the 1500 x 1500 battle map of a level: open ground where its citadels, manastones and
// elements stand, joined by paths, and terrain framing them in the look of the level's arc.
Canvas DrawMap(const LevelLayout& layout, const DetailTiles& tiles);

// The minimap: the map scaled to 100 x 100 with its contrast raised so that it reads at that
// size.
Canvas DrawMinimap(const Canvas& map);

} // namespace forge::maps

#pragma once
#include "world/types.h"

#include <array>

namespace zelk {

// The sizes of the pictures the rules measure by, recorded as the pictures load so that the
// rules and the opponent need no drawing code: the standing picture of each element type
// (index 1..9), "manastone.bmp" and the two citadels.
struct SpriteSizes {
    std::array<Rect, 12> ElementSize{};
    Rect ManastoneSize;
    Rect PlayerCitadelSize;
    Rect EnemyCitadelSize;

    // The Water standing picture: the margin kept from the map's edges.
    const Rect& WaterSize() const { return ElementSize[2]; }

    bool operator==(const SpriteSizes&) const = default;
};

// The size of an element type's standing picture, types 1 to 9; any other type gives an
// empty rectangle.
inline Rect GetElementRect(const SpriteSizes& sizes, Integer type) {
    return type >= 1 && type <= 9 ? sizes.ElementSize[type] : Rect{};
}

} // namespace zelk

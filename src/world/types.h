#pragma once
#include <cstdint>
#include <type_traits>

namespace zelk {

// The number types of the game's data: Integer, Long and Single. Flags are bool in memory;
// the save file writes them as "#TRUE#" and "#FALSE#".
using Integer = int16_t;
using Long = int32_t;
using Single = float;

// The integer a coded field stores: an enum class of the state keeps the stored type
// underneath, and the save file and the digest write this number.
template <class E>
requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> Stored(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

// Side numbers: 1 the player ("o" names), 2 the computer ("e" names).
constexpr int kPlayerSide = 1;
constexpr int kComputerSide = 2;

// Capacities of the world tables. Slots are 1-based; index 0 of every table is unused.
constexpr int kMaxElements = 30;
constexpr int kMaxManastones = 100;
constexpr int kGroupSize = 15;
constexpr int kInventorySlots = 11;

// Where a cleared slot lies: far off the map, so that scans of all slots never meet it.
constexpr Integer kClearedPosition = -5000;
// Where a destroyed manastone is moved.
constexpr Integer kDestroyedStonePosition = -1500;

// Bounds rectangle: Left, Top, Right, Bottom (right and bottom exclusive).
struct Rect {
    Long Left = 0;
    Long Top = 0;
    Long Right = 0;
    Long Bottom = 0;
    bool operator==(const Rect&) const = default;
};

} // namespace zelk

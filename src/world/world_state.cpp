/*
 * Counts a side's standing elements over all its slots, and hands out new slots by raising a
 * count. Slots emptied below the count are not searched for.
 */
#include "world/world_state.h"

namespace zelk {

int StandingElements(const WorldState& world, int side) {
    const ElementTable& table = side == kPlayerSide ? world.oElements : world.eElements;
    int standing = 0;
    for (int i = 1; i <= kMaxElements; ++i)
        standing += Standing(table[i]) ? 1 : 0;
    return standing;
}

int TakeElementSlot(WorldState& world, int side) {
    Integer& count = world.ElementCount(side);
    if (count >= kMaxElements) return 0;
    // From 29 this gives 30, the last slot; the next call gives 0.
    return ++count;
}

int TakeManastoneSlot(WorldState& world) {
    if (world.ManastoneCount >= kMaxManastones) return 0;
    return ++world.ManastoneCount;
}

} // namespace zelk

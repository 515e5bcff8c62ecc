/*
 * Hands out table slots by raising the count, which becomes the slot number: 29 gives 30, then 0.
 */
#include "world/world_state.h"

namespace zelk {

int TakeElementSlot(WorldState& world, int side) {
    Integer& count = world.ElementCount(side);
    if (count >= kMaxElements) return 0;
    return ++count;
}

int TakeManastoneSlot(WorldState& world) {
    if (world.ManastoneCount >= kMaxManastones) return 0;
    return ++world.ManastoneCount;
}

} // namespace zelk

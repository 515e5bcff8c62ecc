/*
 * Keeps the player's inventory as parallel type and count arrays that fill from slot 0 upwards,
 * with oInvUsed as the next slot to write.
 */
#include "world/inventory.h"

#include "world/element_catalogue.h"

namespace zelk {

int oFindInvIndx(const Form1& f, Integer type) {
    int found = -1;
    for (int slot = 0; slot < kInventorySlots; ++slot)
        if (f.oInvType[slot] == type) found = slot;
    // With the element screen hidden, 0 means either slot 0 or an unlisted type; with it shown,
    // slot 0 gives 1.
    if (found < 0) return 0;
    return f.ElementScreenOn ? found + 1 : found;
}

void AddToInventory(WorldState& world, Integer type) {
    int found = -1;
    for (int slot = 0; slot < kInventorySlots; ++slot)
        if (world.oInvType[slot] == type) found = slot;
    if (found >= 0) {
        ++world.oInvCount[found];
        return;
    }
    if (world.oInvUsed < 0 || world.oInvUsed >= kInventorySlots) return;
    world.oInvType[world.oInvUsed] = type;
    world.oInvCount[world.oInvUsed] = 1;
    ++world.oInvUsed;
}

void TakeStocksAsTheyAre(WorldState& world) {
    const std::pair<Integer*, Integer> stocks[] = {
        {&world.oFireStock, kFire}, {&world.oWaterStock, kWater}, {&world.oEarthStock, kEarth}};
    // Counts each stock down to 0 even when no slot was left to take its elements.
    for (auto [stock, type] : stocks)
        for (; *stock >= 1; --*stock)
            AddToInventory(world, type);
}

} // namespace zelk

/*
 * Checks that the player's inventory keeps one slot per type with a count beside it, filled in
 * order of first arrival, and that the stocks can be moved into it.
 */
#include "world/element_catalogue.h"
#include "world/inventory.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

TEST(Inventory, TypesAreListedInTheOrderTheyAreFirstAdded) {
    Form1 f;
    for (Integer t : {kLava, kFire, kLava, kSpirit, kFire, kLava})
        AddToInventory(f, t);
    EXPECT_EQ(f.oInvUsed, 3);
    EXPECT_EQ(f.oInvType[0], kLava);
    EXPECT_EQ(f.oInvCount[0], 3);
    EXPECT_EQ(f.oInvType[1], kFire);
    EXPECT_EQ(f.oInvCount[1], 2);
    EXPECT_EQ(f.oInvType[2], kSpirit);
    EXPECT_EQ(f.oInvCount[2], 1);
    // The same slot has two numbers: Fire is 1, counted from 0, while the element screen is off,
    // and 2, counted from 1, while it is on. A type that is absent gives 0 here.
    EXPECT_EQ(oFindInvIndx(f, kFire), 1);
    EXPECT_EQ(oFindInvIndx(f, kIce), 0);
    f.ElementScreenOn = true;
    EXPECT_EQ(oFindInvIndx(f, kFire), 2);
}

TEST(Inventory, AFullInventoryTakesNoNewType) {
    Form1 f;
    // Types 1 to 11 fill every slot, so type 12 is dropped without changing the count.
    for (Integer t = 1; t <= kInventorySlots; ++t)
        AddToInventory(f, t);
    AddToInventory(f, 12);
    EXPECT_EQ(f.oInvUsed, kInventorySlots);
    EXPECT_EQ(f.oInvType[10], 11);
}

TEST(Inventory, TakingTheStocksAsTheyAreEmptiesThem) {
    Form1 f;
    // An empty stock takes no slot, so Water comes first.
    f.oFireStock = 0;
    f.oWaterStock = 4;
    f.oEarthStock = 2;
    TakeStocksAsTheyAre(f);
    EXPECT_EQ(f.oInvType[0], kWater);
    EXPECT_EQ(f.oInvCount[0], 4);
    EXPECT_EQ(f.oInvType[1], kEarth);
    EXPECT_EQ(f.oInvCount[1], 2);
    EXPECT_EQ(f.oInvUsed, 2);
    EXPECT_EQ(f.oWaterStock, 0);
    EXPECT_EQ(f.oEarthStock, 0);
}

} // namespace

/*
 * Checks which elements, stones and citadels CheckMouseOver reports for a pointer position, using
 * footprint sizes set by hand. The fixture moves the slots out of the way, a test places what it
 * needs in map coordinates, and At runs the pass for one map point and returns its results as a
 * single Pointed value. Since whole values are compared, each check also proves that no other slot
 * or flag was set.
 */
#include "interface/pointing.h"
#include "world/element_catalogue.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

// What the pointing pass found.
struct Pointed {
    // Slot numbers, where 0 means nothing was found; the tests place things from slot 1 up.
    Integer own = 0, enemy = 0, stone = 0;
    bool overOwnElement = false, overEnemyElement = false;
    bool overOwnBuilding = false, overEnemyBuilding = false;
    bool overOwnCitadel = false, overEnemyCitadel = false;
    bool operator==(const Pointed&) const = default;
};
// GoogleTest uses this to print both values when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Pointed& p) {
    return os << "own " << p.own << " enemy " << p.enemy << " stone " << p.stone << " flags "
              << p.overOwnElement << p.overEnemyElement << p.overOwnBuilding << p.overEnemyBuilding
              << p.overOwnCitadel << p.overEnemyCitadel;
}
// The values are matched to Pointed's members by position, so the order here must follow the
// declaration; two swapped flags would still compile.
Pointed Read(const Form1& f) {
    return {f.oElementUnderCursor, f.eElementUnderCursor, f.StoneUnderCursor,
            f.OverOwnElement,      f.OverEnemyElement,    f.OverOwnBuilding,
            f.OverEnemyBuilding,   f.OverOwnCitadel,      f.OverEnemyCitadel};
}

class PointingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Left and top are 0, so right and bottom serve as width and height: a Fire at (500, 400)
        // reaches to (574, 500).
        f.ElementSize[kFire] = {0, 0, 74, 100};
        f.ElementSize[kLava] = {0, 0, 120, 130};
        f.ManastoneSize = {0, 0, 60, 80};
        f.PlayerCitadelSize = {0, 0, 300, 250};
        f.EnemyCitadelSize = {0, 0, 310, 260};
        f.oCitadelX = 100, f.oCitadelY = 1100;
        f.eCitadelX = 1100, f.eCitadelY = 100;
        f.ViewRect = {300, 200, 1100, 800};
        // Slots a test does not fill must not lie under the pointer.
        for (size_t i = 1; i <= kMaxManastones; ++i)
            f.Manastones[i].X = f.Manastones[i].Y = kClearedPosition;
        for (int side : {kPlayerSide, kComputerSide})
            for (ElementRecord& e : f.Elements(side))
                e.X = e.Y = kClearedPosition;
    }
    // Raises the side's count to the slot but never lowers it, because elements are searched only
    // as far as the count. Slots skipped on the way stay at the cleared position.
    void Element(int side, int slot, Integer type, Integer x, Integer y) {
        ElementRecord& e = f.Elements(side)[static_cast<size_t>(slot)];
        FillFromCatalogue(e, type);
        e.X = x, e.Y = y;
        Integer& count = f.ElementCount(side);
        count = std::max<Integer>(count, static_cast<Integer>(slot));
    }
    // Leaves ManastoneCount alone, since the search for stones does not depend on it.
    void Stone(int slot, Integer owner, Integer x, Integer y) {
        ManastoneRecord& s = f.Manastones[static_cast<size_t>(slot)];
        s.Owner = owner, s.Standing = StonePresence::Standing, s.X = x, s.Y = y;
    }
    // The pass with the pointer on a map point.
    Pointed At(Long x, Long y) {
        // Undoes the view's offset: map point (500, 400) in a view from (300, 200) is the pointer
        // at (200, 200). The result may lie beyond the 800 x 600 screen, as it does for the
        // citadels.
        f.MouseX = static_cast<Integer>(x - f.ViewRect.Left);
        f.MouseY = static_cast<Integer>(y - f.ViewRect.Top);
        CheckMouseOver(f);
        return Read(f);
    }
    Form1 f;
};

TEST_F(PointingTest, FootprintsCountWithTheirRightAndBottomEdges) {
    Element(kComputerSide, 1, kFire, 500, 400);
    Pointed over{.enemy = 1, .overEnemyElement = true};
    EXPECT_EQ(At(500, 400), over);
    EXPECT_EQ(At(574, 500), over);
    EXPECT_EQ(At(575, 500), Pointed{});
    EXPECT_EQ(At(574, 501), Pointed{});
    EXPECT_EQ(At(499, 450), Pointed{});
}

TEST_F(PointingTest, TheLastMatchingSlotWinsAmongOverlappingElements) {
    Element(kComputerSide, 2, kLava, 500, 400);
    Element(kComputerSide, 5, kFire, 540, 420);
    Element(kComputerSide, 7, kFire, 900, 420);
    Element(kPlayerSide, 3, kFire, 530, 410);
    Element(kPlayerSide, 4, kFire, 520, 410);
    // Slots 2 and 5 of the computer both cover this point and 5 wins; slot 7 is elsewhere and must
    // not replace it. The player's side is searched separately, so both sides report an element.
    EXPECT_EQ(At(560, 450),
              (Pointed{.own = 4, .enemy = 5, .overOwnElement = true, .overEnemyElement = true}));
    EXPECT_EQ(At(510, 410), (Pointed{.enemy = 2, .overEnemyElement = true}));
}

TEST_F(PointingTest, FallenAndUncountedSlotsAreNotFound) {
    Element(kComputerSide, 1, kFire, 500, 400);
    Element(kComputerSide, 2, kFire, 500, 400);
    // The record keeps its position, so only the type of 0 keeps slot 2 from winning over slot 1.
    f.eElements[2].ElType = 0;
    Element(kPlayerSide, 1, kFire, 500, 400);
    f.oElementCount = 0; // slot 1 holds an element the count does not reach
    EXPECT_EQ(At(520, 420), (Pointed{.enemy = 1, .overEnemyElement = true}));
}

TEST_F(PointingTest, CreationIsFoundOnlyAtItsTopLeftPoint) {
    // The fixture gives this type no size, so its right and bottom edges fall on its top left
    // point.
    Element(kPlayerSide, 1, kCreation, 700, 700);
    EXPECT_EQ(At(700, 700), (Pointed{.own = 1, .overOwnElement = true}));
    EXPECT_EQ(At(701, 700), Pointed{});
}

TEST_F(PointingTest, StonesOfBothOwnersInAllSlotsTheComputersPassWinning) {
    Stone(5, kPlayerSide, 600, 300);
    Stone(3, kComputerSide, 620, 320);
    Stone(99, kPlayerSide, 900, 300);
    Stone(60, kPlayerSide, 900, 300);
    f.ManastoneCount = 5; // stones are scanned in all 100 slots regardless
    // Both owners share one stone number. The computer's stone is written last and wins with its
    // lower slot, 3 over 5, yet the flags of both sides stay set.
    EXPECT_EQ(At(630, 330),
              (Pointed{.stone = 3, .overOwnBuilding = true, .overEnemyBuilding = true}));
    EXPECT_EQ(At(605, 305), (Pointed{.stone = 5, .overOwnBuilding = true}));
    // Slots 60 and 99 stand on the same spot and the higher wins; the point is their bottom right
    // corner, 900 + 60 and 300 + 80.
    EXPECT_EQ(At(960, 380), (Pointed{.stone = 99, .overOwnBuilding = true}));
    f.Manastones[3].Owner = 0; // destroyed
    EXPECT_EQ(At(630, 330), (Pointed{.stone = 5, .overOwnBuilding = true}));
}

TEST_F(PointingTest, CitadelsAreBuildingsOfTheirSide) {
    // The far corner of the footprint: 100 + 300 and 1100 + 250.
    EXPECT_EQ(At(400, 1350), (Pointed{.overOwnBuilding = true, .overOwnCitadel = true}));
    EXPECT_EQ(At(1410, 360), (Pointed{.overEnemyBuilding = true, .overEnemyCitadel = true}));
    EXPECT_EQ(At(1411, 360), Pointed{});
    // A stone on the computer's citadel: the stone's slot, and the citadel's flag.
    Stone(8, kComputerSide, 1150, 150);
    EXPECT_EQ(At(1160, 160),
              (Pointed{.stone = 8, .overEnemyBuilding = true, .overEnemyCitadel = true}));
}

TEST_F(PointingTest, EachPassStartsClearAndAMinimapDragKeepsTheLastValues) {
    Element(kComputerSide, 1, kFire, 500, 400);
    At(520, 420);
    f.MiniMapDrag = true;
    // The pointer has moved off the element, but during a drag the pass neither clears nor
    // searches.
    EXPECT_EQ(At(100, 100), (Pointed{.enemy = 1, .overEnemyElement = true}));
    f.MiniMapDrag = false;
    EXPECT_EQ(At(100, 100), Pointed{});
}

TEST_F(PointingTest, AViewFarOffTheMapFindsNothingAndNeverWraps) {
    Element(kComputerSide, 1, kFire, 500, 400);
    // 16-bit sums of these would wrap onto the element; a 32-bit one would overflow.
    f.ViewRect = {65536 + 500 - 20, 65536 + 400 - 20, 0, 0};
    // Set directly, because At would subtract the view's offset again. In 16 bits, 65536 + 500 -
    // 20 + 20 would come out as 500, the element's own corner.
    f.MouseX = 20, f.MouseY = 20;
    CheckMouseOver(f);
    EXPECT_EQ(Read(f), Pointed{});
    f.ViewRect = {2147483647, 2147483647, 0, 0};
    CheckMouseOver(f);
    EXPECT_EQ(Read(f), Pointed{});
}

} // namespace

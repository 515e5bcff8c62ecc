/*
 * Checks that BrokenInvariant accepts a sound world and describes the fault in a broken one.
 * SoundWorld builds a small world that passes, and each Breakage spoils one thing in a new copy,
 * so the message can only be about that.
 */
#include "world/world_invariants.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace zelk {
namespace {

// A small sound world: one live element a side, one stone, the battle's view.
std::unique_ptr<Form1> SoundWorld() {
    auto f = std::make_unique<Form1>();
    for (int t = 1; t <= 9; ++t)
        f->ElementSize[t] = Rect{0, 0, 40, 40};
    // Slots beyond the counts must look empty, so both sides are cleared in full before slot 1 of
    // each is filled.
    for (int i = 1; i <= kMaxElements; ++i)
        for (ElementRecord* e : {&f->oElements[i], &f->eElements[i]})
            e->X = e->Y = kClearedPosition;
    f->oElementCount = f->eElementCount = 1;
    f->oElements[1].ElType = 1;
    f->oElements[1].X = 100;
    f->oElements[1].Y = 100;
    f->eElements[1].ElType = 4;
    f->eElements[1].X = 900;
    f->eElements[1].Y = 900;
    f->ManastoneCount = 1;
    f->Manastones[1].Standing = StonePresence::Standing;
    f->Manastones[1].Owner = 1;
    f->Manastones[1].X = 500;
    f->InvFirst = 0;
    f->InvLast = 4;
    f->MapViewOn = true;
    f->ViewRect = Rect{0, 0, 800, 600};
    return f;
}

struct Breakage {
    // This becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores, without blanks.
    const char* name;
    std::function<void(Form1&)> breakIt;
    // A part of the expected message, so the rest of its wording is free to change.
    const char* says;
};

class WorldInvariantsTest : public ::testing::TestWithParam<Breakage> {};

TEST(WorldInvariants, ASoundWorldAndAWalkJustPastTheEdgeHold) {
    auto f = SoundWorld();
    EXPECT_FALSE(BrokenInvariant(*f));
    // A slightly negative position is allowed, so the map check must not simply refuse values
    // below zero.
    f->oElements[1].X = -30; // a walk beside a building at the left edge
    EXPECT_FALSE(BrokenInvariant(*f));
}

TEST_P(WorldInvariantsTest, ABrokenWorldIsNamed) {
    auto f = SoundWorld();
    GetParam().breakIt(*f);
    auto broken = BrokenInvariant(*f);
    // The message is read below, so a world wrongly found sound has to stop the test here.
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find(GetParam().says), std::string::npos) << *broken;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldInvariantsTest,
    ::testing::Values(
        Breakage{"CountPastTheTable", [](Form1& f) { f.eElementCount = 31; },
                 "eElementCount is 31"},
        Breakage{"FilledPastTheCount", [](Form1& f) { f.oElements[2].ElType = 3; },
                 "player's element 2 is filled beyond"},
        Breakage{"DeadWithAType", [](Form1& f) { f.eElements[1].Dead = true; }, "dead but keeps"},
        Breakage{"OffTheMap", [](Form1& f) { f.eElements[1].X = 1600; }, "off the map"},
        Breakage{"TargetPastTheTable", [](Form1& f) { f.oElements[1].MeleeTarget = 31; },
                 "targets element slot 31"},
        Breakage{"StonePastTheCount",
                 [](Form1& f) { f.Manastones[2].Standing = StonePresence::Standing; },
                 "stone 2 stands beyond"},
        Breakage{"InventoryWindow", [](Form1& f) { f.InvFirst = 6, f.InvLast = 10; },
                 "inventory window"},
        Breakage{"ViewOffTheMap",
                 [](Form1& f) {
                     // The size stays 800 by 600, so the fault is the position: the right edge
                     // lies at 1550.
                     f.ViewRect = Rect{750, 0, 1550, 600};
                 },
                 "the view is"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace zelk

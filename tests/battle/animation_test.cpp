/*
 * Checks how the battle's elements, manastones and citadels are drawn and how their animation
 * counters move on, one frame at a time. A test puts records into the world through the fixture,
 * runs a draw pass into a recording painter followed by its advance pass, and compares the
 * recorded sprites and the changed counters with expected values. Since drawing comes first, a
 * sprite shows the counter as it stood before the call, while the record afterwards holds the
 * value for the next frame. Several cases start from counters, phases or types that normal play
 * would not reach, to pin down that they neither wrap nor animate.
 */
#include "battle/animation.h"
#include "recording_painter.h"
#include "world/element_catalogue.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

using Sprites = std::vector<WorldSprite>;

// Holds one world per test and the helpers that run a single frame on it. Tests that loop over
// cases assign a fresh Form1 first, so that nothing left by the previous case, such as a raised
// MeleeBlow or a used slot, reaches the next one.
class AnimationTest : public ::testing::Test {
  protected:
    // An element of a side standing risen at (x, y) in the next slot.
    ElementRecord& Add(int side, Integer type, Integer x, Integer y) {
        // The count is raised before it is used as the index, so the first element goes into slot
        // 1 and slot 0 stays unused.
        Integer& count = f.ElementCount(side);
        ++count;
        ElementRecord& e = f.Elements(side)[static_cast<size_t>(count)];
        FillFromCatalogue(e, type);
        e.X = x;
        e.Y = y;
        e.AnimPhase = ElementPhase::Rising;
        e.AnimFrame = StandingFrame(type);
        return e;
    }
    // One frame of the element pass and its advance, as the world step runs them; what it
    // showed.
    Sprites Elements() {
        // A new painter for each call keeps the result to the sprites of this one frame.
        RecordingPainter p;
        DrawElements(f, p);
        AdvanceElements(f);
        return p.sprites;
    }
    // The same draw-then-advance order for manastones: a stone whose BuildFrame is 0 is recorded
    // with frame 1, and its BuildFrame is 1 afterwards.
    Sprites Buildings() {
        RecordingPainter p;
        DrawBuildings(f, p);
        AdvanceBuildings(f);
        return p.sprites;
    }
    Form1 f;
};

// The blow is raised by the step from 7 to 8, not by showing frame 8: starting at 7 shows picture
// 7 and sets MeleeBlow, while starting at 8 moves to 9 without a blow. The counter runs from 1 to
// 16 and then returns to 1.
TEST_F(AnimationTest, AttackFrameShownThenAdvancedWithTheBlowAtEight) {
    struct Case {
        Integer start, shown, next;
        bool blow;
    } cases[] = {
        {1, 1, 2, false},
        {7, 7, 8, true},
        {8, 8, 9, false},
        {15, 15, 16, false},
        {16, 16, 1, false},
        // A counter read from a file restarts instead of wrapping.
        {32767, 32767, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        f = Form1();
        ElementRecord& e = Add(kComputerSide, kLava, 300, 200);
        e.Fighting = true;
        e.AttackFrame = c.start;
        EXPECT_EQ(Elements(), Sprites{Attack(kComputerSide, kLava, c.shown, 300, 200)});
        EXPECT_EQ(e.AttackFrame, c.next);
        EXPECT_EQ(e.MeleeBlow, c.blow);
        EXPECT_EQ(e.AnimFrame, StandingFrame(kLava)); // nothing else moves while fighting
    }
}

// Starting at 1, the seventh call takes the counter from 7 to 8 and lands the blow; the cycle is
// 16 frames long, so the next ones fall at 7 + 16 = 23 and 23 + 16 = 39. The 48 frames are three
// whole cycles.
TEST_F(AnimationTest, AFightLandsItsFirstBlowInItsSeventhFrameAndThenEverySixteenth) {
    ElementRecord& e = Add(kPlayerSide, kMetal, 100, 100);
    e.Fighting = true;
    e.AttackFrame = 1;
    std::vector<int> blows;
    for (int frame = 1; frame <= 48; ++frame) {
        Elements();
        if (e.MeleeBlow) blows.push_back(frame);
        e.MeleeBlow = false; // a melee pass consumes it
    }
    EXPECT_EQ(blows, (std::vector<int>{7, 23, 39}));
}

// A walk leaves an element sinking from frame 7 at its old place; it rises at the new one.
TEST_F(AnimationTest, AMoveSinksAtTheOldPlaceThenRisesAtTheNewOne) {
    // Two types with different standing frames, 9 for Fire and 8 for Earth, so the length of the
    // rise must follow the type.
    for (Integer type : {kFire, kEarth}) {
        SCOPED_TRACE(type);
        f = Form1();
        ElementRecord& e = Add(kPlayerSide, type, 600, 650);
        e.OldX = 100;
        e.OldY = 150;
        e.AnimFrame = 7;
        e.AnimPhase = ElementPhase::Sinking;
        const Integer standing = StandingFrame(type);
        std::vector<Sprites> expected;
        // Six sinking frames, 7 down to 2, at the old place. The step from 2 to 1 already switches
        // the phase to rising, so picture 1 is first seen at the new place.
        for (int frame = 7; frame >= 2; --frame)
            expected.push_back({Move(kPlayerSide, type, frame, 100, 150)});
        for (int frame = 1; frame < standing - 1; ++frame)
            expected.push_back({Move(kPlayerSide, type, frame, 600, 650)});
        // In the last frame of the rise both pictures are drawn, the move picture first and the
        // standing one after it. For Fire this is frame 8; from frame 9 on, the standing picture
        // is alone.
        expected.push_back({Move(kPlayerSide, type, standing - 1, 600, 650),
                            Standing(kPlayerSide, type, 600, 650)});
        expected.push_back({Standing(kPlayerSide, type, 600, 650)});
        expected.push_back({Standing(kPlayerSide, type, 600, 650)});
        for (size_t frame = 0; frame < expected.size(); ++frame) {
            SCOPED_TRACE(frame + 1);
            EXPECT_EQ(Elements(), expected[frame]);
        }
        EXPECT_EQ(e.AnimPhase, ElementPhase::Rising);
        EXPECT_EQ(e.AnimFrame, standing);
    }
}

// Each row is one call: what is shown, then the frame and phase left behind. Rising pictures use X
// and Y (40, 50), sinking ones OldX and OldY (10, 20). Earth at 9 is past its standing frame of 8,
// so it is neither drawn nor advanced, and a sink at -32768 keeps its frame rather than wrapping
// below the smallest value.
TEST_F(AnimationTest, OneFrameOfTheRiseAndSinkByFrameAndPhase) {
    struct Case {
        Integer type, frame, phase;
        Sprites shown;
        Integer nextFrame, nextPhase;
    } cases[] = {
        {kFire, 8, 1, {Move(1, kFire, 8, 40, 50), Standing(1, kFire, 40, 50)}, 9, 1},
        {kFire, 9, 1, {Standing(1, kFire, 40, 50)}, 9, 1},
        {kEarth, 8, 1, {Standing(1, kEarth, 40, 50)}, 8, 1},
        {kEarth, 9, 1, {}, 9, 1},
        {kEarth, 7, 1, {Move(1, kEarth, 7, 40, 50), Standing(1, kEarth, 40, 50)}, 8, 1},
        {kFire, 2, 2, {Move(1, kFire, 2, 10, 20)}, 1, 1},
        {kFire, 3, 2, {Move(1, kFire, 3, 10, 20)}, 2, 2},
        // A sink read from a file at frame 1 or below ends at once instead of never.
        {kFire, 1, 2, {Move(1, kFire, 1, 10, 20)}, 0, 1},
        {kFire, -5, 2, {Move(1, kFire, -5, 10, 20)}, -6, 1},
        {kFire, -32768, 2, {Move(1, kFire, -32768, 10, 20)}, -32768, 1},
        // A phase of neither kind shows the standing picture only when risen.
        {kFire, 4, 0, {}, 4, 0},
        {kFire, 9, 0, {Standing(1, kFire, 40, 50)}, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.frame << " " << c.phase);
        f = Form1();
        ElementRecord& e = Add(kPlayerSide, c.type, 40, 50);
        e.OldX = 10;
        e.OldY = 20;
        e.AnimFrame = c.frame;
        // The cast lets a row store phase 0, which is neither rising nor sinking.
        e.AnimPhase = static_cast<ElementPhase>(c.phase);
        EXPECT_EQ(Elements(), c.shown);
        EXPECT_EQ(e.AnimFrame, c.nextFrame);
        EXPECT_EQ(Stored(e.AnimPhase), c.nextPhase);
    }
}

TEST_F(AnimationTest, ThePlayersElementsComeFirstThenTheComputersEachUpToItsCount) {
    Add(kComputerSide, kIce, 1, 1);
    Add(kPlayerSide, kFire, 2, 2);
    Add(kPlayerSide, kWater, 3, 3).ElType = 0; // fallen: its slot is skipped
    Add(kPlayerSide, kQuake, 4, 4);
    Add(kComputerSide, kMist, 5, 5);
    // Beyond the counts: never shown.
    FillFromCatalogue(f.oElements[4], kLava);
    FillFromCatalogue(f.eElements[30], kLava);
    // The counts are 3 and 2 here, so slots 4 and 30 lie past the end of both sides.
    f.oElements[4].AnimFrame = f.eElements[30].AnimFrame = 9;
    EXPECT_EQ(Elements(), (Sprites{Standing(1, kFire, 2, 2), Standing(1, kQuake, 4, 4),
                                   Standing(2, kIce, 1, 1), Standing(2, kMist, 5, 5)}));
}

// Frame 3 and a fight at attack frame 7 would make another element show its attack picture and
// raise a blow. Comparing the whole records proves that these two types have no field changed, on
// the side that is drawn and on the one that is not.
TEST_F(AnimationTest, CreationAndOblivionStandStillAndOnlyThePlayersAreShown) {
    for (Integer type : {kCreation, kOblivion}) {
        SCOPED_TRACE(type);
        f = Form1();
        ElementRecord& own = Add(kPlayerSide, type, 70, 80);
        ElementRecord& enemy = Add(kComputerSide, type, 90, 95);
        own.AnimFrame = enemy.AnimFrame = 3;
        own.Fighting = enemy.Fighting = true;
        own.AttackFrame = enemy.AttackFrame = 7;
        const ElementRecord ownBefore = own, enemyBefore = enemy;
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(Elements(), Sprites{Standing(kPlayerSide, type, 70, 80)});
        EXPECT_EQ(own, ownBefore);
        EXPECT_EQ(enemy, enemyBefore);
    }
}

TEST_F(AnimationTest, ATypeOutsideTheCatalogueIsNeitherShownNorAnimated) {
    for (Integer type : {Integer{12}, Integer{-1}, Integer{300}}) {
        f = Form1();
        ElementRecord& e = Add(kPlayerSide, kFire, 5, 5);
        // Set only after Add has filled the record as Fire, so the catalogue lookups there never
        // receive the invalid type.
        e.ElType = type;
        e.AnimFrame = 3;
        e.AnimPhase = ElementPhase::Rising;
        e.Fighting = true;
        const ElementRecord before = e;
        EXPECT_EQ(Elements(), Sprites{});
        EXPECT_EQ(e, before);
    }
}

// Builds an expected sprite for stones and also for citadels and their glow; fields not set here,
// such as Alpha, keep their defaults.
WorldSprite Stone(WorldPicture picture, int owner, long frame, long x, long y) {
    WorldSprite s;
    s.Picture = picture;
    s.Side = static_cast<Integer>(owner);
    s.Frame = frame;
    s.X = x;
    s.Y = y;
    return s;
}

// The picture shown is BuildFrame + 1. After picture 17 the counter goes back to 7, not 0, so
// pictures 1 to 7 appear once and 8 to 17 repeat.
TEST_F(AnimationTest, AStoneUnderConstructionShowsFramesOneToSeventeenThenLoopsEightToSeventeen) {
    ManastoneRecord& s = f.Manastones[1];
    s.Standing = StonePresence::Standing;
    s.Owner = kComputerSide;
    s.Building = true;
    s.X = 20;
    s.Y = 30;
    f.ManastoneCount = 1;
    std::vector<long> shown;
    for (int frame = 0; frame < 30; ++frame) {
        Sprites sprites = Buildings();
        ASSERT_EQ(sprites.size(), 1u);
        // The frame is copied from the sprite itself, so this compares everything but the frame;
        // the collected sequence is checked after the loop.
        EXPECT_EQ(sprites[0], Stone(WorldPicture::ManastoneConstruction, kComputerSide,
                                    sprites[0].Frame, 20, 30));
        shown.push_back(sprites[0].Frame);
    }
    std::vector<long> expected;
    for (long k = 1; k <= 17; ++k)
        expected.push_back(k);
    // Adds the 13 frames left of the 30: 8 to 17, then 8, 9 and 10.
    for (long k = 8; expected.size() < 30; k = k == 17 ? 8 : k + 1)
        expected.push_back(k);
    EXPECT_EQ(shown, expected);

    s.BuildFrame = 16;
    EXPECT_EQ(Buildings()[0].Frame, 17);
    EXPECT_EQ(s.BuildFrame, 7);
    EXPECT_EQ(Buildings()[0].Frame, 8);
    s.BuildFrame = 32767; // from a file: restarts the loop instead of wrapping
    Buildings();
    EXPECT_EQ(s.BuildFrame, 7);
}

// Slots 50 and 100 must be drawn although ManastoneCount is 3, and slot 3 must not, although it is
// within the count: only Standing decides. The positions derive from the slot, so slot 50 is
// expected at (500, 50).
TEST_F(AnimationTest, AllHundredStoneSlotsAreDrawnWhenStandingWhateverTheCount) {
    auto place = [&](int slot, Integer owner, Integer standing, bool building) {
        ManastoneRecord& s = f.Manastones[static_cast<size_t>(slot)];
        s.Standing = static_cast<StonePresence>(standing);
        s.Owner = owner;
        s.Building = building;
        s.X = static_cast<Integer>(slot * 10);
        s.Y = static_cast<Integer>(slot);
    };
    place(2, kPlayerSide, 1, false);
    place(3, kComputerSide, 0, false); // destroyed
    place(50, kComputerSide, 1, false);
    place(100, kPlayerSide, 1, true);
    f.ManastoneCount = 3;
    EXPECT_EQ(Buildings(),
              (Sprites{Stone(WorldPicture::Manastone, kPlayerSide, 0, 20, 2),
                       Stone(WorldPicture::Manastone, kComputerSide, 0, 500, 50),
                       Stone(WorldPicture::ManastoneConstruction, kPlayerSide, 1, 1000, 100)}));
    // Only a stone under construction advances; the finished one in slot 2 keeps its counter at 0.
    EXPECT_EQ(f.Manastones[100].BuildFrame, 1);
    EXPECT_EQ(f.Manastones[2].BuildFrame, 0);
}

// A citadel is drawn only at frame 1, so both 0 and 2 hide it. The glow comes right after the
// player's citadel and before the enemy's, and disappears with the player's citadel even when the
// option is on.
TEST_F(AnimationTest, CitadelsAreDrawnWhileTheirFrameIsOneWithTheGlowUnderThePlayersOnly) {
    f.oCitadelX = 100;
    f.oCitadelY = 1200;
    f.eCitadelX = 1200;
    f.eCitadelY = 90;
    WorldSprite own = Stone(WorldPicture::PlayerCitadel, 0, 0, 100, 1200);
    WorldSprite enemy = Stone(WorldPicture::EnemyCitadel, 0, 0, 1200, 90);
    // The glow is offset from the citadel's corner by 129 and 119: 100 + 129 = 229 and 1200 + 119
    // = 1319.
    WorldSprite glow = Stone(WorldPicture::CitadelGlow, kPlayerSide, 0, 229, 1319);
    glow.Alpha = 160;
    struct Case {
        Integer own, enemy;
        bool glowOn;
        Sprites shown;
    } cases[] = {
        {1, 1, false, {own, enemy}},
        {1, 1, true, {own, glow, enemy}},
        {0, 1, true, {enemy}},
        {1, 0, true, {own, glow}},
        {2, 2, true, {}},
    };
    for (const Case& c : cases) {
        f.oCitadelFrame = c.own;
        f.eCitadelFrame = c.enemy;
        f.OptCitadelGlow = c.glowOn;
        RecordingPainter p;
        CitadelDraw(f, p);
        EXPECT_EQ(p.sprites, c.shown);
    }
}

} // namespace

#include "battle/projectiles.h"
#include "battle_fixture.h"
#include "recording_painter.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

using Sprites = std::vector<WorldSprite>;

class ProjectileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Elements 100 x 100, so that the aim point (50, 50) lies inside their box; Spirit
        // slim.
        for (int t = 1; t <= 9; ++t)
            f.ElementSize[t] = Rect{0, 0, 100, 100};
        f.ElementSize[kSpirit] = Rect{0, 0, 59, 85};
        f.ElementSize[kCreation] = Rect{};
    }
    // A shooter of a side at (x, y) with its projectile at its launch point.
    ElementRecord& Shooter(int side, Integer x, Integer y, Integer type = kSpirit) {
        ElementRecord& e = f.Elements(side)[static_cast<size_t>(AddElement(f, side, type, x, y))];
        e.ProjX = static_cast<Integer>(x + 50);
        e.ProjY = static_cast<Integer>(y + 50);
        e.Fighting = true;
        return e;
    }
    // A shooter of the player aimed at a new computer element at (tx, ty).
    ElementRecord& ShootingAt(Integer x, Integer y, Integer tx, Integer ty, Integer type = kFire) {
        ElementRecord& a = Shooter(kPlayerSide, x, y);
        a.RangedTarget = static_cast<Integer>(AddElement(f, kComputerSide, type, tx, ty));
        return a;
    }
    ElementRecord& Target(const ElementRecord& a) {
        return f.eElements[static_cast<size_t>(a.RangedTarget)];
    }
    // One frame of the flights and their drawing pass, as the world step runs them; what it
    // showed.
    Sprites Projectiles() {
        RecordingPainter p;
        DrawProjectiles(AdvanceProjectiles(f), p);
        return p.sprites;
    }
    // Frames until the projectile arrives, up to a limit; 0 if it never does.
    int FramesToArrive(ElementRecord& a, int limit = 2000) {
        for (int frame = 1; frame <= limit; ++frame) {
            Projectiles();
            if (a.RangedHit) return frame;
        }
        return 0;
    }
    static WorldSprite Shot(long x, long y) {
        WorldSprite s;
        s.Picture = WorldPicture::Projectile;
        s.X = x;
        s.Y = y;
        return s;
    }
    // A fresh world for the next case of a table.
    void Reset() {
        *world = std::move(*MakeBattleWorld());
        SetUp();
    }
    std::unique_ptr<Form1> world = MakeBattleWorld();
    Form1& f = *world;
};

TEST_F(ProjectileTest, AStepIsTenPixelsAlongTheHeadingFromTheShooterRoundedToEven) {
    struct Case {
        Integer x, y, tx, ty; // shooter and target
        Integer px, py;       // the projectile before the step
        Integer nx, ny;       // after it
    } cases[] = {
        {50, 50, 950, 50, 100, 100, 110, 100},    // heading 90
        {50, 650, 550, 150, 100, 100, 107, 93},   // heading 45, from where the projectile is
        {650, 650, 650, 50, 700, 700, 700, 690},  // heading 0
        {650, 650, 150, 650, 700, 700, 690, 700}, // heading 270
        {100, 100, 400, 400, 150, 150, 157, 157}, // heading 135
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tx << "," << c.ty);
        Reset();
        ElementRecord& a = ShootingAt(c.x, c.y, c.tx, c.ty);
        a.ProjX = c.px;
        a.ProjY = c.py;
        EXPECT_EQ(Projectiles(), Sprites{Shot(c.nx, c.ny)});
        EXPECT_EQ(a.ProjX, c.nx);
        EXPECT_EQ(a.ProjY, c.ny);
        EXPECT_FALSE(a.RangedHit);
    }
}

TEST_F(ProjectileTest, ItArrivesInsideTheBoxEdgesIncludedAndIsDrawnBackAtTheShooter) {
    f.ElementSize[kFire] = Rect{0, 0, 74, 100};
    ElementRecord& a = ShootingAt(0, 400, 500, 400);
    a.ProjX = 564;
    a.ProjY = 450;
    EXPECT_EQ(Projectiles(), Sprites{Shot(50, 450)});
    EXPECT_TRUE(a.RangedHit);
    EXPECT_TRUE(a.ProjectileSpent);
    EXPECT_EQ(a.ProjX, 50);
    EXPECT_EQ(a.ProjY, 450);
    // Spent: no projectile until its explosion re-arms the shooter.
    a.RangedHit = false;
    EXPECT_EQ(Projectiles(), Sprites{});

    a.ProjectileSpent = false;
    a.ProjX = 565;
    EXPECT_EQ(Projectiles(), Sprites{Shot(575, 450)}); // one pixel beyond the right edge
    EXPECT_FALSE(a.RangedHit);
}

TEST_F(ProjectileTest, ShotsThatEnterTheBoxArriveInTheFrameTheyEnterIt) {
    struct Case {
        Integer x, y, tx, ty;
        int frames;
    } cases[] = {
        // From x = 150 in steps of 10 to the box's left edge at 400.
        {100, 400, 400, 400, 25},
        // Diagonal steps of (7, 7) from (150, 150) to (400, 400).
        {100, 100, 400, 400, 36},
        // From a launch point off the map's right edge, flying onto the map: 1530 to 1100.
        {1480, 700, 1000, 700, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Reset();
        ElementRecord& a = ShootingAt(c.x, c.y, c.tx, c.ty);
        EXPECT_EQ(FramesToArrive(a), c.frames);
    }
}

// A projectile that can no longer land in its target's box arrives as if it had landed, in
// the first frame in which it is farther from its shooter than every point of the box while
// flying away, or off the map flying further off.
TEST_F(ProjectileTest, AShotThatCanNoLongerLandArrivesWhenItHasFlownPastItsTarget) {
    // A computer Creation: its box is the point (400, 100); the shot flies along y = 150 and
    // is past it when 10 k > |(400, 100) - (150, 150)| = 254.95.
    {
        ElementRecord& a = ShootingAt(100, 100, 400, 100, kCreation);
        EXPECT_EQ(FramesToArrive(a), 26);
        EXPECT_EQ(a.ProjX, 150);
        EXPECT_TRUE(a.ProjectileSpent);
    }
    // Heading 357.14: the steps round to (0, -10), straight up past a slim Spirit whose box
    // ends 41 pixels left of the flight; past the corner (450, 200), 1054.75 away, at 1060.
    {
        Reset();
        ElementRecord& a = ShootingAt(500, 1200, 450, 200, kSpirit);
        Projectiles();
        EXPECT_EQ(a.ProjX, 550);
        EXPECT_EQ(a.ProjY, 1240);
        EXPECT_EQ(FramesToArrive(a), 105);
    }
    // The shooter's own citadel target lies far off the map: the shot flies left from
    // x = 150 and leaves the map at x = -10.
    {
        Reset();
        ElementRecord& a = Shooter(kPlayerSide, 100, 100);
        a.RangedCitadel = true;
        f.eCitadelX = -5000;
        f.eCitadelY = 100;
        EXPECT_EQ(FramesToArrive(a), 16);
    }
}

TEST_F(ProjectileTest, ATargetThatMovesSidewaysIsMissedAndTheShotArrivesWhenPast) {
    ElementRecord& a = ShootingAt(100, 700, 600, 700);
    for (int frame = 1; frame <= 20; ++frame)
        Projectiles();
    ASSERT_EQ(a.ProjX, 350);
    Target(a).Y = 100;
    // Heading 39.81 now: steps of (6, -8) that pass below the box (600..700, 100..200); the
    // distance from (150, 750) first exceeds the far corner (700, 100) after 72 of them.
    Projectiles();
    EXPECT_EQ(a.ProjX, 356);
    EXPECT_EQ(a.ProjY, 742);
    EXPECT_EQ(FramesToArrive(a), 71);
}

TEST_F(ProjectileTest, AShotTurnedBackTowardsItsShooterIsNotEndedEarly) {
    ElementRecord& a = ShootingAt(700, 700, 1400, 700);
    for (int frame = 1; frame <= 60; ++frame)
        Projectiles();
    ASSERT_EQ(a.ProjX, 1350);
    ASSERT_FALSE(a.RangedHit);
    // The target now stands behind the shooter: the shot, 600 from its shooter and beyond
    // every point of the new box, flies back and lands at its right edge, x = 500.
    Target(a).X = 400;
    EXPECT_EQ(FramesToArrive(a), 85);
    EXPECT_TRUE(a.ProjectileSpent);
}

TEST_F(ProjectileTest, SixShotsPerSlotInOrderEachOnlyWhileItsShooterIsArmed) {
    // Slot 1: the player's shot at an element and, from a file, at a stone too; the shot at
    // the element arrives, so the stone's is skipped in that frame.
    ElementRecord& own = ShootingAt(100, 100, 400, 100);
    own.ProjX = 395;
    own.ProjY = 150;
    own.RangedStone = static_cast<Integer>(AddStone(f, kComputerSide, 100, 600));
    // Slot 2 of the computer: at the player's citadel (100, 1200).
    ElementRecord& enemy = Shooter(kComputerSide, 600, 1200);
    enemy.RangedCitadel = true;
    // Slot 2 of the player: an element that fell, and slot 30 beyond the count: no and yes.
    ElementRecord& fallen = ShootingAt(100, 300, 400, 300);
    fallen.ElType = 0;
    ElementRecord& far = f.oElements[30];
    FillFromCatalogue(far, kIce);
    far.X = far.Y = 1000;
    far.ProjX = far.ProjY = 1050;
    far.RangedStone = own.RangedStone;
    EXPECT_EQ(Projectiles(), (Sprites{Shot(150, 150), Shot(640, 1250), Shot(1041, 1046)}));
    EXPECT_TRUE(own.RangedHit);
    EXPECT_FALSE(enemy.RangedHit);
}

// A shooter from a file with two targets whose first shot does not arrive flies the second
// from where the first stopped: both steps are shown, in the order they flew.
TEST_F(ProjectileTest, AShooterWithTwoTargetsFromAFileShowsBothStepsOfTheFrame) {
    ElementRecord& a = ShootingAt(100, 100, 400, 100); // heading 90 from (150, 150)
    a.RangedStone = static_cast<Integer>(AddStone(f, kComputerSide, 100, 600)); // heading 180
    EXPECT_EQ(Projectiles(), (Sprites{Shot(160, 150), Shot(160, 160)}));
    EXPECT_FALSE(a.ProjectileSpent);
}

// ---- Explosions ----

class ExplosionTest : public ProjectileTest {
  protected:
    ElementRecord& Exploding(int side, Integer kind) {
        ElementRecord& a = Shooter(side, 100, 100);
        a.ExplKind = static_cast<ExplosionKind>(kind); // a number from a file, too
        a.ExplFrame = 0;
        a.ExplTimer = 115;
        a.ExplX = 300;
        a.ExplY = 320;
        a.ProjectileSpent = true;
        return a;
    }
    // One frame of the explosions' drawing pass and their advance, as the world step runs
    // them: what it showed and the sounds it requested.
    struct Shown {
        Sprites sprites;
        StepSounds sounds;
    };
    Shown Explosions() {
        RecordingPainter p;
        DrawExplosions(f, p);
        const StepSounds sounds = AdvanceExplosions(f);
        return {p.sprites, sounds};
    }
};

TEST_F(ExplosionTest, AnExplosionShowsItsFramesWithTheAlphaRisingToTenThenFalling) {
    struct Case {
        Integer kind;
        int frames;
    } cases[] = {{1, 16}, {2, 8}, {3, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Reset();
        ElementRecord& a = Exploding(kComputerSide, c.kind);
        for (int k = 0; k < c.frames; ++k) {
            const Shown p = Explosions();
            WorldSprite s;
            s.Picture = WorldPicture::Explosion;
            s.Kind = c.kind;
            s.Frame = k;
            s.Alpha = k <= 10 ? 115 + 10 * k : 215 - 10 * (k - 10);
            s.X = 300;
            s.Y = 320;
            ASSERT_EQ(p.sprites, Sprites{s}) << k;
            EXPECT_EQ(p.sounds.SndExplosion, 0); // the computer's explosions are silent
        }
        EXPECT_EQ(a.ExplKind, ExplosionKind::None);
        EXPECT_EQ(a.ExplFrame, 0);
        EXPECT_EQ(a.ExplTimer, 0);
        EXPECT_TRUE(Explosions().sprites.empty());
    }
}

TEST_F(ExplosionTest, ThePlayersExplosionsRequestTheirSoundInEveryFrameTheyRun) {
    Exploding(kPlayerSide, 2);
    Exploding(kPlayerSide, 1);
    Exploding(kComputerSide, 3);
    std::vector<int> sounds;
    sounds.reserve(18);
    for (int frame = 0; frame < 18; ++frame)
        sounds.push_back(Explosions().sounds.SndExplosion);
    std::vector<int> expected(16, 1); // the long one runs on after the short one has ended
    expected.resize(18, 0);
    EXPECT_EQ(sounds, expected);
}

TEST_F(ExplosionTest, TheSixthFrameReArmsTheShooterWhichGivesUpATargetOutOfRange) {
    struct Case {
        int side;
        Integer tx, ty; // the target; the shooter stands at (100, 100) with range 550
        bool keeps;
        Integer distance, sndRanged, sndMelee;
    } cases[] = {
        {kPlayerSide, 400, 500, true, 500, 1, 0},   {kPlayerSide, 430, 540, true, 550, 1, 0},
        {kPlayerSide, 431, 540, false, 551, 0, 0}, // 550.6 rounds to 551
        {kComputerSide, 400, 500, true, 500, 0, 0}, {kComputerSide, 431, 540, false, 551, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.tx << "," << c.ty);
        Reset();
        ElementRecord& a = Exploding(c.side, 1);
        a.RangedTarget = static_cast<Integer>(
            AddElement(f, c.side == kPlayerSide ? kComputerSide : kPlayerSide, kMetal, c.tx, c.ty));
        for (int frame = 1; frame <= 5; ++frame) {
            Explosions();
            ASSERT_TRUE(a.ProjectileSpent) << frame;
        }
        Explosions();
        EXPECT_FALSE(a.ProjectileSpent);
        EXPECT_EQ(f.LastDistance, c.distance);
        EXPECT_EQ(a.RangedTarget != 0, c.keeps);
        EXPECT_TRUE(a.Fighting); // giving up leaves the animation running
        EXPECT_EQ(a.SndRanged, c.sndRanged);
        EXPECT_EQ(a.SndMelee, c.sndMelee);
    }
}

TEST_F(ExplosionTest, AMeleeAttackersSixthFrameRequestsItsBlowSoundForThePlayerOnly) {
    for (int side : {kPlayerSide, kComputerSide}) {
        Reset();
        ElementRecord& a = Exploding(side, 2);
        a.MeleeTarget = 1;
        for (int frame = 1; frame <= 6; ++frame)
            Explosions();
        EXPECT_EQ(a.SndMelee, side == kPlayerSide ? 1 : 0);
        EXPECT_EQ(a.MeleeTarget, 1);
    }
}

TEST_F(ExplosionTest, AFallenElementsExplosionHoldsAndAnUnknownKindRunsUnseen) {
    ElementRecord& fallen = Exploding(kPlayerSide, 1);
    fallen.ElType = 0;
    ElementRecord& odd = Exploding(kPlayerSide, 7); // from a file
    odd.ExplTimer = 2147483640;
    for (int frame = 1; frame <= 6; ++frame) {
        const Shown p = Explosions();
        EXPECT_TRUE(p.sprites.empty());
        EXPECT_EQ(p.sounds.SndExplosion, 0);
    }
    EXPECT_FALSE(odd.ProjectileSpent);
    EXPECT_EQ(odd.ExplTimer, 2147483647); // held at the top, never wrapped
    Explosions();
    Explosions();
    EXPECT_EQ(odd.ExplKind, ExplosionKind::None);
    EXPECT_EQ(fallen.ExplFrame, 0);
    EXPECT_EQ(fallen.ExplKind, ExplosionKind::ShotHit);
    EXPECT_TRUE(fallen.ProjectileSpent);
}

} // namespace

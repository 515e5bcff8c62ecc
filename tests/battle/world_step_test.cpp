// One world step as the map frame runs it: what it shows (the world as it stood before the
// frame's advance, in the order of the drawing passes) and the sounds it hands to the sound
// pass.
#include "battle/world_step.h"
#include "battle_fixture.h"
#include "recording_painter.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

using Sprites = std::vector<WorldSprite>;

WorldSprite Picture(WorldPicture picture, Integer side, Integer kind, Long frame, Long x, Long y,
                    Long alpha = 0) {
    WorldSprite s;
    s.Picture = picture;
    s.Side = side;
    s.Kind = kind;
    s.Frame = frame;
    s.Alpha = alpha;
    s.X = x;
    s.Y = y;
    return s;
}

class WorldStep : public ::testing::Test {
  protected:
    void SetUp() override {
        // A Fire of the player at the end of its rise, in the last frame of a blow's
        // explosion; a Spirit of the player shooting at the computer's citadel; a Lava of the
        // computer in the frame before its blow; a stone of the player under construction.
        ElementRecord& fire = f.oElements[AddElement(f, kPlayerSide, kFire, 300, 300)];
        fire.AnimFrame = static_cast<Integer>(StandingFrame(kFire) - 1);
        fire.ExplKind = ExplosionKind::BlowHit;
        fire.ExplFrame = 7;
        fire.ExplTimer = 185;
        fire.ExplX = 320;
        fire.ExplY = 330;
        spirit = AddElement(f, kPlayerSide, kSpirit, 600, 700);
        ElementRecord& s = f.oElements[spirit];
        s.RangedCitadel = true;
        s.ProjX = 650;
        s.ProjY = 750;
        ElementRecord& lava = f.eElements[AddElement(f, kComputerSide, kLava, 900, 300)];
        lava.Fighting = true;
        lava.AttackFrame = 7;
        ManastoneRecord& stone = f.Manastones[AddStone(f, kPlayerSide, 200, 900)];
        stone.Building = true;
        stone.BuildFrame = 16;
        f.oCitadelFrame = f.eCitadelFrame = 1;
    }
    std::unique_ptr<Form1> world = MakeBattleWorld();
    Form1& f = *world;
    int spirit = 0;
};

TEST_F(WorldStep, AFrameShowsTheWorldBeforeItsAdvanceInThePassOrderAndAsksForTheBlast) {
    f.BattleJoined = true;
    RecordingPainter painter;
    const StepSounds sounds = UpdateMap(f, painter);

    const Integer risen = StandingFrame(kFire);
    EXPECT_EQ(painter.sprites,
              (Sprites{
                  Picture(WorldPicture::ElementMove, kPlayerSide, kFire, risen - 1, 300, 300),
                  Picture(WorldPicture::ElementStanding, kPlayerSide, kFire, 0, 300, 300),
                  Picture(WorldPicture::ElementStanding, kPlayerSide, kSpirit, 0, 600, 700),
                  Picture(WorldPicture::ElementAttack, kComputerSide, kLava, 7, 900, 300),
                  Picture(WorldPicture::ManastoneConstruction, kPlayerSide, 0, 17, 200, 900),
                  Picture(WorldPicture::PlayerCitadel, 0, 0, 0, 100, 1200),
                  Picture(WorldPicture::EnemyCitadel, 0, 0, 0, 1200, 100),
                  // One step of (7, -7) along the heading of 45 degrees to the citadel.
                  Picture(WorldPicture::Projectile, 0, 0, 0, 657, 743),
                  Picture(WorldPicture::Explosion, 0, 2, 7, 320, 330, 185),
              }));
    // Each shown, then advanced.
    EXPECT_EQ(f.oElements[1].AnimFrame, risen);
    EXPECT_EQ(f.eElements[1].AttackFrame, 8);
    EXPECT_TRUE(f.eElements[1].MeleeBlow);
    EXPECT_EQ(f.Manastones[1].BuildFrame, 7);
    // The explosion ended in this frame, and was heard in it.
    EXPECT_EQ(f.oElements[1].ExplKind, ExplosionKind::None);
    EXPECT_EQ(sounds.SndExplosion, 1);
}

TEST_F(WorldStep, BeforeTheBattleIsJoinedNothingFliesOrExplodesAndNothingIsHeard) {
    RecordingPainter painter;
    const StepSounds sounds = UpdateMap(f, painter);
    ASSERT_EQ(painter.sprites.size(), 7u);
    EXPECT_EQ(painter.sprites.back().Picture, WorldPicture::EnemyCitadel);
    EXPECT_EQ(f.oElements[spirit].ProjY, 750);
    EXPECT_EQ(f.oElements[1].ExplFrame, 7);
    EXPECT_EQ(sounds.SndExplosion, 0);
}

} // namespace

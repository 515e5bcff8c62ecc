// Whole fights replayed through the world step of every map frame: a world built in code, N
// frames, then the state digest against the state the rules give, worked out by hand from
// the rules' numbers (frames of the attack animation, flight steps, damage, explosion
// lengths).
#include "battle/world_step.h"
#include "battle_fixture.h"
#include "world/state_digest.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace zelk;
using namespace zelk::test_support;

namespace {

// The lines in which two digests differ, "expected | actual"; empty when they agree.
std::string Difference(const Form1& expected, const Form1& actual) {
    std::istringstream a(StateDigest(expected)), b(StateDigest(actual));
    std::string out;
    for (std::string x, y; std::getline(a, x) && std::getline(b, y);)
        if (x != y) out.append(x).append(" | ").append(y).append("\n");
    return out;
}

// An element that falls: dead, sinking where it stood, its destruction sound requested (the
// sweep that empties it is not part of the world step).
void Fallen(ElementRecord& e) {
    e.Dead = true;
    e.OldX = e.X;
    e.OldY = e.Y;
    e.AnimFrame = 7;
    e.AnimPhase = ElementPhase::Sinking;
    e.SndDestroyed = 1;
}

// The evasion roll: the integer part of r x 99 + 1.
Integer Roll(Random& rng) {
    return static_cast<Integer>(rng.Next() * 99 + 1);
}

class BattleReplay : public ::testing::Test {
  protected:
    void Run(int frames) {
        NoPainter painter;
        for (int i = 0; i < frames; ++i)
            UpdateMap(f, painter);
    }
    std::unique_ptr<Form1> world = MakeBattleWorld();
    Form1& f = *world;
};

// Lava (Life 50) against a Water that never evades (Defence 420, Life 23): the fight starts in
// frame 1 and blows land in frames 8 + 16 (n - 1); eight take the defence to 20, the ninth to
// 0 and the tenth, in frame 152, kills.
TEST_F(BattleReplay, LavaBreaksWatersDefenceInNineBlowsAndKillsWithTheTenth) {
    const int lava = AddElement(f, kPlayerSide, kLava, 300, 300);
    const int water = AddElement(f, kComputerSide, kWater, 400, 300);
    f.eElements[water].Evasion = 0;
    f.oElements[lava].MeleeTarget = static_cast<Integer>(water);
    f.oElements[lava].AttackFrame = 5; // left from an earlier fight: a new one starts at 1
    f.BattleJoined = true;
    auto expected = std::make_unique<Form1>(f);

    Run(135);
    EXPECT_EQ(f.eElements[water].Defence, 20);
    Run(1);
    EXPECT_EQ(f.eElements[water].Defence, 0);
    EXPECT_EQ(f.eElements[water].Life, 23);
    Run(15);
    EXPECT_FALSE(f.eElements[water].Dead);
    Run(1);

    ElementRecord& l = expected->oElements[lava];
    l.Fighting = false; // released when its target fell
    l.MeleeTarget = 0;
    l.AttackFrame = 8; // shown frame 7 in frame 152
    l.MeleeBlow = false;
    l.SndMelee = 1; // from the sixth frame of the earlier blows' explosions
    // The tenth blow's explosion, begun and drawn once in frame 152, at the Water's position
    // less half the Lava's size plus (97, 92).
    l.ExplKind = ExplosionKind::BlowHit;
    l.ExplFrame = 1;
    l.ExplTimer = 125;
    l.ExplX = 400 - 40 / 2 + 97;
    l.ExplY = 300 - 40 / 2 + 92;
    ElementRecord& w = expected->eElements[water];
    w.Defence = 0;
    w.Life = 23 - 50;
    Fallen(w);
    for (int blow = 1; blow <= 10; ++blow)
        expected->EvadeRoll = Roll(expected->Rng);
    EXPECT_EQ(Difference(*expected, f), "");
}

// Spirit (Life 25, range 550) shooting a Metal that never evades (Defence 500, Life 30) 300
// pixels away: each projectile flies 25 steps of 10 from the launch point to the box, the hit
// is applied the next frame, the explosion's sixth frame releases the next projectile: hits
// in frames 26 + 31 (n - 1). Twenty take the defence to 0, the twenty-first the life to 5,
// the twenty-second (frame 677) kills.
class RangedReplay : public BattleReplay {
  protected:
    void SetUp() override {
        for (int t = 1; t <= 9; ++t)
            f.ElementSize[t] = Rect{0, 0, 100, 100};
        spirit = AddElement(f, kPlayerSide, kSpirit, 100, 500);
        metal = AddElement(f, kComputerSide, kMetal, 400, 500);
        f.eElements[metal].Evasion = 0;
        ElementRecord& s = f.oElements[spirit];
        s.RangedTarget = static_cast<Integer>(metal);
        s.ProjX = 150; // the order puts the projectile at the launch point
        s.ProjY = 550;
        f.BattleJoined = true;
        expected = std::make_unique<Form1>(f);
    }
    int spirit = 0, metal = 0;
    std::unique_ptr<Form1> expected;
};

TEST_F(RangedReplay, SpiritWearsDownMetalInTwentyTwoShotsThirtyOneFramesApart) {
    Run(25);
    EXPECT_TRUE(f.oElements[spirit].RangedHit);
    EXPECT_EQ(f.eElements[metal].Defence, 500);
    Run(1);
    EXPECT_EQ(f.eElements[metal].Defence, 475);
    Run(30);
    EXPECT_TRUE(f.oElements[spirit].RangedHit); // the second arrives in frame 56
    Run(590);
    EXPECT_EQ(f.eElements[metal].Defence, 0);
    EXPECT_EQ(f.eElements[metal].Life, 5);
    Run(30);
    EXPECT_FALSE(f.eElements[metal].Dead);
    Run(1);

    ElementRecord& s = expected->oElements[spirit];
    s.Fighting = false;
    s.RangedTarget = 0;
    s.AttackFrame = 5;  // 676 frames of the animation since frame 1
    s.MeleeBlow = true; // a shooter's blow frames land nothing
    s.ProjectileSpent = true;
    s.SndRanged = 1;
    s.ExplKind = ExplosionKind::ShotHit;
    s.ExplFrame = 1;
    s.ExplTimer = 125;
    s.ExplX = 400 + 100 / 2 - 97;
    s.ExplY = 500 + 100 / 2 - 92;
    ElementRecord& m = expected->eElements[metal];
    m.Defence = 0;
    m.Life = 30 - 25 - 25;
    Fallen(m);
    expected->LastDistance = 300;
    for (int hit = 1; hit <= 22; ++hit)
        expected->EvadeRoll = Roll(expected->Rng);
    EXPECT_EQ(Difference(*expected, f), "");
}

// The Metal walks to x = 800 while the first projectile flies: the projectile follows it and
// lands at x = 800 in frame 65, the hit counts in frame 66, and at its explosion's sixth
// frame (71) the target, 700 away, is out of range: the Spirit gives up, still animated.
TEST_F(RangedReplay, AShooterWhoseTargetWalksOutOfRangeFiresOnceMoreAndGivesUp) {
    Run(10);
    f.eElements[metal].X = 800;
    expected->eElements[metal].X = 800;
    Run(54);
    EXPECT_FALSE(f.oElements[spirit].RangedHit);
    Run(1);
    EXPECT_TRUE(f.oElements[spirit].RangedHit);
    Run(35);

    ElementRecord& s = expected->oElements[spirit];
    s.Fighting = true;
    s.RangedTarget = 0;
    s.AttackFrame = 4; // 99 frames of the animation since frame 1
    s.MeleeBlow = true;
    s.ExplX = 800 + 100 / 2 - 97; // the explosion itself is over (frame 81)
    s.ExplY = 500 + 100 / 2 - 92;
    expected->eElements[metal].Defence = 475;
    expected->LastDistance = 700;
    expected->EvadeRoll = Roll(expected->Rng);
    EXPECT_EQ(Difference(*expected, f), "");
}

} // namespace

// The player's mouse commands in the real program: select, move, summon, place a manastone,
// jump the view on the minimap and attack, on the first level, judged by the screenshots.
#include "run_game.h"

#include <functional>

using namespace zelk::test_support;

namespace {

using Colour = std::function<bool(int r, int g, int b)>;

// Pixels of a colour in a screen rectangle (right and bottom exclusive).
int Count(const zelk::RgbImage& image, int left, int top, int right, int bottom,
          const Colour& colour) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const uint8_t* p = &image.Pixels[(static_cast<size_t>(y) * image.Width + x) * 3];
            if (colour(p[0], p[1], p[2])) ++n;
        }
    return n;
}

const Colour kFlame = [](int r, int g, int b) { return r > 200 && g > 60 && g < 190 && b < 90; };
const Colour kStoneBlue = [](int r, int, int b) { return b > 180 && r < 140; };
const Colour kEarthBrown = [](int r, int g, int b) {
    return r > g && g > b && r > 130 && r - b > 50;
};

class BattleCommands : public GameRunTest {};

TEST_F(BattleCommands, SelectMoveSummonPlaceAndAttack) {
    // The first level's battle starts with the view at (0, 900): the player's Earth stands at
    // map (580, 953), the computer's Fire at (615, 254).
    const std::string script = Write("play.txt",
                                     "1 mouse 650 140\n" // over the Earth
                                     "3 button left down\n4 button left up\n"
                                     "6 mouse 600 420\n" // map (600, 1320)
                                     "8 button right down\n9 button right up\n"
                                     "11 mouse 370 555\n" // the first icon: Fire
                                     "13 button left down\n14 button left up\n"
                                     "16 mouse 750 250\n" // summoned at map (750, 1150)
                                     "18 button left down\n19 button left up\n"
                                     "21 mouse 200 560\n" // the manastone button
                                     "23 button left down\n24 button left up\n"
                                     "26 mouse 150 490\n" // the stone at map (150, 1390)
                                     "28 button left down\n29 button left up\n"
                                     "30 key Space down\n30 key Space up\n" // hide the panel
                                     "31 mouse 600 420\n"                   // the Earth again
                                     "33 button left down\n34 button left up\n"
                                     "40 mouse 49 23\n" // the minimap: view (300, 0)
                                     "42 button left down\n43 button left up\n"
                                     "45 mouse 340 290\n" // over the computer's Fire
                                     "47 button right down\n48 button right up\n");
    const RunResult run = RunGame("--battle 1:1 --headless --virtual-clock --seed 5 --input '" +
                                  script + "' --frames 600 --screenshot 5:'" + Path("a.png") +
                                  "' --screenshot 36:'" + Path("b.png") + "' --screenshot 60:'" +
                                  Path("c.png") + "' --screenshot 600:'" + Path("d.png") + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const zelk::RgbImage start = Picture("a.png"), built = Picture("b.png"),
                         attacking = Picture("c.png"), won = Picture("d.png");
    // The Earth left its place for the shore below.
    // (The grass shows some brown too: an Earth covers more than twice as much.)
    EXPECT_GT(Count(start, 580, 53, 720, 160, kEarthBrown), 4000);
    EXPECT_LT(Count(built, 580, 53, 720, 160, kEarthBrown), 2500);
    EXPECT_LT(Count(start, 530, 365, 670, 475, kEarthBrown), 2500);
    EXPECT_GT(Count(built, 530, 365, 670, 475, kEarthBrown), 4000);
    // A Fire rose where it was summoned, and the manastone stands where it was placed.
    EXPECT_LT(Count(start, 713, 200, 787, 300, kFlame), 50);
    EXPECT_GT(Count(built, 713, 200, 787, 300, kFlame), 800);
    // (The panel, whose manastone button is blue too, is hidden once the stone is placed, so
    // that the whole stone shows; before, only the part above the panel counts.)
    EXPECT_LT(Count(start, 56, 400, 245, 473, kStoneBlue), 50);
    EXPECT_GT(Count(built, 56, 400, 245, 580, kStoneBlue), 300);
    // The view jumped; the Earth fights the computer's Fire, which has fallen by frame 600.
    EXPECT_GT(Count(attacking, 315, 254, 390, 354, kFlame), 500);
    EXPECT_GT(Count(attacking, 165, 130, 305, 250, kEarthBrown), 4000);
    EXPECT_LT(Count(won, 315, 254, 390, 354, kFlame), 50);
}

} // namespace

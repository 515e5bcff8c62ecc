// The element-selection screen in the real program: the first level's stocks shaped with the
// mouse, then OK starts the battle with the inventory made.
#include "run_game.h"

using namespace zelk::test_support;

namespace {

// The pixels of a screen rectangle (right and bottom exclusive), row by row.
std::vector<uint8_t> Area(const zelk::RgbImage& image, int left, int top, int right, int bottom) {
    std::vector<uint8_t> out;
    for (int y = top; y < bottom; ++y) {
        const uint8_t* row = &image.Pixels[(static_cast<size_t>(y) * image.Width + left) * 3];
        out.insert(out.end(), row, row + static_cast<size_t>(right - left) * 3);
    }
    return out;
}

class ElementScreenRun : public GameRunTest {};

TEST_F(ElementScreenRun, TakingEveryStockAndOkStartsTheBattleWithThatInventory) {
    // The first level gives two of each base element. The Take buttons of the three columns
    // lie at x 374, 441 and 508 (18 wide); OK at (739, 548).
    std::string script = "1 mouse 400 150\n";
    int frame = 2;
    for (int x : {380, 380, 447, 447, 514, 514}) {
        script += std::to_string(frame) + " mouse " + std::to_string(x) + " 300\n";
        script += std::to_string(frame + 1) + " button left down\n";
        script += std::to_string(frame + 2) + " button left up\n";
        frame += 3;
    }
    script += std::to_string(frame) + " mouse 760 570\n";
    script += std::to_string(frame + 1) + " button left down\n";
    script += std::to_string(frame + 2) + " button left up\n";
    script += std::to_string(frame + 3) + " mouse 400 150\n";
    const int ready = frame, live = frame + 6;
    const RunResult shaped = RunGame(
        "--elements 1:1 --headless --virtual-clock --seed 3 --input '" +
        Write("shape.txt", script) + "' --frames " + std::to_string(live) + " --screenshot 1:'" +
        Path("before.png") + "' --screenshot " + std::to_string(ready) + ":'" + Path("ready.png") +
        "' --screenshot " + std::to_string(live) + ":'" + Path("shaped.png") + "'");
    ASSERT_EQ(shaped.status, 0) << shaped.output;
    // The shortcut takes every stock as it is: the same inventory strip.
    const RunResult shortcut =
        RunGame("--battle 1:1 --headless --virtual-clock --seed 3 --input '" +
                Write("rest.txt", "1 mouse 400 150\n") + "' --frames 6 --screenshot 6:'" +
                Path("shortcut.png") + "'");
    ASSERT_EQ(shortcut.status, 0) << shortcut.output;

    const zelk::RgbImage before = Picture("before.png"), ready_ = Picture("ready.png"),
                         battle = Picture("shaped.png"), expected = Picture("shortcut.png");
    // The OK button turned ready once the stocks were used up.
    EXPECT_NE(Area(before, 739, 548, 791, 594), Area(ready_, 739, 548, 791, 594));
    // The battle shows the panel's inventory strip as the shortcut's battle does.
    EXPECT_EQ(Area(battle, 300, 525, 620, 590), Area(expected, 300, 525, 620, 590));
    EXPECT_NE(Area(before, 300, 525, 620, 590), Area(expected, 300, 525, 620, 590));
}

} // namespace

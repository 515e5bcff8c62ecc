// The options page's difficulty buttons: their click areas, what a press does, and that they
// lie clear of the page's other buttons.
#include "screens/difficulty_controls.h"
#include "screens/volume_controls.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

// Both corners of each area are tried together with points one pixel outside. The areas span x 28
// to 55 and 122 to 149, both at y 366 to 392; a miss gives -1.
TEST(DifficultyControls, ClicksHitTheAreasWithTheirEdgesIncluded) {
    const struct {
        Integer x, y;
        int button;
    } cases[] = {
        {28, 366, 0},  {55, 392, 0},   {40, 378, 0},   {27, 378, -1},
        {56, 378, -1}, {40, 365, -1},  {40, 393, -1},  {122, 366, 1},
        {149, 392, 1}, {150, 378, -1}, {121, 378, -1}, {88, 378, -1}, // the name takes no clicks
        {40, 310, -1}, // the effects row is the volumes'
    };
    for (auto c : cases)
        EXPECT_EQ(DifficultyButtonAt(c.x, c.y), c.button) << c.x << "," << c.y;
}

TEST(DifficultyControls, TheButtonsLieOnThePageClearOfEveryOtherButton) {
    // Edges belong to the click areas, hence <=: two buttons that share a single column or row
    // already overlap.
    auto overlap = [](const MenuButton& a, const MenuButton& b) {
        return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
    };
    for (const MenuButton& b : DifficultyButtons()) {
        EXPECT_GE(b.Left, 16);
        EXPECT_GE(b.Top, 100 + 16);
        EXPECT_LE(b.Bottom, 500 - 16);
        for (const MenuButton& other : MenuButtons(MenuScreenPage::Options))
            EXPECT_FALSE(overlap(b, other)) << b.DrawX << " and " << other.Picture;
        for (const MenuButton& other : VolumeButtons())
            EXPECT_FALSE(overlap(b, other)) << b.DrawX << " and the volume at " << other.DrawX;
        // The picture must lie inside its click area. The last column is DrawX + FrameWidth - 1
        // because Right is inclusive; rows are counted the same way for a height of 22.
        EXPECT_GE(b.DrawX, b.Left);
        EXPECT_LE(b.DrawX + b.FrameWidth - 1, b.Right);
        EXPECT_GE(b.DrawY, b.Top);
        EXPECT_LE(b.DrawY + 22 - 1, b.Bottom);
    }
    const auto buttons = DifficultyButtons();
    EXPECT_FALSE(overlap(buttons[0], buttons[1]));
    // The name is written between the two buttons.
    EXPECT_GT(kDifficultyNameX, buttons[0].Right);
    EXPECT_LT(kDifficultyNameX, buttons[1].Left);
}

// Button 0 steps down and button 1 steps up, stopping at Easy and Hard instead of wrapping round.
// Other numbers change nothing, so the -1 that DifficultyButtonAt gives for a miss can be passed
// straight on.
TEST(DifficultyControls, APressStepsOneLevelWithinEasyToHard) {
    using D = DifficultyLevel;
    const struct {
        D before;
        int button;
        D after;
    } cases[] = {
        {D::Normal, 0, D::Easy},    {D::Easy, 0, D::Easy},     {D::Easy, 1, D::Normal},
        {D::Normal, 1, D::Hard},    {D::Hard, 1, D::Hard},     {D::Hard, 0, D::Normal},
        {D::Normal, -1, D::Normal}, {D::Normal, 2, D::Normal},
    };
    for (auto c : cases)
        EXPECT_EQ(StepDifficulty(c.before, c.button), c.after)
            << static_cast<int>(c.before) << " " << c.button;
}

} // namespace

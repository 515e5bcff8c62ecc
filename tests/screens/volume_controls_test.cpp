// The options page's volume buttons: their click areas, what a press does to the volumes, and
// where they are drawn.
#include "screen_fixture.h"
#include "screens/volume_controls.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

TEST(VolumeControls, ClicksHitTheAreasWithTheirEdgesIncluded) {
    // The rows pair each area's first and last pixel with the ones just outside: 28 and 55 hit, 27
    // and 56 miss. Buttons 0 and 1 are the upper row, 2 and 3 the lower, and -1 means no button.
    const struct {
        Integer x, y;
        int button;
    } cases[] = {
        {28, 226, 0},   {55, 252, 0},  {40, 238, 0},  {27, 238, -1}, {56, 238, -1},
        {40, 225, -1},  {40, 253, -1}, {122, 226, 1}, {149, 252, 1}, {150, 238, -1},
        {121, 238, -1}, {88, 238, -1}, // the music level takes no clicks
        {28, 296, 2},   {55, 322, 2},  {122, 296, 3}, {149, 322, 3}, {135, 323, -1},
        {40, 270, -1}, // between the rows
    };
    for (auto c : cases)
        EXPECT_EQ(VolumeButtonAt(c.x, c.y), c.button) << c.x << "," << c.y;
}

TEST(VolumeControls, TheButtonsLieOnThePageClearOfItsTogglesAndOkAndOfEachOther) {
    const auto buttons = VolumeButtons();
    const auto page = MenuButtons(MenuScreenPage::Options);
    // Edges belong to the area, so two buttons that share a single column or row already count as
    // overlapping; hence <= and not <.
    auto overlap = [](const MenuButton& a, const MenuButton& b) {
        return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        const MenuButton& b = buttons[i];
        EXPECT_GE(b.Left, 16); // inside the page's frame, which is drawn at (0, 100)
        EXPECT_LE(b.Right, 800 - 16);
        EXPECT_GE(b.Top, 100 + 16);
        EXPECT_LE(b.Bottom, 500 - 16);
        for (const MenuButton& other : page)
            EXPECT_FALSE(overlap(b, other)) << i << " and " << other.Picture;
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(overlap(b, buttons[j])) << i << " and " << j;
        // The picture lies inside its click area.
        EXPECT_GE(b.DrawX, b.Left);
        // The last column drawn is DrawX + FrameWidth - 1. Without the - 1 a picture that just
        // fits would be refused.
        EXPECT_LE(b.DrawX + b.FrameWidth - 1, b.Right);
        EXPECT_GE(b.DrawY, b.Top);
        EXPECT_LE(b.DrawY + 22 - 1, b.Bottom);
    }
    // Probes both ends of each level strip, ten rows down, since a button reaching over the strip
    // from either side would take clicks meant for nothing.
    for (const LevelStrip& level : kVolumeLevels)
        for (const MenuButton& b : buttons)
            EXPECT_FALSE(b.InArea(level.DrawX, level.DrawY + 10) ||
                         b.InArea(level.DrawX + kVolumeLevelWidth - 1, level.DrawY + 10));
}

TEST(VolumeControls, APressStepsItsVolumeByTenWithinTheRange) {
    // Even buttons lower and odd ones raise; 0 and 1 act on the music, 2 and 3 on the effects. A
    // step past an end stops there: 5 - 10 gives 0 and 95 + 10 gives 100. Button -1 changes
    // nothing, so a missed click can be passed straight on.
    const struct {
        Volumes before;
        int button;
        Volumes after;
    } cases[] = {
        {{100, 100}, 0, {90, 100}}, {{100, 100}, 1, {100, 100}}, {{100, 100}, 2, {100, 90}},
        {{0, 0}, 0, {0, 0}},        {{0, 0}, 1, {10, 0}},        {{0, 0}, 3, {0, 10}},
        {{5, 95}, 0, {0, 95}},      {{5, 95}, 3, {5, 100}},      {{50, 50}, -1, {50, 50}},
    };
    for (auto c : cases) {
        const Volumes v = StepVolumes(c.before, c.button);
        EXPECT_EQ(v, c.after) << c.before.Music << " " << c.before.Effects << " " << c.button;
    }
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the drawing test needs a fixture
// of its own.
class VolumeDrawing : public ScreenTest {};

TEST_F(VolumeDrawing, TheButtonUnderThePointerIsHighlightedAndEachLevelShowsItsStep) {
    Strip("interface_options_minus.bmp", 24, 2, 22, 0x0100);
    Strip("interface_options_plus.bmp", 24, 2, 22, 0x0200);
    Strip("interface_options_volume.bmp", kVolumeLevelWidth, 11, 22, 0x0300);
    // The pointer at (130, 300) is inside button 3 only, so just the lower plus shows its second
    // frame, 0x0200 + 2. The level frame is volume / 10 + 1, as 0 needs a frame too: 11 frames for
    // 0 to 100.
    DrawVolumeControls(graphics, {70, 0}, 130, 300);
    EXPECT_EQ(At(30, 228), 0x0101);
    EXPECT_EQ(At(124, 228), 0x0201);
    EXPECT_EQ(At(30, 298), 0x0101);
    EXPECT_EQ(At(124, 298), 0x0202); // under the pointer
    EXPECT_EQ(At(58, 228), 0x0308);  // 70: frame 8, seven of ten lit
    EXPECT_EQ(At(58, 298), 0x0301);  // 0: frame 1, none lit
}

} // namespace

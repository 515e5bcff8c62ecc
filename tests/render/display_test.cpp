#include "render/display.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zelk;

namespace {

constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kGrey = 0x8410;

class DisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitDisplay(d, nullptr, nullptr);
        FillArea(d.BackBuffer, 0, 0, 800, 600, kGrey);
    }
    // A strip of `frames` frames of width w and height h; frame f (1-based) has the colour
    // 1000 + f, except for a black (colour-key) first row.
    static Surface Strip(int frames, int w, int h) {
        Surface s(frames * w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < frames * w; ++x)
                s.At(x, y) = y == 0 ? 0 : static_cast<uint16_t>(1000 + x / w + 1);
        return s;
    }
    // The columns of row `y` of the back buffer that differ from the grey background.
    std::pair<int, int> DrawnColumns(int y) const {
        int first = -1, last = -1;
        for (int x = 0; x < 800; ++x)
            if (d.BackBuffer.At(x, y) != kGrey) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }
    bool Untouched() const {
        for (int y = 0; y < 600; ++y)
            if (DrawnColumns(y).first >= 0) return false;
        return true;
    }
    DisplayDevice d;
};

TEST_F(DisplayTest, KeyedBlitHalfLeftOfTheScreenDrawsTheRightHalfAtZero) {
    Surface s(40, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            s.At(x, y) = x < 20 ? kRed : kBlue;
    s.At(30, 5) = 0; // a transparent pixel
    Rect r{0, 0, 40, 10};
    Integer x = -20, y = 100;
    BlitSurface(d, s, r, x, y, true, true);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(DrawnColumns(100), (std::pair{0, 19}));
    EXPECT_EQ(d.BackBuffer.At(0, 100), kBlue);
    EXPECT_EQ(d.BackBuffer.At(10, 105), kGrey); // the key pixel left the back buffer alone
    EXPECT_EQ(r, (Rect{0, 0, 40, 10}));         // the caller's rectangle is not changed
}

TEST_F(DisplayTest, ClippedBlitsThatMissTheScreenDrawNothing) {
    Surface s(50, 50);
    FillArea(s, 0, 0, 50, 50, kRed);
    struct {
        Integer x, y;
    } cases[] = {{900, 10}, {801, 10}, {-50, 10}, {10, 600}, {10, -50}, {-200, -200}};
    for (auto c : cases) {
        Integer x = c.x, y = c.y;
        BlitSurface(d, s, Rect{0, 0, 50, 50}, x, y, true, true);
        EXPECT_TRUE(Untouched()) << c.x << "," << c.y;
    }
}

TEST_F(DisplayTest, ClippingCutsEveryEdgeAndWritesThePositionBack) {
    Surface s(50, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            s.At(x, y) = static_cast<uint16_t>(y * 50 + x + 1);
    Integer x = 780, y = -10;
    BlitSurface(d, s, Rect{0, 0, 50, 40}, x, y, false, true);
    EXPECT_EQ(x, 780);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(d.BackBuffer.At(780, 0), s.At(0, 10));
    EXPECT_EQ(d.BackBuffer.At(799, 29), s.At(19, 39));
    EXPECT_EQ(d.BackBuffer.At(780, 30), kGrey);

    x = 10, y = 580;
    BlitSurface(d, s, Rect{0, 0, 50, 40}, x, y, false, true);
    EXPECT_EQ(d.BackBuffer.At(10, 599), s.At(0, 19));
    EXPECT_EQ(DrawnColumns(599), (std::pair{10, 59}));
}

TEST_F(DisplayTest, UnclippedBlitThatDoesNotFitDrawsNothing) {
    Surface s(50, 50);
    FillArea(s, 0, 0, 50, 50, kRed);
    Integer x = 780, y = 10;
    BlitSurface(d, s, Rect{0, 0, 50, 50}, x, y, false, false);
    EXPECT_TRUE(Untouched());
    BlitSurface(d, s, Rect{0, 0, 60, 50}, x = 0, y = 0, false, false); // beyond the picture
    EXPECT_TRUE(Untouched());
}

TEST_F(DisplayTest, FrameBlitSetsTheRectangleToTheFrame) {
    Surface s = Strip(4, 45, 20);
    Rect r{0, 0, 180, 20};
    Integer x = 100, y = 100;
    BlitFrame(d, s, r, x, y, 3, 45, true, true);
    EXPECT_EQ(r.Left, 90);
    EXPECT_EQ(r.Right, 135);
    EXPECT_EQ(DrawnColumns(105), (std::pair{100, 144}));
    EXPECT_EQ(d.BackBuffer.At(100, 105), 1003);
    EXPECT_EQ(DrawnColumns(100), (std::pair{-1, -1})); // the keyed black row
}

TEST_F(DisplayTest, FrameZeroDrawsNothingAndFrameMinusOneLeavesTheRectangle) {
    Surface s = Strip(4, 45, 20);
    Rect r{7, 0, 99, 20};
    Integer x = 100, y = 100;
    BlitFrame(d, s, r, x, y, -1, 45, true, true);
    EXPECT_EQ(r, (Rect{7, 0, 99, 20}));
    BlitFrame(d, s, r, x, y, 0, 45, true, true);
    EXPECT_EQ(r.Left, -45);
    EXPECT_EQ(r.Right, 0);
    EXPECT_TRUE(Untouched());
}

TEST_F(DisplayTest, FrameBlitClipsAtTheLeftEdge) {
    Surface s = Strip(3, 30, 10);
    Rect r{0, 0, 90, 10};
    Integer x = -10, y = 50;
    BlitFrame(d, s, r, x, y, 2, 30, false, true);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(r.Left, 30); // the caller's rectangle holds the whole frame
    EXPECT_EQ(DrawnColumns(55), (std::pair{0, 19}));
}

TEST_F(DisplayTest, AlphaBlendSkipsSliversOfThreePixels) {
    Surface s(50, 20);
    FillArea(s, 0, 0, 50, 20, kRed);
    struct {
        Long x, y;
        int firstColumn, lastColumn; // -1: nothing drawn
    } cases[] = {
        {797, 100, -1, -1},                                         // 3 columns on screen
        {796, 100, 796, 799},                                       // 4 columns
        {-47, 100, -1, -1},   {-46, 100, 0, 3}, {100, 597, -1, -1}, // 3 rows
    };
    for (auto c : cases) {
        SetUp();
        Long x = c.x, y = c.y;
        AlphaBlendFrame(d, s, Rect{0, 0, 50, 20}, x, y, 255, 50, 0, true);
        int row = c.y < 0 ? 0 : static_cast<int>(c.y) + 1;
        EXPECT_EQ(DrawnColumns(std::min(row, 599)), (std::pair{c.firstColumn, c.lastColumn}))
            << c.x << "," << c.y;
    }
}

TEST_F(DisplayTest, AlphaBlendMixesEachChannelLinearly) {
    Surface s = Strip(2, 10, 10);
    FillArea(s, 10, 1, 20, 10, kRed); // frame 1 (0-based) red below its black first row
    FillArea(d.BackBuffer, 0, 0, 800, 600, kBlue);
    Long x = 0, y = 0;
    AlphaBlendFrame(d, s, Rect{0, 0, 20, 10}, x, y, 255, 10, 1, true);
    EXPECT_EQ(d.BackBuffer.At(0, 5), kRed);
    EXPECT_EQ(d.BackBuffer.At(0, 0), kBlue); // colour key
    x = 100;
    AlphaBlendFrame(d, s, Rect{0, 0, 20, 10}, x, y, 0, 10, 1, true);
    EXPECT_EQ(d.BackBuffer.At(100, 5), kBlue);
    x = 200;
    AlphaBlendFrame(d, s, Rect{0, 0, 20, 10}, x, y, 128, 10, 1, true);
    // red 31 * 128 / 255 = 15.56 -> 16; blue 31 * 127 / 255 = 15.44 -> 15
    EXPECT_EQ(d.BackBuffer.At(200, 5), 16 << 11 | 15);
}

TEST(BlendSpan, MatchesTheRoundedLinearMixForEveryAlpha) {
    const uint16_t pixels[] = {0x0001, 0xFFFF, 0x1234, 0x8410, 0xF800, 0x07E0, 0x001F, 0x7BEF};
    for (int alpha = 0; alpha <= 255; ++alpha)
        for (uint16_t s : pixels)
            for (uint16_t dst : pixels) {
                uint16_t out = dst;
                BlendSpan(&s, &out, 1, alpha, 0);
                auto mix = [&](int sc, int dc) {
                    return (sc * alpha + dc * (255 - alpha) + 127) / 255;
                };
                int r = mix(s >> 11, dst >> 11), g = mix(s >> 5 & 63, dst >> 5 & 63),
                    b = mix(s & 31, dst & 31);
                ASSERT_EQ(out, r << 11 | g << 5 | b) << alpha << " " << s << " " << dst;
            }
}

TEST_F(DisplayTest, NestedBoxOutlinesLieInsideTheRectangle) {
    DrawBoxes(d.BackBuffer, 0, 0, 800, 600, 2, Rgb(255, 255, 255));
    struct {
        int x, y;
        bool drawn;
    } cases[] = {{0, 0, false},    {1, 1, true},      {798, 1, true},   {1, 598, true},
                 {798, 598, true}, {799, 599, false}, {2, 2, true},     {797, 597, true},
                 {3, 3, false},    {400, 1, true},    {400, 2, true},   {400, 3, false},
                 {400, 0, false},  {0, 300, false},   {799, 300, false}};
    for (auto c : cases)
        EXPECT_EQ(d.BackBuffer.At(c.x, c.y) == 0xFFFF, c.drawn) << c.x << "," << c.y;
}

TEST_F(DisplayTest, RoundedBoxesCutTheCorners) {
    DrawRoundedBoxes(d.BackBuffer, 10, 10, 20, 20, 1, Rgb(255, 0, 0));
    EXPECT_EQ(d.BackBuffer.At(11, 11), kGrey);
    EXPECT_EQ(d.BackBuffer.At(12, 11), kRed);
    EXPECT_EQ(d.BackBuffer.At(11, 12), kRed);
    EXPECT_EQ(d.BackBuffer.At(18, 18), kGrey);
    EXPECT_EQ(d.BackBuffer.At(18, 17), kRed);
}

TEST_F(DisplayTest, DiscOfRadiusKIsFilledToRadiusKMinusOne) {
    struct {
        Integer radius;
    } cases[] = {{1}, {2}, {4}, {9}};
    for (auto c : cases) {
        SetUp();
        DrawDisc(d.BackBuffer, 100, 100, c.radius, Rgb(0, 255, 0));
        int k = c.radius - 1;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx) {
                double dist = std::sqrt(dx * dx + dy * dy);
                bool drawn = d.BackBuffer.At(100 + dx, 100 + dy) == kGreen;
                if (dist <= k - 0.5) {
                    EXPECT_TRUE(drawn) << c.radius << ": " << dx << "," << dy;
                }
                if (dist > k + 0.5) {
                    EXPECT_FALSE(drawn) << c.radius << ": " << dx << "," << dy;
                }
            }
    }
}

TEST_F(DisplayTest, FillAreaStaysInsideTheSurface) {
    FillArea(d.BackBuffer, -10, 590, 5, 700, 0);
    EXPECT_EQ(d.BackBuffer.At(0, 599), 0);
    EXPECT_EQ(d.BackBuffer.At(4, 590), 0);
    EXPECT_EQ(d.BackBuffer.At(5, 590), kGrey);
    EXPECT_EQ(d.BackBuffer.At(0, 589), kGrey);
}

TEST_F(DisplayTest, FillsThatAreInvertedOrMissTheSurfaceFillNothing) {
    struct {
        Long left, top, right, bottom;
    } cases[] = {{900, 0, 1000, 10}, {-20, 0, -5, 10}, {50, 0, 40, 10}, {0, 20, 10, 5}};
    for (auto c : cases) {
        FillArea(d.BackBuffer, c.left, c.top, c.right, c.bottom, 0);
        EXPECT_TRUE(Untouched()) << c.left << "," << c.top << "," << c.right << "," << c.bottom;
    }
}

TEST(NearestPixel, RoundsEachChannel) {
    EXPECT_EQ(NearestPixel(Rgb(255, 255, 255)), 0xFFFF);
    EXPECT_EQ(NearestPixel(Rgb(0, 0, 0)), 0);
    EXPECT_EQ(NearestPixel(Rgb(4, 2, 4)), 0);      // near-black becomes the colour key
    EXPECT_EQ(NearestPixel(Rgb(5, 3, 5)), 0x0821); // 0.6 and 0.74 round up
    EXPECT_EQ(NearestPixel(Rgb(255, 0, 0)), kRed);
}

} // namespace

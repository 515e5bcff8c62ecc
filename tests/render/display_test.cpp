/*
 * Checks the 16-bit drawing routines pixel by pixel against results worked out by hand or by slow
 * reference loops. The display tests share a fixture that paints the 800 by 600 back buffer grey
 * before each test, so a pixel that is no longer grey counts as drawn. The span and area tests
 * need no display: they run the dispatched loops and the plain ones over the same random pictures
 * and compare whole buffers, which also catches writes outside the target. Random data comes from
 * fixed seeds, so a failure can be repeated.
 */
#include "render/display.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace zelk;

namespace {

// Pixels are 5-6-5: red in the top 5 bits, green in the middle 6, blue in the low 5. The grey is
// 16, 32, 16 in those channels; it must stay distinct from the colours the tests draw and from
// colour key 0, or drawn pixels would pass for background.
constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kGrey = 0x8410;

// Holds one display per test. The helpers judge drawing only by comparing with the grey
// background, so a test that fills the buffer with something else cannot use them.
class DisplayTest : public ::testing::Test {
  protected:
    // Tests that loop over several cases also call this directly to wipe the previous case's
    // drawing.
    void SetUp() override {
        InitDisplay(d, nullptr, nullptr);
        FillArea(d.BackBuffer, 0, 0, 800, 600, kGrey);
    }
    // A strip of `frames` frames of width w and height h; frame f (1-based) has the colour
    // 1000 + f, except for a black (colour-key) first row.
    static Surface Strip(int frames, int w, int h) {
        // The integer division x / w numbers the frames: with w = 45, column 100 gives 100 / 45 =
        // 2, hence colour 1003, the third frame.
        Surface s(frames * w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < frames * w; ++x)
                s.At(x, y) = y == 0 ? 0 : static_cast<uint16_t>(1000 + x / w + 1);
        return s;
    }
    // The columns of row `y` of the back buffer that differ from the grey background.
    std::pair<int, int> DrawnColumns(int y) const {
        // Both stay -1 when the row is all grey, which is how callers recognise an empty row.
        int first = -1, last = -1;
        for (int x = 0; x < 800; ++x)
            if (d.BackBuffer.At(x, y) != kGrey) {
                // Only the outermost columns are kept, so a transparent hole between them does not
                // show in the result.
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
    // The left half is red and the right half blue, so a blit that starts from the wrong source
    // column shows up as the wrong colour at screen column 0.
    Surface s(40, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            s.At(x, y) = x < 20 ? kRed : kBlue;
    // With 20 columns cut off, source column 30 lands on screen column 30 - 20 = 10, and row 5 on
    // row 105.
    s.At(30, 5) = 0; // a transparent pixel
    Rect r{0, 0, 40, 10};
    // The position is passed as variables because the blit writes the clipped position back into
    // them.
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
    // Several cases sit exactly on the limit: a 50 pixel picture at -50 ends just before column or
    // row 0, and row 600 is the first one below the screen.
    struct {
        Integer x, y;
    } cases[] = {{900, 10}, {801, 10}, {-50, 10}, {10, 600}, {10, -50}, {-200, -200}};
    for (auto c : cases) {
        // Each case works on copies, so the message below still prints the position that was asked
        // for. The buffer is not repainted between cases, so a stray pixel fails the later cases
        // as well.
        Integer x = c.x, y = c.y;
        BlitSurface(d, s, Rect{0, 0, 50, 50}, x, y, true, true);
        EXPECT_TRUE(Untouched()) << c.x << "," << c.y;
    }
}

TEST_F(DisplayTest, ClippingCutsEveryEdgeAndWritesThePositionBack) {
    Surface s(50, 40);
    // Values run from 1 to 2000 without repeats, so a shift by a single row or column changes the
    // pixel that is compared.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            s.At(x, y) = static_cast<uint16_t>(y * 50 + x + 1);
    // At column 780 only 800 - 780 = 20 columns fit, and 10 rows are lost at the top. Screen pixel
    // (799, 29) therefore comes from source (19, 39), and row 30 is the first one left grey.
    Integer x = 780, y = -10;
    BlitSurface(d, s, Rect{0, 0, 50, 40}, x, y, false, true);
    EXPECT_EQ(x, 780);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(d.BackBuffer.At(780, 0), s.At(0, 10));
    EXPECT_EQ(d.BackBuffer.At(799, 29), s.At(19, 39));
    EXPECT_EQ(d.BackBuffer.At(780, 30), kGrey);

    // Now 600 - 580 = 20 rows fit, so the bottom screen row shows source row 19. The first blit
    // reached only rows 0 to 29 and cannot disturb this check.
    x = 10, y = 580;
    BlitSurface(d, s, Rect{0, 0, 50, 40}, x, y, false, true);
    EXPECT_EQ(d.BackBuffer.At(10, 599), s.At(0, 19));
    EXPECT_EQ(DrawnColumns(599), (std::pair{10, 59}));
}

TEST_F(DisplayTest, UnclippedBlitThatDoesNotFitDrawsNothing) {
    Surface s(50, 50);
    FillArea(s, 0, 0, 50, 50, kRed);
    // 780 + 50 = 830 passes the right edge. With clipping off the whole blit is dropped instead of
    // being cut to the 20 columns that fit.
    Integer x = 780, y = 10;
    BlitSurface(d, s, Rect{0, 0, 50, 50}, x, y, false, false);
    EXPECT_TRUE(Untouched());
    // The assignments inside the call reset both variables and pass them on. The position now fits
    // the screen, but the rectangle asks for 60 columns of a picture that has 50.
    BlitSurface(d, s, Rect{0, 0, 60, 50}, x = 0, y = 0, false, false); // beyond the picture
    EXPECT_TRUE(Untouched());
}

TEST_F(DisplayTest, FrameBlitSetsTheRectangleToTheFrame) {
    Surface s = Strip(4, 45, 20);
    Rect r{0, 0, 180, 20};
    Integer x = 100, y = 100;
    // Frames count from 1 here, so frame 3 of width 45 spans columns (3 - 1) * 45 = 90 up to, but
    // not including, 135. The old left and right of the rectangle are overwritten.
    BlitFrame(d, s, r, x, y, 3, 45, true, true);
    EXPECT_EQ(r.Left, 90);
    EXPECT_EQ(r.Right, 135);
    EXPECT_EQ(DrawnColumns(105), (std::pair{100, 144}));
    EXPECT_EQ(d.BackBuffer.At(100, 105), 1003);
    EXPECT_EQ(DrawnColumns(100), (std::pair{-1, -1})); // the keyed black row
}

TEST_F(DisplayTest, FrameZeroDrawsNothingAndFrameMinusOneLeavesTheRectangle) {
    Surface s = Strip(4, 45, 20);
    // Left 7 and right 99 match no frame boundary of a 45 pixel strip, so a rewritten rectangle
    // could not go unnoticed.
    Rect r{7, 0, 99, 20};
    Integer x = 100, y = 100;
    BlitFrame(d, s, r, x, y, -1, 45, true, true);
    EXPECT_EQ(r, (Rect{7, 0, 99, 20}));
    BlitFrame(d, s, r, x, y, 0, 45, true, true);
    // Frame 0 follows the same formula, (0 - 1) * 45 = -45, which lies wholly left of the picture.
    EXPECT_EQ(r.Left, -45);
    EXPECT_EQ(r.Right, 0);
    // Checked after both calls, so frame -1 must not have drawn anything either.
    EXPECT_TRUE(Untouched());
}

TEST_F(DisplayTest, FrameBlitClipsAtTheLeftEdge) {
    Surface s = Strip(3, 30, 10);
    Rect r{0, 0, 90, 10};
    // 10 of the 30 columns fall off the left, which leaves screen columns 0 to 19.
    Integer x = -10, y = 50;
    BlitFrame(d, s, r, x, y, 2, 30, false, true);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(r.Left, 30); // the caller's rectangle holds the whole frame
    EXPECT_EQ(DrawnColumns(55), (std::pair{0, 19}));
}

TEST_F(DisplayTest, AlphaBlendSkipsSliversOfThreePixels) {
    Surface s(50, 20);
    FillArea(s, 0, 0, 50, 20, kRed);
    // The visible part must be at least 4 pixels wide and high to be drawn. On the left, 50 - 47 =
    // 3 columns are dropped while 50 - 46 = 4 are drawn; at row 597 only 600 - 597 = 3 rows
    // remain.
    struct {
        Long x, y;
        int firstColumn, lastColumn; // -1: nothing drawn
    } cases[] = {
        {797, 100, -1, -1},                                         // 3 columns on screen
        {796, 100, 796, 799},                                       // 4 columns
        {-47, 100, -1, -1},   {-46, 100, 0, 3}, {100, 597, -1, -1}, // 3 rows
    };
    for (auto c : cases) {
        // Repaints the background, as the columns drawn by one case would otherwise be found again
        // in the next.
        SetUp();
        Long x = c.x, y = c.y;
        AlphaBlendFrame(d, s, Rect{0, 0, 50, 20}, x, y, 255, 50, 0, true);
        // Looks one row below the top of the blend, which is still inside the visible part: row
        // 598 when the blend starts at 597.
        int row = c.y < 0 ? 0 : static_cast<int>(c.y) + 1;
        EXPECT_EQ(DrawnColumns(std::min(row, 599)), (std::pair{c.firstColumn, c.lastColumn}))
            << c.x << "," << c.y;
    }
}

TEST_F(DisplayTest, AlphaBlendMixesEachChannelLinearly) {
    Surface s = Strip(2, 10, 10);
    // The fill covers columns 10 to 19 and rows 1 to 9, because right and bottom are exclusive.
    // AlphaBlendFrame counts frames from 0, unlike BlitFrame, so this is frame 1.
    FillArea(s, 10, 1, 20, 10, kRed); // frame 1 (0-based) red below its black first row
    FillArea(d.BackBuffer, 0, 0, 800, 600, kBlue);
    Long x = 0, y = 0;
    AlphaBlendFrame(d, s, Rect{0, 0, 20, 10}, x, y, 255, 10, 1, true);
    EXPECT_EQ(d.BackBuffer.At(0, 5), kRed);
    EXPECT_EQ(d.BackBuffer.At(0, 0), kBlue); // colour key
    // Each blend moves to a fresh stretch of blue, so that the three alphas do not mix with one
    // another's results.
    x = 100;
    AlphaBlendFrame(d, s, Rect{0, 0, 20, 10}, x, y, 0, 10, 1, true);
    EXPECT_EQ(d.BackBuffer.At(100, 5), kBlue);
    x = 200;
    AlphaBlendFrame(d, s, Rect{0, 0, 20, 10}, x, y, 128, 10, 1, true);
    // red 31 * 128 / 255 = 15.56 -> 16; blue 31 * 127 / 255 = 15.44 -> 15
    EXPECT_EQ(d.BackBuffer.At(200, 5), 16 << 11 | 15);
}

TEST(BlendSpan, MatchesTheRoundedLinearMixForEveryAlpha) {
    // None of these equals the key 0 passed below, so every pair is really blended. They include
    // full and empty channels as well as middling ones.
    const uint16_t pixels[] = {0x0001, 0xFFFF, 0x1234, 0x8410, 0xF800, 0x07E0, 0x001F, 0x7BEF};
    for (int alpha = 0; alpha <= 255; ++alpha)
        for (uint16_t s : pixels)
            for (uint16_t dst : pixels) {
                uint16_t out = dst;
                BlendSpan(&s, &out, 1, alpha, 0);
                // Adding 127 before dividing by 255 rounds to the nearest value; 255 is odd, so
                // there are no ties. For source 31, destination 0 and alpha 128: (3968 + 127) /
                // 255 = 16.
                auto mix = [&](int sc, int dc) {
                    return (sc * alpha + dc * (255 - alpha) + 127) / 255;
                };
                int r = mix(s >> 11, dst >> 11), g = mix(s >> 5 & 63, dst >> 5 & 63),
                    b = mix(s & 31, dst & 31);
                ASSERT_EQ(out, r << 11 | g << 5 | b) << alpha << " " << s << " " << dst;
            }
}

// Pixels where about a third are the colour key, in runs of every length.
std::vector<uint16_t> KeyedPixels(std::mt19937& random, size_t n, uint16_t key) {
    std::vector<uint16_t> out(n);
    bool keyed = false;
    for (uint16_t& p : out) {
        // The state is drawn anew for one pixel in four and otherwise carried on, which is what
        // makes runs. A new draw gives the key one time in three, so key runs average 6 pixels and
        // the others 12.
        if (random() % 4 == 0) keyed = random() % 3 == 0;
        // The random value may also happen to equal the key, so callers must compare pixels with
        // the key and not rely on the runs.
        p = keyed ? key : static_cast<uint16_t>(random());
    }
    return out;
}

// Knows nothing of the colour key: callers skip key pixels themselves. Alpha 0 returns the
// destination unchanged and alpha 255 the source.
uint16_t ReferenceBlend(uint16_t s, uint16_t d, int alpha) {
    auto mix = [&](int sc, int dc) { return (sc * alpha + dc * (255 - alpha) + 127) / 255; };
    return static_cast<uint16_t>(mix(s >> 11, d >> 11) << 11 | mix(s >> 5 & 63, d >> 5 & 63) << 5 |
                                 mix(s & 31, d & 31));
}

// The pixel loops the game calls (the processor's variant, AVX2 where it has it) and the
// plain ones.
struct PixelLoops {
    // Printed in failure messages to tell which set of loops went wrong.
    const char* name;
    void (*copyKeyed)(const uint16_t*, uint16_t*, int, uint16_t);
    void (*blend)(const uint16_t*, uint16_t*, int, int, uint16_t);
    void (*cover)(const uint8_t*, uint16_t*, int, uint16_t);
    void (*copyArea)(const Surface&, int, int, int, int, Surface&, int, int);
    void (*blendArea)(const Surface&, int, int, int, int, Surface&, int, int, int);
    void (*darken)(uint16_t*, int);
};
// Entries are filled in by position, so their order must follow the members of PixelLoops. A
// further set of loops added here is picked up by the span and area tests that walk this table.
const PixelLoops kPixelLoops[] = {
    {"dispatched", CopySpanKeyed, BlendSpan, CoverSpan, CopyAreaKeyed, BlendArea, DarkenSpan},
    {"plain", plain::CopySpanKeyed, plain::BlendSpan, plain::CoverSpan, plain::CopyAreaKeyed,
     plain::BlendArea, plain::DarkenSpan},
};

TEST(PixelSpans, BlendAndKeyedCopyMatchThePixelByPixelRuleForEveryLengthAndAlpha) {
    for (const PixelLoops& loops : kPixelLoops) {
        // Seeded inside the loop, so both sets of loops get the same pixels and start offsets.
        std::mt19937 random(7);
        // The buffer holds n + 57 pixels and the span starts at 24 to 32, so at least 24 pixels
        // lie before it and 25 after it.
        constexpr int kGuard = 24; // pixels on both sides of the span that must stay as they were
        for (uint16_t key : {uint16_t{0}, uint16_t{0x1234}})
            for (int n = 0; n <= 70; ++n)
                for (int alpha = 0; alpha <= 255; ++alpha) {
                    // The span starts at an odd place, as spans cut from a picture do.
                    const int at = kGuard + static_cast<int>(random() % 9);
                    std::vector<uint16_t> src =
                        KeyedPixels(random, size_t(n + 2 * kGuard + 9), key);
                    // The destination contains key pixels too: the key must be tested on the
                    // source alone.
                    std::vector<uint16_t> dst = KeyedPixels(random, src.size(), key);
                    // All four start as the same destination. Comparing the whole vectors
                    // therefore checks the guard pixels together with the span.
                    std::vector<uint16_t> blended = dst, copied = dst, wantBlend = dst,
                                          wantCopy = dst;
                    for (int i = at; i < at + n; ++i)
                        if (src[size_t(i)] != key) {
                            wantBlend[size_t(i)] =
                                ReferenceBlend(src[size_t(i)], dst[size_t(i)], alpha);
                            wantCopy[size_t(i)] = src[size_t(i)];
                        }
                    loops.blend(src.data() + at, blended.data() + at, n, alpha, key);
                    ASSERT_EQ(blended, wantBlend)
                        << loops.name << " length " << n << " alpha " << alpha;
                    // The copy takes no alpha, so running it once per length is enough.
                    if (alpha == 0) {
                        loops.copyKeyed(src.data() + at, copied.data() + at, n, key);
                        ASSERT_EQ(copied, wantCopy) << loops.name << " length " << n;
                    }
                }
    }
}

// Text coverage: clear stretches, solid stretches and partial coverage of every value, mixed
// with one colour as a blend of that alpha would mix it.
TEST(PixelSpans, CoverageMixMatchesTheBlendForEveryLengthAndCoverage) {
    for (const PixelLoops& loops : kPixelLoops) {
        std::mt19937 random(5);
        constexpr int kGuard = 24;
        // Black has the same value as the usual colour key, yet as a text colour it must be mixed
        // in like the others.
        for (uint16_t colour : {uint16_t{0xFFFF}, uint16_t{0x0000}, uint16_t{0xC3A6}})
            for (int n = 0; n <= 70; ++n)
                for (int round = 0; round < 40; ++round) {
                    const int at = kGuard + static_cast<int>(random() % 9);
                    std::vector<uint8_t> coverage(size_t(n + 2 * kGuard + 9));
                    int kind = 0;
                    for (uint8_t& c : coverage) {
                        // The kind changes for about one value in five, so clear, solid and mixed
                        // stretches alternate at irregular places within and across the groups a
                        // fast loop may handle together.
                        if (random() % 5 == 0) kind = static_cast<int>(random() % 3);
                        c = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint8_t>(random());
                    }
                    std::vector<uint16_t> dst = KeyedPixels(random, coverage.size(), 0);
                    std::vector<uint16_t> got = dst, want = dst;
                    // Coverage serves directly as the alpha. Coverage 0 is skipped, though a blend
                    // with alpha 0 would give the same pixel.
                    for (int i = at; i < at + n; ++i)
                        if (coverage[size_t(i)] != 0)
                            want[size_t(i)] =
                                ReferenceBlend(colour, dst[size_t(i)], coverage[size_t(i)]);
                    loops.cover(coverage.data() + at, got.data() + at, n, colour);
                    ASSERT_EQ(got, want) << loops.name << " length " << n << " round " << round;
                }
    }
}

// The message box's darkening: every pixel value, and spans of every length up to a few runs
// starting anywhere, each channel to a third rounded down and nothing outside the span touched.
TEST(PixelSpans, DarkeningGivesEachChannelAThirdForEveryPixelAndLength) {
    // The channels are divided separately so that no remainder spills into a neighbour. White 31,
    // 63, 31 becomes 10, 21, 10, that is 0x52AA.
    auto third = [](uint16_t v) {
        return static_cast<uint16_t>((v >> 11) / 3 << 11 | (v >> 5 & 63) / 3 << 5 | (v & 31) / 3);
    };
    for (const PixelLoops& loops : kPixelLoops) {
        // All 65536 pixel values form one long span; the short spans further down test the ends
        // and the start offsets.
        std::vector<uint16_t> every(65536), want(65536);
        for (size_t v = 0; v < every.size(); ++v) {
            every[v] = static_cast<uint16_t>(v);
            want[v] = third(static_cast<uint16_t>(v));
        }
        loops.darken(every.data(), static_cast<int>(every.size()));
        ASSERT_EQ(every, want) << loops.name;

        std::mt19937 random(3);
        constexpr int kGuard = 24;
        for (int n = 0; n <= 70; ++n) {
            const int at = kGuard + static_cast<int>(random() % 9);
            std::vector<uint16_t> got = KeyedPixels(random, size_t(n + 2 * kGuard + 9), 0);
            std::vector<uint16_t> expected = got;
            for (int i = at; i < at + n; ++i)
                expected[size_t(i)] = third(got[size_t(i)]);
            loops.darken(got.data() + at, n);
            ASSERT_EQ(got, expected) << loops.name << " length " << n;
        }
    }
}

// The area loops draw, from a picture's indexed runs (packed whole or frame by frame) as from
// its pixels alone, what the pixel rules give over any part of the picture, the part's edges
// cutting runs anywhere.
TEST(PixelAreas, KeyedCopyAndBlendMatchThePixelRulesWithAndWithoutTheIndex) {
    std::mt19937 random(13);
    constexpr int kW = 203, kH = 29;
    // A picture with colour key and one without, whose index reads its own pixels.
    for (bool withKey : {true, false}) {
        Surface unindexed(kW, kH);
        std::vector<uint16_t> pixels = KeyedPixels(random, size_t(kW * kH), 0);
        // Replacing the key pixels leaves a picture that is opaque throughout.
        if (!withKey) std::replace(pixels.begin(), pixels.end(), uint16_t{0}, kGreen);
        std::copy(pixels.begin(), pixels.end(), unindexed.Data());
        // Both copies are taken before indexing, so the three pictures hold the same pixels and
        // differ only in their index.
        Surface indexed = unindexed, framed = unindexed;
        indexed.IndexOpaqueRuns();
        // 203 = 5 * 37 + 18, so the sixth frame is only 18 columns wide.
        framed.IndexOpaqueRuns(
            37); // runs cut at the edges of frames 37 wide, the last one narrower
        const Surface back = [&] {
            Surface b(300, 60);
            const std::vector<uint16_t> under = KeyedPixels(random, size_t(300 * 60), 0);
            std::copy(under.begin(), under.end(), b.Data());
            return b;
        }();
        for (int round = 0; round < 300; ++round) {
            // The right and bottom edges lie at least one past left and top and at most at the
            // picture's size, so the part is never empty and never reaches outside.
            const int left = static_cast<int>(random() % kW), top = static_cast<int>(random() % kH);
            const int right = left + 1 + static_cast<int>(random() % (kW - left));
            const int bottom = top + 1 + static_cast<int>(random() % (kH - top));
            // The target has room for the worst case: 89 + 203 = 292 of 300 columns and 29 + 29 =
            // 58 of 60 rows. These loops are thus tested without clipping.
            const int x = static_cast<int>(random() % 90), y = static_cast<int>(random() % 30);
            // The first two rounds pin alpha to 0 and 255, which random values might miss.
            const int alpha = round < 2 ? 255 * round : static_cast<int>(random() % 256);
            Surface wantCopy = back, wantBlend = back;
            for (int row = top; row < bottom; ++row)
                for (int col = left; col < right; ++col) {
                    const uint16_t p = unindexed.At(col, row);
                    if (p == 0) continue;
                    const int bx = x + col - left, by = y + row - top;
                    wantCopy.At(bx, by) = p;
                    wantBlend.At(bx, by) = ReferenceBlend(p, back.At(bx, by), alpha);
                }
            for (const PixelLoops& loops : kPixelLoops)
                for (const Surface* picture : {&unindexed, &indexed, &framed}) {
                    // Each run starts from a fresh background, since blending over an earlier
                    // result would differ from the expected picture.
                    Surface copied = back, blended = back;
                    loops.copyArea(*picture, left, top, right, bottom, copied, x, y);
                    loops.blendArea(*picture, left, top, right, bottom, blended, x, y, alpha);
                    const char* index = picture == &indexed  ? " indexed"
                                        : picture == &framed ? " framed"
                                                             : " unindexed";
                    ASSERT_TRUE(
                        std::equal(copied.Data(), copied.Data() + 300 * 60, wantCopy.Data()))
                        << loops.name << index << (withKey ? "" : " without key") << " round "
                        << round;
                    ASSERT_TRUE(
                        std::equal(blended.Data(), blended.Data() + 300 * 60, wantBlend.Data()))
                        << loops.name << index << (withKey ? "" : " without key") << " round "
                        << round;
                }
        }
    }
}

// Keyed blits and alpha blends of a picture whose transparent runs are indexed draw exactly
// what they draw from the same pixels unindexed, wherever the frame is cut by the screen's
// edges; the index follows changes to the pixels and to the colour key.
TEST_F(DisplayTest, PicturesWithIndexedRunsDrawTheSamePixels) {
    std::mt19937 random(11);
    constexpr int kFrames = 5, kW = 61, kH = 37;
    Surface plain(kFrames * kW, kH);
    std::vector<uint16_t> pixels = KeyedPixels(random, size_t(kFrames * kW * kH), 0);
    std::copy(pixels.begin(), pixels.end(), plain.Data());
    FillArea(plain, 0, 5, kFrames * kW, 6, 0);       // a whole row of colour key
    FillArea(plain, 0, 9, kFrames * kW, 10, 0x5555); // and one without any
    // Copied before indexing, so that plain remains the unindexed reference.
    Surface indexed = plain;
    indexed.IndexOpaqueRuns();
    ASSERT_TRUE(indexed.HasOpaqueRuns());

    // Draws the same picture in three ways, one below the other. The steps of 40 rows exceed the
    // height of 37, so the results do not overlap. Each call gets its own position variables
    // because clipping changes them.
    auto drawAll = [&](const Surface& s, Integer frame, Integer x, Integer y, int alpha) {
        FillArea(d.BackBuffer, 0, 0, 800, 600, kGrey);
        Rect r{0, 0, kFrames * kW, kH};
        Integer bx = x, by = y;
        BlitFrame(d, s, r, bx, by, frame, kW, true, true);
        Integer sx = x + 3, sy = y + 40;
        BlitSurface(d, s, Rect{0, 0, kFrames * kW, kH}, sx, sy, true, true);
        Long ax = x, ay = y + 80;
        // BlitFrame counts frames from 1 and AlphaBlendFrame from 0, hence frame - 1 to show the
        // same one.
        AlphaBlendFrame(d, s, Rect{0, 0, kFrames * kW, kH}, ax, ay, alpha, kW, frame - 1, true);
        return d.BackBuffer;
    };
    // The places cut the drawing at different edges. At -61 + 4 = -57 only 4 columns of a frame
    // remain, and from row 590 the two lower drawings start below the screen.
    const Integer places[][2] = {{0, 0},    {100, 200}, {-20, 100}, {-kW + 4, 50},
                                 {780, 10}, {740, 500}, {300, -15}, {500, 590}};
    for (auto [x, y] : places)
        for (Integer frame = 1; frame <= kFrames; ++frame) {
            const int alpha = static_cast<int>(random() % 256);
            Surface want = drawAll(plain, frame, x, y, alpha);
            Surface got = drawAll(indexed, frame, x, y, alpha);
            ASSERT_TRUE(std::equal(want.Data(), want.Data() + 800 * 600, got.Data()))
                << x << "," << y << " frame " << frame;
        }

    // A pixel written after indexing is drawn.
    indexed.At(kW + 7, 5) = plain.At(kW + 7, 5) = kRed;
    // The write above must have dropped the index. Row 5 was all colour key, so an outdated index
    // would go on skipping the new red pixel.
    EXPECT_FALSE(indexed.HasOpaqueRuns());
    // Column 61 + 7 belongs to frame 2, which drawn at 0, 0 puts the pixel at column 7.
    EXPECT_EQ(drawAll(indexed, 2, 0, 0, 255).At(7, 5), kRed);
    // So is the old key once another colour is the key.
    indexed.IndexOpaqueRuns();
    // With the new key, row 9 turns transparent and the zeros in the picture become ordinary black
    // pixels.
    indexed.ColourKey = plain.ColourKey = 0x5555;
    EXPECT_FALSE(indexed.HasOpaqueRuns());
    Surface want = drawAll(plain, 1, 0, 0, 200), got = drawAll(indexed, 1, 0, 0, 200);
    EXPECT_TRUE(std::equal(want.Data(), want.Data() + 800 * 600, got.Data()));
    EXPECT_EQ(got.At(0, 5), 0); // the old colour key, drawn as black
}

// A mask of clear stretches, solid and partly covered columns.
class RandomMaskText : public TextRenderer {
  public:
    // Builds the mask once from the seed, row by row, so repeated calls to Render give the same
    // coverage.
    explicit RandomMaskText(uint32_t seed) {
        std::mt19937 random(seed);
        mask_.Width = 53;
        mask_.Height = 9;
        bool clear = false;
        for (int i = 0; i < mask_.Width * mask_.Height; ++i) {
            // The switch between clear and covered flips for about one pixel in six. Covered
            // pixels are solid a third of the time and random otherwise.
            if (random() % 6 == 0) clear = !clear;
            const uint32_t pick = random() % 3;
            mask_.Coverage.push_back(clear ? 0 : pick == 0 ? 255 : static_cast<uint8_t>(random()));
        }
    }
    std::optional<std::string> SelectFont(std::string_view, int) override { return std::nullopt; }
    // Ignores the string, so the text passed to DrawText has no influence on the picture. The
    // reference points into this object, which must outlive its use.
    const TextMask& Render(std::string_view) override { return mask_; }
    TextMask mask_;
};

// Text mixes each covered pixel with the font colour by its coverage, wherever the line is cut
// by the edges of the back buffer.
TEST_F(DisplayTest, TextMixesTheFontColourByCoverageUpToTheEdges) {
    RandomMaskText text(3);
    // The display refers to this local renderer, so nothing may draw text through d after the test
    // body ends.
    d.Text = &text;
    SetTextFont(d, "Calligraphic 421 BT", 12, Rgb(250, 200, 20));
    const TextMask& m = text.mask_;
    // The mask is 53 by 9, so -60 puts it wholly off the left, 780 keeps 20 columns, -4 keeps the
    // lower 5 rows and 595 the upper 5.
    const Long places[][2] = {{10, 10}, {-20, 300}, {780, 300}, {400, -4}, {400, 595}, {-60, 5}};
    for (auto [x, y] : places) {
        FillArea(d.BackBuffer, 0, 0, 800, 600, kGrey);
        Surface want = d.BackBuffer;
        for (int row = 0; row < m.Height; ++row)
            for (int col = 0; col < m.Width; ++col) {
                const Long tx = x + col, ty = y + row;
                const int a = m.Coverage[size_t(row * m.Width + col)];
                if (a == 0 || tx < 0 || ty < 0 || tx >= 800 || ty >= 600) continue;
                uint16_t& p = want.At(int(tx), int(ty));
                // Uses the font pixel the display has stored instead of converting the colour
                // again, so only the mixing and the clipping are under test.
                p = ReferenceBlend(d.FontPixel, p, a);
            }
        DrawText(d, x, y, "line");
        ASSERT_TRUE(std::equal(want.Data(), want.Data() + 800 * 600, d.BackBuffer.Data()))
            << x << "," << y;
    }
}

TEST_F(DisplayTest, NestedBoxOutlinesLieInsideTheRectangle) {
    DrawBoxes(d.BackBuffer, 0, 0, 800, 600, 2, Rgb(255, 255, 255));
    // Outline i lies i pixels inside the rectangle: the first runs along columns 1 and 798 and
    // rows 1 and 598, the second along 2 and 797 and 2 and 597. The outermost edge and pixel (3,
    // 3) stay grey.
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
    // The single outline runs from 11 to 18 in both directions. Its corner pixels are left out,
    // while their direct neighbours on the sides are drawn.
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
        // The outermost circle has radius one less than asked for, so radius 1 gives k = 0, a
        // single pixel.
        int k = c.radius - 1;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx) {
                double dist = std::sqrt(dx * dx + dy * dy);
                bool drawn = d.BackBuffer.At(100 + dx, 100 + dy) == kGreen;
                // Pixels within half a pixel of the rim are not judged, as either outcome is fair
                // for a circle on a grid. For k = 3, offset (2, 1) at 2.24 must be filled and (3,
                // 2) at 3.61 must not.
                if (dist <= k - 0.5) {
                    EXPECT_TRUE(drawn) << c.radius << ": " << dx << "," << dy;
                }
                if (dist > k + 0.5) {
                    EXPECT_FALSE(drawn) << c.radius << ": " << dx << "," << dy;
                }
            }
    }
}

// A disc is the circles of radius k - 1 down to 0 drawn one inside the other, up to the
// surface's edges.
TEST_F(DisplayTest, DiscIsTheNestedCirclesEvenAtTheEdges) {
    // The centres include points near each edge and two outside the surface, so that the clipping
    // of rows and of circle pixels has to agree.
    const Long centres[][2] = {{100, 100}, {2, 300}, {797, 3}, {400, 598}, {-3, -2}, {803, 601}};
    // Radius -1 and 0 give no circles at all, so the disc must leave its surface untouched.
    for (Integer radius = -1; radius <= 12; ++radius)
        for (auto [x, y] : centres) {
            Surface disc(800, 600), circles(800, 600);
            DrawDisc(disc, x, y, radius, Rgb(0, 255, 0));
            for (Long k = radius - 1; k >= 0; --k)
                DrawCircle(circles, x, y, k, kGreen);
            ASSERT_TRUE(std::equal(disc.Data(), disc.Data() + 800 * 600, circles.Data()))
                << "radius " << radius << " at " << x << "," << y;
        }
}

TEST_F(DisplayTest, FillAreaStaysInsideTheSurface) {
    // The area is cut to columns 0 to 4 and rows 590 to 599. Right is exclusive, so column 5 stays
    // grey.
    FillArea(d.BackBuffer, -10, 590, 5, 700, 0);
    EXPECT_EQ(d.BackBuffer.At(0, 599), 0);
    EXPECT_EQ(d.BackBuffer.At(4, 590), 0);
    EXPECT_EQ(d.BackBuffer.At(5, 590), kGrey);
    EXPECT_EQ(d.BackBuffer.At(0, 589), kGrey);
}

TEST_F(DisplayTest, FillsThatAreInvertedOrMissTheSurfaceFillNothing) {
    // The first two areas lie beside the surface; the last two have right before left and bottom
    // before top.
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
    // 4 * 31 / 255 = 0.49 and 2 * 63 / 255 = 0.49, so all three channels round down to 0.
    EXPECT_EQ(NearestPixel(Rgb(4, 2, 4)), 0);      // near-black becomes the colour key
    EXPECT_EQ(NearestPixel(Rgb(5, 3, 5)), 0x0821); // 0.6 and 0.74 round up
    EXPECT_EQ(NearestPixel(Rgb(255, 0, 0)), kRed);
}

// A loaded picture holds each pixel's nearest 5-6-5 value, for every value of every channel.
TEST(NearestPixel, LoadedPicturesHoldTheNearestPixel) {
    std::vector<uint8_t> rgb;
    // Each v adds one pixel of three bytes. The third, v * 7 cut to 8 bits, also takes each of the
    // 256 values once because 7 is odd, so all channels are covered in full.
    for (int v = 0; v < 256; ++v)
        for (uint8_t p : {uint8_t(v), uint8_t(255 - v), uint8_t(v * 7)})
            rgb.push_back(p);
    Surface s;
    Rect r;
    // The 256 pixels exactly fill a 16 by 16 picture, so index i into the surface matches bytes 3
    // * i to 3 * i + 2 of the input.
    LoadSurfaceFromRgb(s, 16, 16, rgb.data(), r, 0);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(s.Data()[i], NearestPixel(Rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]))) << i;
}

} // namespace

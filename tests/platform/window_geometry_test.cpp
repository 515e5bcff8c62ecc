/*
 * Checks the window arithmetic with plain numbers, without opening a window: whole-number scaling,
 * centring, nearest-pixel scaling and finding the rows that differ between two pictures.
 */
#include "platform/window_geometry.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

TEST(WindowScale, ReducedToTheLargestWholeMultipleThatFits) {
    // The unscaled picture is 800 x 600. For 3 asked in 2560 x 1400, the width allows 3 but the
    // height only 2, so 2 is expected.
    struct {
        int asked, usableW, usableH, expected;
    } cases[] = {
        {2, 1280, 1024, 1}, // 1600 x 1200 does not fit
        {2, 1600, 1200, 2}, {3, 2560, 1400, 2}, {8, 3840, 2160, 3},
        {1, 1920, 1080, 1}, {1, 640, 480, 1}, // never below 1
    };
    for (auto c : cases)
        EXPECT_EQ(FittingScale(c.asked, c.usableW, c.usableH), c.expected)
            << c.asked << " in " << c.usableW << "x" << c.usableH;
}

TEST(WindowPlacement, CentredInTheUsableAreaAndNeverAboveOrLeftOfIt) {
    // ux and uy are the area's corner. With the panel, y = 30 + (994 - 600) / 2 = 227; the
    // oversized window would get a negative offset and is held at the corner.
    struct {
        int w, h, ux, uy, uw, uh, x, y;
    } cases[] = {
        {800, 600, 0, 0, 1280, 1024, 240, 212},
        {800, 600, 0, 30, 1280, 994, 240, 227},     // a panel along the top
        {1600, 1200, 0, 0, 1280, 1024, 0, 0},       // larger than the area
        {800, 600, 1920, 0, 1920, 1080, 2480, 240}, // a second monitor
    };
    for (auto c : cases) {
        WindowPosition p = CentredPosition(c.w, c.h, c.ux, c.uy, c.uw, c.uh);
        EXPECT_EQ(p.X, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(p.Y, c.y) << c.w << "x" << c.h;
    }
}

TEST(NearestScaling, EveryPicturePixelIsReachedAndTheEdgesMeet) {
    for (int area : {800, 1280, 1600, 640, 1440}) {
        std::vector<int> source = NearestSourceIndices(area, 800);
        ASSERT_EQ(source.size(), static_cast<size_t>(area));
        EXPECT_EQ(source.front(), 0) << area;
        EXPECT_EQ(source.back(), 799) << area;
        for (size_t i = 1; i < source.size(); ++i)
            ASSERT_LE(source[i - 1], source[i]) << area;
        // Steps of at most 1 skip no column. A smaller area has to skip some.
        if (area >= 800) { // enlarged: no picture column is left out
            for (size_t i = 1; i < source.size(); ++i)
                ASSERT_LE(source[i] - source[i - 1], 1) << area << " at " << i;
        }
    }
    EXPECT_EQ(NearestSourceIndices(1600, 800)[3], 1); // twice: each column shown twice
}

TEST(ChangedRows, FindsTheFirstAndLastRowThatDiffer) {
    const int w = 4, h = 6;
    std::vector<uint16_t> a(w * h, 7), b = a;
    EXPECT_TRUE(ChangedRows(a.data(), b.data(), w, h).Empty());
    b[1 * w + 3] = 8;
    b[4 * w + 0] = 9;
    RowRange r = ChangedRows(a.data(), b.data(), w, h);
    EXPECT_EQ(r.First, 1);
    // Last is one past the final changed row: changes in rows 1 and 4 give 1 and 5.
    EXPECT_EQ(r.Last, 5);
    b = a;
    b[(h - 1) * w] = 1;
    r = ChangedRows(a.data(), b.data(), w, h);
    EXPECT_EQ(r.First, h - 1);
    EXPECT_EQ(r.Last, h);
}

} // namespace

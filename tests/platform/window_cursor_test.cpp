#include "platform/window_cursor.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

// A 4 x 3 picture: black (the colour key) in its left column, pure red, green and blue
// columns, and its hot spot at (2, 1).
CursorPicture SmallPicture() {
    CursorPicture p;
    p.Key = "test";
    p.Width = 4;
    p.Height = 3;
    for (int y = 0; y < 3; ++y)
        for (uint16_t c : {uint16_t{0}, uint16_t{0xF800}, uint16_t{0x07E0}, uint16_t{0x001F}})
            p.Pixels.push_back(c);
    p.HotX = 2;
    p.HotY = 1;
    return p;
}

TEST(WindowCursor, ScaledWithThePictureTransparentWhereTheKeyWasAndTheHotSpotOnItsPixel) {
    struct {
        double scale;
        int width, height, hotX, hotY;
    } cases[] = {
        {1, 4, 3, 2, 1},   {2, 8, 6, 5, 3}, {3, 12, 9, 7, 4},
        {1.6, 6, 5, 3, 2}, {0, 4, 3, 2, 1}, // no scale: as it is
    };
    const uint32_t colours[] = {0, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (auto c : cases) {
        SCOPED_TRACE(c.scale);
        ScaledCursor s = ScaleCursorPicture(SmallPicture(), c.scale);
        EXPECT_EQ(s.Width, c.width);
        EXPECT_EQ(s.Height, c.height);
        EXPECT_EQ(s.HotX, c.hotX);
        EXPECT_EQ(s.HotY, c.hotY);
        ASSERT_EQ(s.Argb.size(), static_cast<size_t>(c.width * c.height));
        // The hot spot's pixel is the picture's hot spot pixel (green), and every scaled pixel
        // one of the picture's, in the picture's order.
        EXPECT_EQ(s.Argb[static_cast<size_t>(s.HotY) * s.Width + s.HotX], colours[2]);
        for (int y = 0; y < s.Height; ++y) {
            int last = -1;
            for (int x = 0; x < s.Width; ++x) {
                const uint32_t p = s.Argb[static_cast<size_t>(y) * s.Width + x];
                int column = -1;
                for (int k = 0; k < 4; ++k)
                    if (colours[k] == p) column = k;
                ASSERT_GE(column, last) << x << "," << y;
                last = column;
            }
            EXPECT_EQ(s.Argb[static_cast<size_t>(y) * s.Width], 0u); // transparent
            EXPECT_EQ(s.Argb[static_cast<size_t>(y) * s.Width + s.Width - 1], colours[3]);
        }
    }
    // A picture without pixels makes no cursor.
    CursorPicture empty;
    EXPECT_TRUE(ScaleCursorPicture(empty, 2).Argb.empty());
    CursorPicture short_ = SmallPicture();
    short_.Pixels.pop_back();
    EXPECT_TRUE(ScaleCursorPicture(short_, 1).Argb.empty());
}

} // namespace

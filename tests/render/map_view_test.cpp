#include "render/asset_catalogue.h"
#include "render/map_view.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

TEST(EdgeScroll, MovesTheViewByTheBandsAndStopsShortOfTheBorder) {
    struct {
        Integer mx, my;
        Rect view;
        Rect after;
        PointerCursor cursor;
    } cases[] = {
        // Left 24, x = 0: the near band moves 16; then the far band does not apply at x = 0.
        {0, 300, {24, 100, 824, 700}, {8, 100, 808, 700}, PointerCursor::Left},
        {0, 300, {8, 100, 808, 700}, {8, 100, 808, 700}, PointerCursor::Normal},
        // x = 8 fires both bands, but the second needs Left > 8.
        {8, 300, {24, 100, 824, 700}, {8, 100, 808, 700}, PointerCursor::Left},
        {8, 300, {100, 100, 900, 700}, {76, 100, 876, 700}, PointerCursor::Left},
        {16, 300, {100, 100, 900, 700}, {92, 100, 892, 700}, PointerCursor::Left},
        {24, 300, {100, 100, 900, 700}, {92, 100, 892, 700}, PointerCursor::Left},
        {25, 300, {100, 100, 900, 700}, {100, 100, 900, 700}, PointerCursor::Normal},
        // Right 1490, x = 790: the near band needs Right < 1484.
        {790, 300, {690, 100, 1490, 700}, {690, 100, 1490, 700}, PointerCursor::Normal},
        {790, 300, {600, 100, 1400, 700}, {616, 100, 1416, 700}, PointerCursor::Right},
        {784, 300, {600, 100, 1400, 700}, {624, 100, 1424, 700}, PointerCursor::Right},
        {768, 300, {600, 100, 1400, 700}, {608, 100, 1408, 700}, PointerCursor::Right},
        {767, 300, {600, 100, 1400, 700}, {600, 100, 1400, 700}, PointerCursor::Normal},
        {400, 599, {100, 500, 900, 1100}, {100, 516, 900, 1116}, PointerCursor::Down},
        {400, 570, {100, 500, 900, 1100}, {100, 508, 900, 1108}, PointerCursor::Down},
        {400, 10, {100, 500, 900, 1100}, {100, 492, 900, 1092}, PointerCursor::Up},
        // The top-left corner scrolls both axes; the last test that fires names the cursor.
        {0, 0, {100, 100, 900, 700}, {84, 84, 884, 684}, PointerCursor::Up},
        {0, 0, {4, 4, 804, 604}, {4, 4, 804, 604}, PointerCursor::Normal},
    };
    for (const auto& c : cases) {
        Rect view = c.view;
        PointerCursor cursor = static_cast<PointerCursor>(99);
        EdgeScroll(cursor, c.mx, c.my, view, {16, 8, 8, 784, 584, 1500, 1500});
        EXPECT_EQ(view, c.after) << c.mx << "," << c.my << " from " << c.view.Left << ","
                                 << c.view.Top;
        EXPECT_EQ(Stored(cursor), Stored(c.cursor)) << c.mx << "," << c.my;
    }
}

class CursorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitDisplay(d, nullptr, nullptr);
        // Cursors: a plain 20 x 20 picture and 8 frames of 45 x 45, each frame its own colour.
        for (const char* name : {"cursor1.bmp", "cursor2.bmp", "cursor7.bmp"}) {
            Surface& s = pictures.SurfaceOf(name);
            s.Resize(20, 20);
            FillArea(s, 0, 0, 20, 20, static_cast<uint16_t>(name[6]));
            pictures.RectOf(name) = Rect{0, 0, 20, 20};
        }
        for (const char* name : {"cursor3.bmp", "cursor4.bmp", "cursor5.bmp", "cursor6.bmp"}) {
            Surface& s = pictures.SurfaceOf(name);
            s.Resize(45 * 8, 45);
            for (int f = 0; f < 8; ++f)
                FillArea(s, f * 45, 0, f * 45 + 45, 45, static_cast<uint16_t>(100 + f));
            pictures.RectOf(name) = Rect{0, 0, 360, 45};
        }
    }
    DisplayDevice d;
    AssetCatalogue pictures;
};

TEST_F(CursorTest, PlainCursorsAreDrawnOffsetAndClipped) {
    Integer frame = 3;
    PointerCursor t = PointerCursor::Command;
    DrawCursor(d, pictures, frame, 100, 100, t);
    EXPECT_EQ(d.BackBuffer.At(108, 90), '2');
    EXPECT_EQ(d.BackBuffer.At(107, 90), 0);
    EXPECT_EQ(frame, 3); // only the scrolling cursors animate
    t = PointerCursor::Normal;
    DrawCursor(d, pictures, frame, -18, 0, t); // clipped at the left and top edges
    EXPECT_EQ(d.BackBuffer.At(0, 0), '1');
    EXPECT_EQ(d.BackBuffer.At(9, 9), '1');
    EXPECT_EQ(d.BackBuffer.At(10, 0), 0);
}

TEST_F(CursorTest, ScrollingCursorsCycleThroughEightFrames) {
    Integer frame = 0;
    PointerCursor t = PointerCursor::Left;
    for (int i = 0; i < 9; ++i) {
        FillArea(d.BackBuffer, 0, 0, 800, 600, 0);
        DrawCursor(d, pictures, frame, 200, 200, t);
        EXPECT_EQ(d.BackBuffer.At(200, 200), 100 + i % 8);
    }
    EXPECT_EQ(frame, 1);
    t = PointerCursor::Down; // drawn 45 pixels higher
    DrawCursor(d, pictures, frame, 300, 300, t);
    EXPECT_EQ(d.BackBuffer.At(300, 255), 101);
    EXPECT_EQ(d.BackBuffer.At(300, 300), 0);
}

TEST_F(CursorTest, AWindowPointerIsTheDrawnPictureWithTheTipOnThePointer) {
    // What each kind would draw for the pointer at (pointerX, pointerY), called as the screens
    // call it: the picture's pixels, and the picture pixel the frame puts on the pointer.
    struct {
        PointerCursor kind;
        Integer x, y, pointerX, pointerY;
        const char* key;
        int width, height, hotX, hotY;
        uint16_t pixel;
        Integer frame; // the scrolling cursors' frame before the call
    } cases[] = {
        {PointerCursor::Normal, 90, 100, 100, 100, "cursor1.bmp@2,10", 20, 20, 2, 10, '1', 0},
        {PointerCursor::Normal, 90, 110, 100, 100, "cursor1.bmp@2,0", 20, 20, 2, 0, '1',
         0}, // the menu
        {PointerCursor::Command, 90, 100, 100, 100, "cursor2.bmp@2,10", 20, 20, 2, 10, '2', 0},
        {PointerCursor::Pointing, 90, 100, 100, 100, "cursor7.bmp@2,10", 20, 20, 2, 10, '7', 0},
        {PointerCursor::Left, 0, 300, 10, 300, "cursor5.bmp#3@10,0", 45, 45, 10, 0, 103, 3},
        // Drawn 45 rows above the pointer: the hot spot stays on the picture's last row.
        {PointerCursor::Down, 390, 599, 400, 599, "cursor4.bmp#7@10,44", 45, 45, 10, 44, 107, 7},
        // Drawn past the screen's right edge: the whole picture all the same.
        {PointerCursor::Right, 780, 300, 799, 300, "cursor6.bmp#0@19,0", 45, 45, 19, 0, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        FillArea(d.BackBuffer, 0, 0, 800, 600, 0);
        d.DrawsCursor = false;
        d.Cursor.reset();
        Integer frame = c.frame;
        const PointerCursor kind = c.kind;
        DrawCursor(d, pictures, frame, c.x, c.y, kind);
        ASSERT_TRUE(d.Cursor);
        // Nothing drawn, and the scrolling cursors animate all the same.
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                ASSERT_EQ(d.BackBuffer.At(x, y), 0) << x << "," << y;
        if (c.kind >= PointerCursor::Up && c.kind <= PointerCursor::Right) {
            EXPECT_EQ(frame, (c.frame + 1) % 8);
        }
        CursorPicture picture = CursorPictureAt(*d.Cursor, c.pointerX, c.pointerY);
        EXPECT_EQ(picture.Key, c.key);
        EXPECT_EQ(picture.Width, c.width);
        EXPECT_EQ(picture.Height, c.height);
        EXPECT_EQ(picture.HotX, c.hotX);
        EXPECT_EQ(picture.HotY, c.hotY);
        ASSERT_EQ(picture.Pixels.size(), static_cast<size_t>(c.width * c.height));
        EXPECT_EQ(picture.Pixels.front(), c.pixel);
        EXPECT_EQ(picture.Pixels.back(), c.pixel);

        // Drawn, the same picture lies with its hot spot on the pointer (where on the screen).
        d.DrawsCursor = true;
        frame = c.frame;
        DrawCursor(d, pictures, frame, c.x, c.y, kind);
        const int sx = c.pointerX - picture.HotX, sy = c.pointerY - picture.HotY;
        if (c.kind != PointerCursor::Down) {
            EXPECT_EQ(d.BackBuffer.At(c.pointerX, c.pointerY), c.pixel);
        }
        EXPECT_EQ(d.BackBuffer.At(sx, sy), c.pixel);
        EXPECT_EQ(d.BackBuffer.At(sx - 1, sy), 0);
    }
}

class MeterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitDisplay(d, nullptr, nullptr);
        meter.Resize(278, 100);
        FillArea(meter, 0, 0, 139, 100, 0xF800);   // frame 1: full
        FillArea(meter, 139, 0, 278, 100, 0x001F); // frame 2: empty
    }
    // The first screen row of the meter column showing the full meter; -1 for none.
    int FirstFullRow() {
        for (int y = 466; y < 566; ++y)
            if (d.BackBuffer.At(700, y) == 0xF800) return y;
        return -1;
    }
    DisplayDevice d;
    Surface meter;
    Rect rect{0, 0, 278, 100};
};

TEST_F(MeterTest, TheFillShowsTheShareOfTheCap) {
    struct {
        Single value, cap;
        int firstRow;
    } cases[] = {{4000, 8000, 516}, {0, 8000, -1},     {8000, 8000, 466}, {1000, 8000, 554},
                 {-50, 8000, -1},   {9000, 8000, 466}, {100, 0, 466}};
    for (auto c : cases) {
        SetUp();
        DrawFillMeter(d, meter, rect, c.value, c.cap, 0);
        if (c.firstRow != 466) {
            EXPECT_EQ(d.BackBuffer.At(700, 466), 0x001F) << c.value; // the empty meter
        }
        EXPECT_EQ(FirstFullRow(), c.firstRow) << c.value << " of " << c.cap;
    }
    EXPECT_EQ(rect, (Rect{0, 0, 278, 100})); // drawn through copies
}

} // namespace

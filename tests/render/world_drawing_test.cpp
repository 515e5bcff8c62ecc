/*
 * Checks how BackBufferPainter turns WorldSprite records into pixels: which picture and frame a
 * sprite selects, where it lands, when it is blended and when nothing is drawn. The fixture fills
 * the catalogue with strips in which every frame has a colour of its own, so one back buffer pixel
 * tells which picture and frame was drawn there. Tests adjust the options or the view, draw
 * through a fresh painter and sample pixels, clearing the buffer between cases because earlier
 * drawings would otherwise remain.
 */
#include "render/world_drawing.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

// No painted frame can have this colour: its low five bits are 8, while those of FramePixel are 1.
// A pixel equal to it was therefore left alone by the painter.
constexpr uint16_t kBackdrop = 0x4208;

// A pixel of frame k (from 0) of a strip: a colour of its own for every picture and frame.
uint16_t FramePixel(int picture, int k) {
    // Pictures lie 0x0800 apart and frames 0x20 apart, so up to 63 frames fit before two pictures
    // could share a colour. Picture 1, frame 0 gives 0x1000 + 0x20 + 1 = 0x1021. The ids reach 19
    // here, which still fits 16 bits.
    return static_cast<uint16_t>(0x0800 * (picture + 1) + 0x20 * (k + 1) + 1);
}

class WorldDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitDisplay(d, nullptr, nullptr);
        Paint("fireattack.bmp", 74, 100, 16);
        Paint("fireenemyattack.bmp", 74, 100, 16);
        Paint("firemove.bmp", 74, 100, 8);
        Paint("Fire.bmp", 74, 100, 1);
        Paint("Fireenemy.bmp", 74, 100, 1);
        Paint("waterattack.bmp", 195, 150, 16);
        Paint("watermove.bmp", 195, 150, 8);
        Paint("Water.bmp", 195, 150, 1);
        Paint("Creation.bmp", 100, 110, 1);
        Paint("manastone.bmp", 60, 80, 1);
        Paint("manastoneenemy.bmp", 60, 80, 1);
        Paint("manastoneconstruction.bmp", 189, 90, 17);
        Paint("PlayerCitadel1.bmp", 300, 250, 1);
        Paint("EnemyCitadel1.bmp", 310, 260, 1);
        Paint("citadel1shadow.bmp", 172, 80, 1);
        Paint("lavaprojectile.bmp", 12, 12, 1);
        Paint("expl1.bmp", 220, 200, 16);
        Paint("meleeexplosion.bmp", 55, 50, 8);
        Paint("evadedexplosion.bmp", 30, 30, 8);
        Clear();
    }
    // A picture of `frames` frames of w x h, each frame its own colour, with a black
    // (transparent) first column.
    void Paint(const char* name, int w, int h, int frames) {
        Surface& s = pictures.SurfaceOf(name);
        s.Resize(w * frames, h);
        const int id = ++painted;
        ids[name] = id;
        // The fill starts one column into each frame, so column 0 stays black and shows whether
        // the colour key is honoured.
        for (int k = 0; k < frames; ++k)
            FillArea(s, k * w + 1, 0, (k + 1) * w, h, FramePixel(id, k));
        pictures.RectOf(name) = Rect{0, 0, w * frames, h};
    }
    // The at() lookup throws for a name that was not painted, so a misspelt picture fails the test
    // instead of yielding a colour.
    uint16_t Pixel(const char* name, int k) { return FramePixel(ids.at(name), k); }
    void Clear() { FillArea(d.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kBackdrop); }
    void Draw(const WorldSprite& s) {
        // The painter is built anew for each sprite, so options and view count as the test last
        // set them.
        BackBufferPainter painter(d, pictures, options, view);
        painter.Draw(s);
    }
    uint16_t At(int x, int y) { return d.BackBuffer.At(x, y); }
    // The blend of one pixel over the ground.
    static uint16_t Blended(uint16_t pixel, int alpha) {
        // The expected value comes from BlendSpan itself, so the tests pin down the pixel, the
        // frame and the alpha, not the blending arithmetic.
        uint16_t out = kBackdrop;
        BlendSpan(&pixel, &out, 1, alpha, 0);
        return out;
    }

    DisplayDevice d;
    AssetCatalogue pictures;
    SettingsState options;
    // With this view the map point (500, 400) used by most sprites lands on the screen at (200,
    // 200).
    Rect view{300, 200, 1100, 800};
    std::map<std::string, int> ids;
    int painted = 0;
};

// The frame stays a long, so a value such as 100000 reaches the painter without being cut to an
// Integer.
WorldSprite Sprite(WorldPicture picture, int side, int kind, long frame, long x, long y,
                   long alpha = 0) {
    WorldSprite s;
    s.Picture = picture;
    s.Side = static_cast<Integer>(side);
    s.Kind = static_cast<Integer>(kind);
    s.Frame = frame;
    s.X = x;
    s.Y = y;
    s.Alpha = alpha;
    return s;
}

// Strip frames count from 1 here, so frame 7 shows the strip's index 6; single pictures take frame
// 0. Side 1 or 2 selects between the two fire strips. Water and the explosions are expected
// opaque, as this test leaves both alpha options untouched.
TEST_F(WorldDrawingTest, PicturesAreDrawnAtTheirMapPositionLessTheViewColourKeyed) {
    struct Case {
        WorldSprite sprite;
        const char* picture;
        int frame;
    } cases[] = {
        {Sprite(WorldPicture::ElementAttack, 1, 1, 7, 500, 400), "fireattack.bmp", 6},
        {Sprite(WorldPicture::ElementAttack, 2, 1, 16, 500, 400), "fireenemyattack.bmp", 15},
        {Sprite(WorldPicture::ElementMove, 1, 1, 1, 500, 400), "firemove.bmp", 0},
        {Sprite(WorldPicture::ElementStanding, 2, 1, 0, 500, 400), "Fireenemy.bmp", 0},
        {Sprite(WorldPicture::ElementStanding, 1, 10, 0, 500, 400), "Creation.bmp", 0},
        {Sprite(WorldPicture::ElementAttack, 1, 2, 3, 500, 400), "waterattack.bmp", 2},
        {Sprite(WorldPicture::Manastone, 2, 0, 0, 500, 400), "manastoneenemy.bmp", 0},
        {Sprite(WorldPicture::ManastoneConstruction, 1, 0, 17, 500, 400),
         "manastoneconstruction.bmp", 16},
        {Sprite(WorldPicture::EnemyCitadel, 0, 0, 0, 500, 400), "EnemyCitadel1.bmp", 0},
        {Sprite(WorldPicture::Projectile, 0, 0, 0, 500, 400), "lavaprojectile.bmp", 0},
        {Sprite(WorldPicture::Explosion, 0, 1, 15, 500, 400), "expl1.bmp", 14},
        {Sprite(WorldPicture::Explosion, 0, 3, 2, 500, 400), "evadedexplosion.bmp", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Clear();
        Draw(c.sprite);
        EXPECT_EQ(At(200, 200), kBackdrop); // the black first column is transparent
        EXPECT_EQ(At(201, 200), Pixel(c.picture, c.frame));
        EXPECT_EQ(At(199, 200), kBackdrop);
        EXPECT_EQ(At(201, 199), kBackdrop);
    }
}

// The attack strip has 16 frames and the move strip 8, so 0, 17, -3 and 9 lie just outside or
// below them. Sides and kinds without a picture must also leave the ground untouched.
TEST_F(WorldDrawingTest, FramesAStripDoesNotHaveAndUnknownKindsDrawNothing) {
    const WorldSprite nothing[] = {
        Sprite(WorldPicture::ElementAttack, 1, 1, 0, 500, 400),
        Sprite(WorldPicture::ElementAttack, 1, 1, 17, 500, 400),
        Sprite(WorldPicture::ElementMove, 1, 1, -3, 500, 400),
        Sprite(WorldPicture::ElementMove, 1, 1, 9, 500, 400),
        Sprite(WorldPicture::ElementAttack, 1, 1, 100000, 500, 400),
        Sprite(WorldPicture::ElementStanding, 2, 10, 0, 500, 400), // no computer Creation
        Sprite(WorldPicture::ElementStanding, 1, 12, 0, 500, 400),
        Sprite(WorldPicture::ElementStanding, 3, 1, 0, 500, 400),
        Sprite(WorldPicture::Manastone, 0, 0, 0, 500, 400),
        Sprite(WorldPicture::Explosion, 0, 1, 0, 500, 400), // frame 0 of an unblended one
        Sprite(WorldPicture::Explosion, 0, 4, 2, 500, 400),
        Sprite(WorldPicture::Explosion, 0, -1, 2, 500, 400),
    };
    for (const WorldSprite& s : nothing) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(s.Picture) << " " << s.Kind << " " << s.Frame);
        Clear();
        Draw(s);
        // A step of 7 is finer than the smallest painted picture, 12 x 12, so one drawn at (200,
        // 200) could not slip between the samples.
        for (int y = 190; y < 420; y += 7)
            for (int x = 190; x < 420; x += 7)
                ASSERT_EQ(At(x, y), kBackdrop);
    }
}

TEST_F(WorldDrawingTest, PicturesOffTheScreenAreClippedOrLeftOutWhateverTheView) {
    // The sprite lands at (-70, -90). Of its 74 x 100 pixels only columns 70 to 73 and rows 90 to
    // 99 remain, which makes (3, 9) the last visible pixel.
    Draw(Sprite(WorldPicture::ElementStanding, 1, 1, 0, 300 - 70, 200 - 90));
    EXPECT_EQ(At(3, 9), Pixel("Fire.bmp", 0)); // the part still on the screen
    EXPECT_EQ(At(4, 10), kBackdrop);
    Clear();
    // With the first view, 500 + 65136 = 65636 would wrap to 100 in 16 bits and show the sprite on
    // the screen. With the second, 400 + 2147483648 exceeds 32 bits.
    for (Rect far : {Rect{-65536 + 400, 200, 0, 0}, Rect{2147483647, -2147483647 - 1, 0, 0}}) {
        view = far;
        Draw(Sprite(WorldPicture::ElementStanding, 1, 1, 0, 500, 400));
        Draw(Sprite(WorldPicture::Explosion, 0, 1, 3, 32767, -32768));
    }
    for (int y = 0; y < kScreenHeight; y += 5)
        for (int x = 0; x < kScreenWidth; x += 5)
            ASSERT_EQ(At(x, y), kBackdrop);
}

// The option changes only the way Water is drawn: frames still count from 1, and the black column
// stays transparent under blending.
TEST_F(WorldDrawingTest, WaterIsBlendedAt185WithTheElementAlphaOption) {
    options.OptElementAlpha = true;
    struct Case {
        WorldSprite sprite;
        const char* picture;
        int frame;
    } cases[] = {
        {Sprite(WorldPicture::ElementAttack, 1, 2, 4, 500, 400), "waterattack.bmp", 3},
        {Sprite(WorldPicture::ElementMove, 1, 2, 8, 500, 400), "watermove.bmp", 7},
        {Sprite(WorldPicture::ElementStanding, 1, 2, 0, 500, 400), "Water.bmp", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Clear();
        Draw(c.sprite);
        EXPECT_EQ(At(201, 250), Blended(Pixel(c.picture, c.frame), 185));
        EXPECT_EQ(At(200, 250), kBackdrop);
    }
    Clear();
    Draw(Sprite(WorldPicture::ElementStanding, 1, 1, 0, 500, 400)); // only Water
    EXPECT_EQ(At(201, 250), Pixel("Fire.bmp", 0));
}

// Blended explosions count frames from 0, unlike the unblended ones: frame 0 is drawn, and 7 is
// the last of the 8 melee frames.
TEST_F(WorldDrawingTest, ExplosionsBlendFrameIndexExplFrameByTheirAlphaWithTheOption) {
    options.OptExplosionAlpha = true;
    Draw(Sprite(WorldPicture::Explosion, 0, 1, 0, 500, 400, 115));
    EXPECT_EQ(At(201, 250), Blended(Pixel("expl1.bmp", 0), 115));
    Clear();
    Draw(Sprite(WorldPicture::Explosion, 0, 2, 7, 500, 400, 215));
    // Row 220 is sampled because this picture is only 50 high and ends at row 249.
    EXPECT_EQ(At(201, 220), Blended(Pixel("meleeexplosion.bmp", 7), 215));
    Clear();
    Draw(Sprite(WorldPicture::Explosion, 0, 2, 8, 500, 400, 215)); // past the last frame
    EXPECT_EQ(At(201, 220), kBackdrop);
}

// No option is switched on here: the glow is blended by the sprite's own alpha regardless.
TEST_F(WorldDrawingTest, TheGlowIsBlendedByItsAlpha) {
    Draw(Sprite(WorldPicture::CitadelGlow, 1, 0, 0, 500, 400, 160));
    EXPECT_EQ(At(201, 250), Blended(Pixel("citadel1shadow.bmp", 0), 160));
}

} // namespace

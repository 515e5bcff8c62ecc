// Checks the screen, menu and interface pictures the forge drew: every name the game loads is in
// its pack under its exact name, as a BMP the loader reads, at the size its place on screen and
// the drawing code need, with distinct frames where the game switches between them.
#include "packed_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using zelk::test::Bmp;

namespace fs = std::filesystem;

enum class Fill {
    Solid, // fills its place: no see-through pixel at all
    Keyed, // a colour-keyed sprite: see-through around the drawing
    Any,
};

struct Expect {
    const char* pack;
    const char* name;
    int frameWidth; // 0: a single picture
    int frames;     // for strips
    int width;      // exact width, or the maximum when `atMost`
    int height;     // exact height, or the maximum; 0: any
    bool atMost;
    Fill fill;
};

constexpr const char* I = "interface.pck";
constexpr const char* M = "interface2.pck";

const Expect kPictures[] = {
    // Loading screen, its bar and the element-selection background.
    {I, "levelload.bmp", 0, 1, 800, 400, false, Fill::Solid},
    {I, "levelloadbar.bmp", 0, 1, 552, 24, false, Fill::Solid},
    {I, "buildelementsscreen.bmp", 0, 1, 800, 600, false, Fill::Solid},
    // Briefing frame and the title letters A..Z at frames 4..29.
    {I, "briefingsscreen.bmp", 0, 1, 800, 400, false, Fill::Solid},
    {I, "briefingtitleletters.bmp", 41, 29, 41 * 29, 63, true, Fill::Keyed},
    // The panel in its three looks and the manastone button.
    {I, "interface_part4.bmp", 0, 1, 800, 127, false, Fill::Any},
    {I, "interface_part4good.bmp", 0, 1, 800, 127, false, Fill::Any},
    {I, "interface_part4evil.bmp", 0, 1, 800, 127, false, Fill::Any},
    {I, "button1.bmp", 76, 2, 152, 61, true, Fill::Keyed},
    {I, "button1gray.bmp", 76, 2, 152, 61, true, Fill::Keyed},
    // Full-screen pictures.
    {I, "victory1.bmp", 0, 1, 800, 600, false, Fill::Solid},
    {I, "defeat1.bmp", 0, 1, 800, 600, false, Fill::Solid},
    {I, "finalvictory.bmp", 0, 1, 800, 600, false, Fill::Solid},
    {I, "credits.bmp", 0, 1, 607, 2500, true, Fill::Any},
    // Battle interface pieces.
    {I, "messageokbutton.bmp", 0, 1, 31, 16, false, Fill::Solid},
    {I, "minimapframe.bmp", 0, 1, 114, 114, false, Fill::Solid},
    {I, "InvArrows.bmp", 36, 4, 144, 56, true, Fill::Solid},
    {I, "ManaMeter.bmp", 139, 2, 278, 134, true, Fill::Keyed},
    {I, "manametergood.bmp", 139, 2, 278, 134, true, Fill::Keyed},
    {I, "manameterevil.bmp", 139, 2, 278, 134, true, Fill::Keyed},
    {I, "meleeorranged.bmp", 38, 2, 76, 60, true, Fill::Keyed},
    {I, "meleeorrangede.bmp", 38, 2, 76, 60, true, Fill::Keyed},
    {I, "evasionmeter.bmp", 0, 1, 57, 20, true, Fill::Solid},
    // Element-selection screen pieces.
    {I, "lifedeathmeter.bmp", 0, 1, 24, 102, true, Fill::Solid},
    {I, "dln.bmp", 18, 9, 162, 126, true, Fill::Solid},
    {I, "ok.bmp", 52, 2, 104, 47, true, Fill::Solid},
    {I, "faces.bmp", 314, 3, 942, 200, true, Fill::Solid},
    // The menu pages and their buttons.
    {M, "interface_mainmenu.bmp", 0, 1, 800, 400, false, Fill::Solid},
    {M, "interface_mainmenu_button1.bmp", 232, 2, 464, 45, true, Fill::Solid},
    {M, "interface_mainmenu_button2.bmp", 232, 2, 464, 45, true, Fill::Solid},
    {M, "interface_mainmenu_button3.bmp", 230, 2, 460, 45, true, Fill::Solid},
    {M, "interface_mainmenu_button4.bmp", 230, 2, 460, 45, true, Fill::Solid},
    {M, "interface_mainmenu_button5.bmp", 228, 2, 456, 45, true, Fill::Solid},
    {M, "interface_loadgame.bmp", 0, 1, 800, 400, false, Fill::Solid},
    {M, "interface_loadgame_button1.bmp", 145, 2, 290, 45, true, Fill::Solid},
    {M, "interface_loadgame_button2.bmp", 115, 2, 230, 45, true, Fill::Solid},
    {M, "interface_savegame.bmp", 0, 1, 800, 400, false, Fill::Solid},
    {M, "interface_savegame_button1.bmp", 110, 2, 220, 45, true, Fill::Solid},
    {M, "interface_options.bmp", 0, 1, 800, 400, false, Fill::Solid},
    {M, "interface_options_button1.bmp", 37, 2, 74, 36, true, Fill::Solid},
    {M, "interface_options_button2.bmp", 37, 2, 74, 36, true, Fill::Solid},
    {M, "interface_options_button3.bmp", 37, 2, 74, 36, true, Fill::Solid},
    {M, "interface_options_button4.bmp", 37, 2, 74, 36, true, Fill::Solid},
    {M, "interface_options_button5.bmp", 37, 2, 74, 36, true, Fill::Solid},
    {M, "interface_options_button6.bmp", 65, 2, 130, 40, true, Fill::Solid},
    {M, "interface_options_minus.bmp", 24, 2, 48, 22, false, Fill::Solid},
    {M, "interface_options_plus.bmp", 24, 2, 48, 22, false, Fill::Solid},
    {M, "interface_options_volume.bmp", 62, 11, 682, 22, false, Fill::Solid},
};

// The strength meters: eight pictures of one size, so that a fill lines up with its background.
const char* const kMeters[] = {"Meter1.bmp",      "Meter2.bmp",     "meter1e.bmp",
                               "meter2e.bmp",     "meter1grey.bmp", "meter2grey.bmp",
                               "meter1egray.bmp", "meter2egrey.bmp"};

TEST(ForgeScreens, ThePanelIsSolidButForItsHintStrip) {
    // The hints are written at screen (10, 490) before the panel is drawn at (0, 473): the
    // strip's inside, panel (8, 16) .. (292, 36), lets them show through.
    for (const char* name :
         {"interface_part4.bmp", "interface_part4good.bmp", "interface_part4evil.bmp"}) {
        SCOPED_TRACE(name);
        std::string why;
        std::optional<Bmp> bmp = zelk::test::ReadPackedBmp(I, name, why);
        ASSERT_TRUE(bmp) << why;
        EXPECT_EQ(bmp->KeyPixels(0, bmp->width), (292 - 8) * (36 - 16));
        EXPECT_TRUE(bmp->Key(8, 16));
        EXPECT_TRUE(bmp->Key(291, 35));
        EXPECT_FALSE(bmp->Key(7, 16));
        EXPECT_FALSE(bmp->Key(8, 36));
    }
}

TEST(ForgeScreens, EveryPictureHasItsNameSizeAndFrames) {
    for (const Expect& e : kPictures) {
        SCOPED_TRACE(std::string(e.pack) + " " + e.name);
        std::string why;
        std::optional<Bmp> bmp = zelk::test::ReadPackedBmp(e.pack, e.name, why);
        ASSERT_TRUE(bmp) << why;
        if (e.frameWidth > 0) {
            EXPECT_EQ(bmp->width, e.frameWidth * e.frames) << "frames of " << e.frameWidth;
        } else if (!e.atMost) {
            EXPECT_EQ(bmp->width, e.width);
        }
        if (e.atMost) {
            EXPECT_LE(bmp->width, e.width);
            if (e.height) {
                EXPECT_LE(bmp->height, e.height);
            }
        } else {
            EXPECT_EQ(bmp->width, e.width);
            if (e.height) {
                EXPECT_EQ(bmp->height, e.height);
            }
        }
        if (e.fill == Fill::Solid) {
            EXPECT_EQ(bmp->KeyPixels(0, bmp->width), 0) << "see-through pixels";
        }
        if (e.fill == Fill::Keyed) {
            EXPECT_TRUE(bmp->Key(0, 0) && bmp->Key(bmp->width - 1, bmp->height - 1))
                << "corners should be the colour key";
            EXPECT_LT(bmp->KeyPixels(0, bmp->width), bmp->width * bmp->height) << "nothing drawn";
        }
    }
}

// Pictures the game switches between must show the switch: button frames, the two ends of the
// mana meter, the three faces, the column buttons' states.
TEST(ForgeScreens, FramesTheGameSwitchesBetweenDiffer) {
    for (const Expect& e : kPictures) {
        if (e.frameWidth == 0 || std::strcmp(e.name, "briefingtitleletters.bmp") == 0) continue;
        SCOPED_TRACE(e.name);
        std::string why;
        std::optional<Bmp> bmp = zelk::test::ReadPackedBmp(e.pack, e.name, why);
        ASSERT_TRUE(bmp) << why;
        if (std::strcmp(e.name, "button1gray.bmp") == 0) {
            // The used button looks the same in both frames.
            EXPECT_EQ(bmp->Differing(e.frameWidth, 0, 1), 0);
            continue;
        }
        for (int a = 0; a < e.frames; ++a)
            for (int b = a + 1; b < e.frames; ++b)
                EXPECT_GT(bmp->Differing(e.frameWidth, a, b), e.frameWidth * bmp->height / 50)
                    << "frames " << a + 1 << " and " << b + 1 << " look alike";
    }
}

TEST(ForgeScreens, TitleLettersAreAtFramesFourToTwentyNine) {
    std::string why;
    std::optional<Bmp> bmp = zelk::test::ReadPackedBmp(I, "briefingtitleletters.bmp", why);
    ASSERT_TRUE(bmp) << why;
    ASSERT_EQ(bmp->width, 41 * 29);
    const int frame = 41 * bmp->height;
    for (int f = 1; f <= 29; ++f) {
        int key = bmp->KeyPixels((f - 1) * 41, f * 41);
        if (f < 4)
            EXPECT_EQ(key, frame) << "frame " << f << " should be empty";
        else
            EXPECT_LT(key, frame - 100) << "letter " << char('A' + f - 4) << " missing";
    }
    // Each letter differs from the next.
    for (int f = 4; f < 29; ++f)
        EXPECT_GT(bmp->Differing(41, f - 1, f), 50) << char('A' + f - 4);
}

TEST(ForgeScreens, MetersShareOneSize) {
    std::string why;
    std::optional<Bmp> first = zelk::test::ReadPackedBmp(I, kMeters[0], why);
    ASSERT_TRUE(first) << why;
    // Meters stand in rows 20 pixels apart above and below an element, with the numbers to their
    // right from 57 pixels on.
    EXPECT_LE(first->height, 20);
    EXPECT_LE(first->width, 57);
    for (const char* name : kMeters) {
        SCOPED_TRACE(name);
        std::optional<Bmp> m = zelk::test::ReadPackedBmp(I, name, why);
        ASSERT_TRUE(m) << why;
        EXPECT_EQ(m->width, first->width);
        EXPECT_EQ(m->height, first->height);
        EXPECT_EQ(m->KeyPixels(0, m->width), 0);
    }
}

// The alignment picture at (486, 0) is drawn after the Earth column's stock icon at (470, 202)
// and must not cover it.
TEST(ForgeScreens, FacesLeaveTheEarthColumnVisible) {
    std::string why;
    std::optional<Bmp> faces = zelk::test::ReadPackedBmp(I, "faces.bmp", why);
    ASSERT_TRUE(faces) << why;
    EXPECT_LE(faces->height, 202);
}

// The mana meter's full frame shows the mana: brighter than the empty one.
TEST(ForgeScreens, ManaMeterFullFrameIsBrighter) {
    for (const char* name : {"ManaMeter.bmp", "manametergood.bmp", "manameterevil.bmp"}) {
        SCOPED_TRACE(name);
        std::string why;
        std::optional<Bmp> m = zelk::test::ReadPackedBmp(I, name, why);
        ASSERT_TRUE(m) << why;
        auto brightness = [&](int frame) {
            long sum = 0;
            for (int y = 0; y < m->height; ++y)
                for (int x = frame * 139; x < (frame + 1) * 139; ++x)
                    for (int c = 0; c < 3; ++c)
                        sum += m->rgb[(static_cast<size_t>(y) * m->width + x) * 3 + c];
            return sum;
        };
        EXPECT_GT(brightness(0), brightness(1) * 11 / 10);
    }
}

} // namespace

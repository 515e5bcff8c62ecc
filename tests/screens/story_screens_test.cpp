/*
 * Drives the briefing, epilogue and credits screens one draw call at a time, with no clock, so a
 * screen's length is counted in calls. Each screen test puts a starting state into the Form1,
 * repeats a Draw function, then reads flags from the Form1 and pixels from the back buffer. A draw
 * both paints and advances the scroll, and the last one switches its own screen off and the next
 * on: briefing to element screen, epilogue to credits, credits to menu. Pictures are plain or
 * numbered, so a pixel's value tells which frame or row landed there.
 */
#include "screen_fixture.h"
#include "screens/story_screens.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

// A letter's frame is its distance from 'A' plus 4, so 'M' gives 12 + 4 = 16. '@' and '[' sit just
// outside 'A' and 'Z' in ASCII, and '\xC4' is negative where char is signed, so they catch a range
// check that is off by one or has only one bound.
TEST(TitleLetters, CapitalsAreFramesFourToTwentyNineAndAnythingElseAGap) {
    struct {
        char c;
        Integer frame;
    } cases[] = {{'A', 4}, {'B', 5}, {'M', 16}, {'Z', 29}, {' ', 0},
                 {'1', 0}, {'a', 0}, {'@', 0},  {'[', 0},  {'\xC4', 0}};
    for (auto c : cases)
        EXPECT_EQ(TitleLetterIndex(c.c), c.frame) << c.c;
}

class StoryScreens : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Plain("briefingsscreen.bmp", 800, 400, 0x0040);
        // Letter frame n gets the pixel 0x0200 + n, which cannot be mistaken for the backdrop's
        // 0x0040, black or white text.
        Strip("briefingtitleletters.bmp", 41, 30, 50, 0x0200);
    }
    // Puts the scroll back to its start, so one test can run several briefings in a row. Lines
    // count from 1.
    void Briefing(int lines) {
        f->BriefingOn = true;
        f->BriefingScroll = 500;
        f->BriefingLineCount = static_cast<Integer>(lines);
        for (int i = 1; i <= lines; ++i)
            f->BriefingLines[i] = "line " + std::to_string(i);
    }
};

TEST_F(StoryScreens, TheBriefingEndsWhenItsLastLineReachesTwoHundred) {
    for (int lines : {0, 2, 10}) {
        Briefing(lines);
        const int frames = 300 + 30 * lines;
        for (int i = 1; i < frames; ++i) {
            DrawBriefingScreen(*f, graphics);
            ASSERT_TRUE(f->BriefingOn) << lines << " lines, frame " << i;
        }
        DrawBriefingScreen(*f, graphics);
        EXPECT_FALSE(f->BriefingOn) << lines;
        EXPECT_TRUE(f->ElementScreenOn) << lines;
        EXPECT_EQ(f->BriefingScroll, 200 - 30 * lines);
        EXPECT_EQ(text.font, "Lucida Blackletter 10");
        // Cleared so that the next case sees the flag set by its own last frame.
        f->ElementScreenOn = false;
    }
}

TEST_F(StoryScreens, TheBriefingScrollsItsTextUnderTheHeaderAndDrawsTheWholeTitle) {
    Briefing(3);
    f->BriefingLines[2] = "";
    f->LevelTitle = "AB C";
    f->MapViewOn = f->BattleOn = true;
    for (int frame = 1; frame <= 250; ++frame) {
        // The recorder keeps every text it is given, so without this the count below would grow
        // from frame to frame.
        text.texts.clear();
        DrawBriefingScreen(*f, graphics);
        EXPECT_FALSE(f->MapViewOn || f->BattleOn);
        // Line i at (210, 30 i + the offset before this frame's step), seen only between
        // the header band (to y = 195) and the black band from y = 500.
        const Long offset = 501 - frame;
        for (int i : {1, 3}) {
            Long y = 30 * i + offset;
            if (y >= 196 && y < 499) {
                EXPECT_EQ(At(210, y), 0xFFFF) << "line " << i << ", frame " << frame;
            }
        }
        Long hidden = 30 * 2 + offset; // the empty line draws nothing
        if (hidden >= 196 && hidden < 499) {
            EXPECT_EQ(At(210, hidden), 0x0040);
        }
        EXPECT_EQ(text.texts.size(), 3u) << frame; // lines 1 and 3 and the Esc hint
        EXPECT_EQ(At(0, 0), 0);
        EXPECT_EQ(At(0, 520), 0);
        EXPECT_EQ(At(285, 0), 0xFFFF); // "- Press Esc to Skip Intro -"
        // The title: frame 4 (A) at x 210, frame 5 (B) at 250, a gap from 291 (letters are
        // 41 wide), C at 330.
        EXPECT_EQ(At(210, 133), 0x0204);
        // Letters advance by 40 but are 41 wide, so B starts on A's last column and must be drawn
        // after it. The fourth character, C, lands at 210 + 3 * 40 = 330.
        EXPECT_EQ(At(250, 182), 0x0205);
        EXPECT_EQ(At(290, 133), 0x0205);
        EXPECT_EQ(At(291, 133), 0x0040);
        EXPECT_EQ(At(330, 133), 0x0206);
        EXPECT_EQ(At(371, 133), 0x0040);
    }
}

TEST_F(StoryScreens, TheEpilogueRunsNineHundredNinetyFramesThenTheCredits) {
    // A second epilogue in one run starts from the beginning as well.
    for (int run = 1; run <= 2; ++run) {
        f->EpilogueLines[1] = "The light returns.";
        BeginEpilogue(*f);
        EXPECT_EQ(f->EpilogueScroll, 500);
        // Stops one frame short of the end, so the draw after the loop is the one that must hand
        // over to the credits.
        for (int frame = 1; frame < 990; ++frame) {
            DrawEpilogueScreen(*f, graphics);
            ASSERT_TRUE(f->EpilogueOn) << run << ", frame " << frame;
            if (frame == 200) {
                EXPECT_EQ(At(160, 30 + 501 - 200), 0xFFFF);
            }
        }
        EXPECT_TRUE(f->EpilogueMusicStarted);
        DrawEpilogueScreen(*f, graphics);
        EXPECT_FALSE(f->EpilogueOn) << run;
        EXPECT_TRUE(f->CreditsOn) << run;
        EXPECT_FALSE(f->MenuOn);
        EXPECT_EQ(f->CreditsTop, 0);
        EXPECT_EQ(f->CreditsBottom, 600);
        // No test picture was set for the credits, hence the width of 0; the height is that of the
        // 600-row window on the picture.
        EXPECT_EQ(graphics.Pictures.RectOf("credits.bmp"), (Rect{0, 0, 0, 600}));
        EXPECT_EQ(text.font, "Lucida Blackletter 10");
        f->CreditsOn = false;
    }
}

TEST_F(StoryScreens, TheEpilogueAsksForItsArcsTuneOnceAPerRunAndTheCreditsForTheirs) {
    for (auto [arc, tune] : {std::pair{kGoodArc, "forest1.mid"}, std::pair{kEvilArc, "odd.mid"}}) {
        // BeginEpilogue leaves this flag as it is, so it is cleared by hand to let the second arc
        // ask for its tune too.
        f->EpilogueMusicStarted = false;
        f->CampaignArc = arc;
        BeginEpilogue(*f);
        DrawEpilogueScreen(*f, graphics);
        EXPECT_EQ(f->TuneRequest, tune);
        f->TuneRequest.clear(); // the main loop serves it
        DrawEpilogueScreen(*f, graphics);
        EXPECT_EQ(f->TuneRequest, "");
    }
    // A second campaign in the same run keeps whatever tune plays.
    BeginEpilogue(*f);
    // The flag is still set from the evil arc's epilogue, so this draw requests nothing.
    DrawEpilogueScreen(*f, graphics);
    EXPECT_EQ(f->TuneRequest, "");
    StartCredits(*f, graphics);
    EXPECT_EQ(f->TuneRequest, "LifeMusic.mid");
}

TEST_F(StoryScreens, TheCreditsScrollUpARowAFrameThenTurnBlackThenTheMenuReturns) {
    // Row r of the picture has the pixel value r + 1.
    Surface& credits = graphics.Pictures.SurfaceOf("credits.bmp");
    credits.Resize(607, 2500);
    for (int y = 0; y < 2500; ++y)
        for (int x = 0; x < 607; ++x)
            credits.At(x, y) = static_cast<uint16_t>(y + 1);
    graphics.Pictures.RectOf("credits.bmp") = Rect{0, 0, 607, 2500};
    f->MenuOn = true;
    StartCredits(*f, graphics);
    EXPECT_FALSE(f->MenuOn);
    for (int frame = 1; frame <= 2630; ++frame) {
        ASSERT_TRUE(f->CreditsOn) << frame;
        DrawCreditsScreen(*f, graphics);
        // The first two frames both show row 0, and from then on the picture moves up a row a
        // frame: frame 3 has row 1 at the top, frame 2501 the last row, 2499. Frames 2502 to 2630
        // are black.
        const int top = frame == 1 ? 0 : frame - 2; // the row at the top of the screen
        if (top < 2500) {
            // The picture is 607 wide and ends at the right edge, so it starts at 800 - 607 = 193
            // and column 192 stays black.
            ASSERT_EQ(At(193, 0), top + 1) << frame;
            ASSERT_EQ(At(799, 0), top + 1) << frame;
            ASSERT_EQ(At(192, 0), 0) << frame;
            // From top row 1901 on the picture no longer fills the screen, and the row below its
            // last one must be black rather than left over from the frame before.
            const int last = std::min(top + 599, 2499); // the row at the bottom
            ASSERT_EQ(At(193, last - top), last + 1) << frame;
            if (last - top < 599) {
                ASSERT_EQ(At(193, last - top + 1), 0) << frame;
            }
        } else {
            ASSERT_EQ(At(193, 0), 0) << frame;
            ASSERT_EQ(At(500, 300), 0) << frame;
        }
    }
    EXPECT_FALSE(f->CreditsOn);
    EXPECT_TRUE(f->MenuOn);
    EXPECT_EQ(graphics.Pictures.RectOf("credits.bmp"), (Rect{0, 0, 607, 600}));
}

} // namespace

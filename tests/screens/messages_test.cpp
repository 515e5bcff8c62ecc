#include "../world/level_fixtures.h"
#include "interface/message_ok.h"
#include "screen_fixture.h"
#include "screens/messages.h"
#include "world/message_script.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;
using fixtures::Join;
using fixtures::Lines;

namespace {

Lines Repeat(const std::string& line, size_t n) {
    return Lines(n, line);
}

TEST(MessageScript, ScriptsAreCheckedWhenReadNamingFileAndLine) {
    Lines tooMany = fixtures::MessageLines();
    tooMany.resize(151, "Oriel: more.");
    // Exactly 150 entries: blocks of 1 + 1 + 8 lines each fill them all.
    Lines full;
    for (int block = 0; block < 15; ++block) {
        // The steps are 1, 15, 30 and so on up to 210, the values the clock takes as OK is
        // clicked.
        full.push_back(std::to_string(block == 0 ? 1 : 15 * block));
        full.push_back("8");
        for (const std::string& line : Repeat("Kesh: burn.", 8))
            full.push_back(line);
    }
    struct {
        const char* what;
        Lines lines;
        size_t line; // 0: accepted
    } cases[] = {
        {"the game's form", fixtures::MessageLines(), 0},
        {"150 entries", full, 0},
        {"151 entries", tooMany, 151},
        {"a block of 10 lines",
         [] {
             Lines l = {"1", "10"};
             // Twelve entries are the step, the count and ten lines, the most a block may hold.
             // The next case asks for 11 and is refused at the line of the count, not at the step.
             l.resize(12, "Oriel: hello.");
             return l;
         }(),
         0},
        {"a block of 11 lines", {"1", "2", "a", "b", "15", "11", "c"}, 6},
        {"a negative count", {"1", "-1", "15", "1", "."}, 2},
        {"a count of . is 0", {"1", ".", "15", "1", "."}, 0},
        {"a fraction is rounded down",
         {"1", "10.9", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
         0},
        {"the script ends at an empty step", {"1", "1", "a", "", "99"}, 0},
    };
    for (const auto& c : cases) {
        MessageEntries entries;
        // Old content shows whether a script was taken over or left the entries alone.
        entries[1] = "old";
        auto error = ReadMessageScript(Join(c.lines), "messages_1_4.txt", entries);
        if (c.line == 0) {
            // The message is evaluated only if the check fails, so an empty error is not
            // dereferenced.
            EXPECT_FALSE(error) << c.what << ": " << error->Message();
            EXPECT_EQ(entries[1], c.lines[0]) << c.what;
            EXPECT_EQ(entries[c.lines.size()], c.lines.back()) << c.what;
            // A script of 150 entries fills the last one, so there is no next entry to look at.
            if (c.lines.size() < kMessageScriptEntries) {
                EXPECT_EQ(entries[c.lines.size() + 1], "") << c.what;
            }
        } else {
            // ASSERT rather than EXPECT, because the lines below dereference the error.
            ASSERT_TRUE(error) << c.what;
            EXPECT_EQ(error->File, "messages_1_4.txt") << c.what;
            EXPECT_EQ(error->Line, c.line) << c.what;
            EXPECT_EQ(entries[1], "old") << c.what; // nothing taken from a refused script
        }
    }
}

class MessageBox : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Plain("messageokbutton.bmp", 30, 15, 0x1234);
    }
    // The state SetUpMessages leaves, for this script.
    void Start(const Lines& script) {
        ASSERT_FALSE(ReadMessageScript(Join(script), "script.txt", f->MessageScript));
        f->MessageCursor = 1;
        f->MessageClock = 1;
        f->MessagesVisible = true;
    }
    // One frame of the live battle: the tick, then the box while it is visible.
    void Frame() {
        tmMessages_Timer(*f);
        if (f->MessagesVisible) ShowtheMessages(*f, graphics);
    }
    void ClickAt(Integer x, Integer y) {
        f->MouseX = x;
        f->MouseY = y;
        MessageOkClick(*f);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> lines;
        for (int i = 1; i <= f->MessageLineCount; ++i)
            lines.push_back(f->ShownMessages[i]);
        return lines;
    }
};

TEST_F(MessageBox, ThreeBlocksStepWithTheOkButtonAndTheBoxHidesAfterTheLast) {
    Start(fixtures::MessageLines());
    Frame();
    EXPECT_TRUE(f->MessagesVisible);
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"Oriel: Wake, Ithren.", "Oriel: The storm has passed."}));
    EXPECT_EQ(f->MessageY, 80); // 40 + two lines of 20
    Frame();                    // no click: the block stays
    EXPECT_EQ(f->MessageLineCount, 2);

    // The OK button takes 630..660 x MessageY + 5 .. MessageY + 20; one pixel beyond
    // any edge does nothing.
    for (auto [x, y] : {std::pair<Integer, Integer>{629, 90}, {661, 90}, {645, 84}, {645, 101}}) {
        // With MessageY at 80 the area spans rows 85 to 100, so 84 and 101 are the nearest misses.
        ClickAt(x, y);
        EXPECT_EQ(f->MessageClock, 1) << x << "," << y;
    }
    ClickAt(630, 85);
    EXPECT_EQ(f->MessageClock, 15); // from 1 to 15, not 16
    Frame();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Objective - Destroy enemy Citadel",
                                                 "Click the checkmark to Close."}));
    // The corner opposite the first click; both ends of the area belong to it.
    ClickAt(660, 100);
    EXPECT_EQ(f->MessageClock, 30);
    Frame();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"."}));
    EXPECT_TRUE(f->MessagesVisible);
    EXPECT_EQ(f->MessageY, 60);
    // The block of one line has moved the button up: with MessageY at 60 its rows are 65 to 80.
    ClickAt(645, 70);
    EXPECT_EQ(f->MessageClock, 45);
    Frame();
    EXPECT_FALSE(f->MessagesVisible);
    // The spot still moves the clock while the box is hidden; nothing more shows.
    ClickAt(645, 70);
    EXPECT_EQ(f->MessageClock, 60);
    Frame();
    EXPECT_FALSE(f->MessagesVisible);
}

TEST_F(MessageBox, AClickBetweenStepsFurtherApartThanFifteenChangesNothing) {
    Start({"1", "1", "first", "30", "1", "second", "45", "1", "."});
    Frame();
    // The value a block of one line gives, 40 + 20, so that row 70 lies on the button.
    f->MessageY = 60;
    ClickAt(640, 70);
    Frame();
    // The clock is at 15 and the next step is 30: the box neither changes nor hides. The second
    // click brings the clock to 30 and the block appears.
    EXPECT_EQ(Shown(), std::vector<std::string>{"first"});
    EXPECT_TRUE(f->MessagesVisible);
    ClickAt(640, 70);
    Frame();
    EXPECT_EQ(Shown(), std::vector<std::string>{"second"});
}

TEST_F(MessageBox, TheTickReadsNothingBeyondTheScriptAndHoldsCountsToTen) {
    struct {
        const char* what;
        Integer cursor;
        std::string count;
        int shown;
    } cases[] = {
        {"a count above 10 shows 10 lines", 1, "14", 10},
        {"a negative count shows none", 1, "-3", 0},
        {"a block at the last entry reads an empty count", 150, "", 0},
    };
    for (const auto& c : cases) {
        // The entries are filled directly because ReadMessageScript would refuse counts such as 14
        // and -3; the tick has to cope with them by itself.
        f->MessageScript.fill("Kesh: line");
        f->MessageScript[c.cursor] = "1";
        // A step in entry 150 has no entry after it for a count, and the tick must take the count
        // as empty.
        if (c.cursor < kMessageScriptEntries) f->MessageScript[c.cursor + 1] = c.count;
        f->MessageCursor = c.cursor;
        f->MessageClock = 1;
        tmMessages_Timer(*f);
        EXPECT_TRUE(f->MessagesVisible) << c.what;
        EXPECT_EQ(f->MessageLineCount, c.shown) << c.what;
        // The cursor passes the step, the count and the lines really shown: a count of 14 at entry
        // 1 leads to 1 + 2 + 10 = 13, not to 17.
        EXPECT_EQ(f->MessageCursor, c.cursor + 2 + c.shown) << c.what;
        // Past the last entry everything reads as step 0: the box hides.
        f->MessageCursor = kMessageScriptEntries + 1;
        f->MessageClock = 15;
        tmMessages_Timer(*f);
        EXPECT_FALSE(f->MessagesVisible) << c.what;
    }
}

TEST_F(MessageBox, TheBoxDrawsItsLinesTheButtonBelowThemAndItsFrame) {
    Start({"1", "3", "one", "", "three"});
    FillArea(graphics.Display.BackBuffer, 0, 0, 800, 600, 0x0101);
    Frame();
    // The heading and each line: shadow, then white.
    EXPECT_EQ(text.texts,
              (std::vector<std::string>{"-Message-", "-Message-", "one", "one", "three", "three"}));
    // An empty line takes no room: two lines, shadow and white.
    EXPECT_EQ(f->MessageY, 80);
    EXPECT_EQ(At(140, 40), 0xFFFF);
    EXPECT_EQ(At(141, 42), 0); // the shadow one pixel right and down, below the white
    EXPECT_EQ(At(140, 60), 0xFFFF);
    EXPECT_EQ(At(630, 85), 0x1234); // the OK button at (630, MessageY + 5)
    EXPECT_EQ(At(659, 99), 0x1234);
    const uint16_t frame = NearestPixel(Rgb(247, 80, 41));
    EXPECT_EQ(At(136, 36), frame); // two outlines inside (135, 35)-(730, MessageY + 25)
    EXPECT_EQ(At(137, 37), frame);
    EXPECT_EQ(At(728, 103), frame);
    EXPECT_NE(At(138, 38), frame);
    // The ground inside the frame is darkened to a third behind the text; outside it is not.
    EXPECT_EQ(At(300, 70), 0x0040);
    EXPECT_EQ(At(300, 104), 0x0040);
    EXPECT_EQ(At(300, 106), 0x0101);
    EXPECT_EQ(At(134, 70), 0x0101);
    EXPECT_EQ(At(731, 70), 0x0101);
}

} // namespace

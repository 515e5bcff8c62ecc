/*
 * Checks the input path from a device or a script line to the buffers the game reads, and the
 * conversion of window points to pixels of the 800 x 600 picture. A script text is parsed into
 * events in frame order; playing a frame applies its events to a DeviceFeed and appends key events
 * to a list, and the device reads copy a feed into an InputState. The caller owns the feed, the
 * key list and the index of the next event, so frames have to be played in rising order. The
 * picture tests use FitPicture and WindowPointToGame, which must agree on the same fit.
 */
#include "input/input_devices.h"
#include "input/input_script.h"
#include "platform/keyboard_codes.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

// The codes are scan codes, and the rows sit on the edges of each named run: 11 is "0" but 12
// beside it has no name, and the same holds for 25 and 26, 38 and 39, 50 and 51. Both shift keys
// share one name, so a caller can't tell them apart by it.
TEST(KeyName, NamesTheTableAndNothingElse) {
    struct {
        int code;
        const char* name;
    } cases[] = {{2, "1"},  {11, "0"}, {16, "Q"},     {25, "P"},     {30, "A"}, {38, "L"},
                 {44, "Z"}, {50, "M"}, {42, "SHIFT"}, {54, "SHIFT"}, {1, ""},   {12, ""},
                 {26, ""},  {39, ""},  {43, ""},      {51, ""},      {57, ""},  {255, ""}};
    for (auto c : cases)
        EXPECT_EQ(KeyName(c.code), c.name) << c.code;
}

// The highest code wins even when it has no name: with 42 and 57 held the answer is empty, not
// "SHIFT". The two shift keys therefore differ: left shift (42) with Z (44) gives "Z", but right
// shift (54) with Z gives "SHIFT".
TEST(HeldKeyName, TheHeldKeyWithTheHighestScanCodeCounts) {
    struct {
        std::vector<int> held;
        const char* name;
    } cases[] = {
        {{}, ""},
        {{42}, "SHIFT"},
        {{54}, "SHIFT"},
        {{42, 30}, "SHIFT"}, // A..L and the digits lie below the shift key
        {{42, 38}, "SHIFT"},
        {{42, 2}, "SHIFT"},
        {{42, 44}, "Z"}, // Z..M lie above it
        {{42, 50}, "M"},
        {{42, 57}, ""}, // the space bar has no name
        {{54, 44}, "SHIFT"},
        {{1}, ""},
    };
    for (const auto& c : cases) {
        // A new state for each row, so that no key stays held from the row before.
        InputState input;
        for (int code : c.held)
            input.KeyState[static_cast<size_t>(code)] = 128;
        EXPECT_EQ(HeldKeyName(input), c.name);
    }
}

TEST(InputDevices, CopyTheFeedIntoTheStateBuffers) {
    DeviceFeed feed;
    // 799 is the last column of the picture, and only button 1 is pressed, so a mix-up with button
    // 0 would show below.
    feed.PointerX = 799;
    feed.PointerY = 5;
    feed.Buttons[1] = 128;
    feed.Keys[42] = 128;
    InputState input;
    UpdateMouseCoors(input, feed);
    ReadMouse(input, feed);
    EXPECT_EQ(input.MouseX, 799);
    EXPECT_EQ(input.MouseY, 5);
    EXPECT_EQ(input.MouseState.rgbButtons[0], 0);
    EXPECT_EQ(input.MouseState.rgbButtons[1], 128);
    EXPECT_EQ(input.KeyState[42], 0); // not read yet: the buffers keep their last contents
    ReadKeyboard(input, feed);
    EXPECT_EQ(input.KeyState[42], 128);
}

// Virtual keys and scan codes are separate number ranges that overlap: 65 is the virtual key of A
// and also the scan code of F7. The two shift keys share virtual key 16 and differ only by scan
// code, 42 and 54.
TEST(KeyCodes, SdlNamesGiveVirtualKeysAndScanCodes) {
    struct {
        const char* name;
        int virtualKey, scan;
    } cases[] = {{"F6", 117, 64},         {"F7", 118, 65},  {"Escape", 27, 1}, {"Space", 32, 57},
                 {"Left Shift", 16, 42},  {"A", 65, 30},    {"M", 77, 50},     {"C", 67, 46},
                 {"Right Shift", 16, 54}, {"F12", 123, 88}, {"1", 49, 2}};
    for (auto c : cases) {
        auto codes = KeyCodesFromName(c.name);
        // This has to stop the test, because the lines below dereference the result.
        ASSERT_TRUE(codes) << c.name;
        EXPECT_EQ(codes->VirtualKey, c.virtualKey) << c.name;
        EXPECT_EQ(codes->ScanCode, c.scan) << c.name;
    }
    EXPECT_FALSE(KeyCodesFromName("Nokey"));
}

// The events of a script, or nothing with `error` saying why.
std::optional<std::vector<ScriptEvent>> Parse(const std::string& text, const std::string& fileName,
                                              std::string& error) {
    std::vector<ScriptEvent> events;
    // A value returned here is the refusal and an empty result means success, the reverse of what
    // this helper returns. On a refusal the partly filled list is dropped, so a test never sees
    // half a script.
    if (auto refused = ParseInputScript(text, fileName, events)) {
        error = *refused;
        return std::nullopt;
    }
    return events;
}

// The lines carry frames 5, 2, 5, 7 and 3 and come out as 2, 3, 5, 5, 7. The two events of frame 5
// keep their written order, shift before 'x', which matters because events of one frame are played
// in list order.
TEST(InputScript, ReadsEveryKindOfLineInFrameOrder) {
    std::string error;
    // The key name may hold a blank, as "Left Shift" does, and a "#" after the words starts a
    // comment too.
    auto events = Parse("# a comment\n"
                        "5 key Left Shift down  # shift\n"
                        "2 mouse 0 300\n"
                        "\n"
                        "5 char x\n"
                        "7 button right up\n"
                        "3 key F6 up\n",
                        "s.txt", error);
    ASSERT_TRUE(events) << error;
    // Seven lines give five events: the comment line and the blank line yield none.
    ASSERT_EQ(events->size(), 5u);
    const auto& e = *events;
    EXPECT_EQ(e[0].Type, ScriptEvent::Mouse);
    EXPECT_EQ(e[0].Frame, 2u);
    EXPECT_EQ(e[0].Y, 300);
    EXPECT_EQ(e[1].Type, ScriptEvent::KeyUp);
    EXPECT_EQ(e[1].VirtualKey, 117);
    EXPECT_EQ(e[2].Type, ScriptEvent::KeyDown);
    EXPECT_EQ(e[2].ScanCode, 42);
    EXPECT_EQ(e[3].Type, ScriptEvent::Char);
    EXPECT_EQ(e[3].Value, 'x');
    EXPECT_EQ(e[4].Type, ScriptEvent::ButtonUp);
    // Buttons are stored by index: right is 1 and left is 0, matching the Buttons array of the
    // feed.
    EXPECT_EQ(e[4].Value, 1);
}

TEST(InputScript, AFrameIsPlayedAsTheWindowDeliversIt) {
    std::string error;
    auto script = Parse("1 mouse 10 20\n"
                        "2 key Escape down\n"
                        "2 button left down\n"
                        "2 char q\n"
                        "3 key Escape up\n"
                        "3 key M down\n"
                        "5 key F6 down\n",
                        "s.txt", error);
    ASSERT_TRUE(script) << error;
    // The index of the first event not yet played. PlayScriptFrame moves it on, so the same
    // variable has to be passed for every frame of a script.
    size_t next = 0;
    DeviceFeed feed;
    std::vector<KeyEvent> keys;
    // A pointer move changes only the feed and gives no key event.
    PlayScriptFrame(*script, next, 1, feed, keys);
    EXPECT_EQ(feed.PointerX, 10);
    EXPECT_EQ(feed.PointerY, 20);
    EXPECT_TRUE(keys.empty());

    // Frame 2 has three lines and gives three key events, but not one for each line: Escape makes
    // two, the button makes none and the character makes one.
    PlayScriptFrame(*script, next, 2, feed, keys);
    EXPECT_EQ(feed.Keys[1], 128);
    EXPECT_EQ(feed.Buttons[0], 128);
    // Esc types its character after its key-down, as the window's keys do.
    EXPECT_EQ(keys, (std::vector<KeyEvent>{{KeyEvent::KeyDown, kKeyEscape, 1},
                                           {KeyEvent::Char, kKeyEscape, 0},
                                           {KeyEvent::Char, 'q', 0}}));
    // Emptied between frames so that each comparison sees the events of one frame only.
    keys.clear();
    PlayScriptFrame(*script, next, 3, feed, keys);
    EXPECT_EQ(feed.Keys[1], 0);
    EXPECT_EQ(feed.Keys[50], 128);
    // M's key-down brings no character with it, unlike Escape's; a script that wants the letter
    // typed needs its own char line.
    EXPECT_EQ(keys, (std::vector<KeyEvent>{{KeyEvent::KeyUp, kKeyEscape, 1},
                                           {KeyEvent::KeyDown, kKeyM, 50}}));
    // A frame that was not played (6 after 3) skips the events it passed over.
    keys.clear();
    PlayScriptFrame(*script, next, 6, feed, keys);
    EXPECT_TRUE(keys.empty());
    // The index still passes the skipped F6 line of frame 5, so that press can't turn up late in a
    // later frame.
    EXPECT_EQ(next, script->size());
}

// What a replay writes of any event reads back as the same event and plays the same way:
// keys without a name by their codes, blanks and "#" by their character codes.
TEST(InputScript, EveryEventWrittenAsALineReadsBackTheSame) {
    // Builds one event of frame 7, which is why every written line begins with "7". Fields that a
    // kind doesn't use stay 0.
    auto event = [](ScriptEvent::Kind type, int virtualKey, int scan, int value, int x = 0,
                    int y = 0) {
        ScriptEvent e;
        e.Type = type;
        e.Frame = 7;
        e.VirtualKey = virtualKey;
        e.ScanCode = scan;
        e.Value = value;
        e.X = x;
        e.Y = y;
        return e;
    };
    // The rows include keys that can't be written by name: one with both codes 0, and M's virtual
    // key paired with scan code 30, which belongs to A. The characters include a blank, "#" and
    // 200, which lies beyond ASCII.
    const ScriptEvent events[] = {
        event(ScriptEvent::KeyDown, kKeyF6, 64, 0), event(ScriptEvent::KeyUp, kKeyM, 50, 0),
        event(ScriptEvent::KeyDown, 0, 0, 0),       event(ScriptEvent::KeyDown, 'M', 30, 0),
        event(ScriptEvent::HoldDown, 0, 42, 0),     event(ScriptEvent::HoldUp, 0, 255, 0),
        event(ScriptEvent::Char, 0, 0, ' '),        event(ScriptEvent::Char, 0, 0, '#'),
        event(ScriptEvent::Char, 0, 0, 'q'),        event(ScriptEvent::Char, 0, 0, 200),
        event(ScriptEvent::Mouse, 0, 0, 0, 799, 0), event(ScriptEvent::ButtonDown, 0, 0, 2),
        event(ScriptEvent::ButtonUp, 0, 0, 3),
    };
    for (const ScriptEvent& e : events) {
        const std::string line = ScriptLineText(e);
        ScriptEvent back;
        auto wrong = ParseScriptEvent(ScriptWords(line), back);
        ASSERT_FALSE(wrong) << line << ": " << *wrong;
        // The two events are compared by their effect: each is played into its own fresh feed and
        // key list. A field that the kind doesn't use may therefore differ without failing the
        // test.
        DeviceFeed a, b;
        std::vector<KeyEvent> ka, kb;
        PlayScriptEvent(e, a, ka);
        PlayScriptEvent(back, b, kb);
        EXPECT_EQ(a, b) << line;
        EXPECT_EQ(ka, kb) << line;
    }
    EXPECT_EQ(ScriptLineText(events[0]), "7 key F6 down");
    EXPECT_EQ(ScriptLineText(events[3]), "7 keycode 77 30 down"); // M's code on A's key
    // 35 is the code of "#", which written as itself would start a comment and cut the line short.
    EXPECT_EQ(ScriptLineText(events[7]), "7 code 35");
}

// A hold takes the scan code as a number, not a key name. It suits a key that is down in the state
// buffer while no key message belongs to it.
TEST(InputScript, AHoldSetsTheKeyboardStateWithoutAKeyEvent) {
    std::string error;
    auto script = Parse("1 hold 42 down\n2 hold 42 up\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    size_t next = 0;
    DeviceFeed feed;
    std::vector<KeyEvent> keys;
    PlayScriptFrame(*script, next, 1, feed, keys);
    EXPECT_EQ(feed.Keys[42], 128);
    PlayScriptFrame(*script, next, 2, feed, keys);
    EXPECT_EQ(feed.Keys[42], 0);
    // The list is not emptied between the two frames, so this one check covers both the press and
    // the release.
    EXPECT_TRUE(keys.empty());
}

TEST(InputScript, ErrorsNameTheFileAndLine) {
    struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"x key A down", "s.txt line 1: 'x' is not a frame number (frames count from 1)"},
        {"0 key A down", "s.txt line 1: '0' is not a frame number (frames count from 1)"},
        {"\n1 key Nokey down", "s.txt line 2: no key is named 'Nokey'"},
        {"1 key A sideways", "s.txt line 1: expected 'N key NAME down' or 'N key NAME up'"},
        {"1 mouse 800 0", "s.txt line 1: the point 800,0 lies off the 800 x 600 screen"},
        {"1 mouse 5", "s.txt line 1: expected 'N mouse X Y'"},
        {"1 button top down", "s.txt line 1: expected 'N button left|right|middle|extra down|up'"},
        {"1 char ab", "s.txt line 1: expected 'N char C'"},
        {"1 code 256", "s.txt line 1: expected 'N code C' with a character code from 0 to 255"},
        {"1 keycode 27 1", "s.txt line 1: expected 'N keycode VIRTUAL-KEY SCAN-CODE down|up' "
                           "(codes 0 to 255)"},
        {"1 keycode 27 300 down", "s.txt line 1: expected 'N keycode VIRTUAL-KEY SCAN-CODE "
                                  "down|up' (codes 0 to 255)"},
        {"1 hold -1 down", "s.txt line 1: expected 'N hold SCAN-CODE down|up' (codes 0 to 255)"},
        {"1 jump", "s.txt line 1: expected key, keycode, hold, char, code, mouse or button after "
                   "the frame number"},
    };
    for (auto c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.text, "s.txt", error)) << c.text;
        // The message is compared whole, so rewording one in the parser means changing it here.
        // The wording for a bad frame number and for an unknown kind of line is also expected by
        // the replay file tests.
        EXPECT_EQ(error, c.message);
    }
}

} // namespace

#include "platform/window_geometry.h"

namespace {

// A point goes from window units to drawable pixels, loses the border, is divided by the scale,
// rounded down and clamped to the picture. At 1920 x 1080 the scale is 1.8, so (960, 540) gives
// (960 - 240) / 1.8 = 400 and 540 / 1.8 = 300, while x 100 in the left border clamps to 0. In a
// 640 x 480 window the last column is 639 x 1.25 = 798.75, so it gives 798 and not 799.
TEST(PointerInGamePixels, FollowsTheScaledPictureAndClampsTheBorders) {
    struct {
        // The window size is in the units of the pointer, the output size in drawable pixels; they
        // differ on a high-density display.
        int wx, wy, winW, winH, outW, outH;
        int32_t gx, gy;
    } cases[] = {
        {0, 0, 800, 600, 800, 600, 0, 0},
        {799, 599, 800, 600, 800, 600, 799, 599},
        {1599, 1199, 1600, 1200, 1600, 1200, 799, 599}, // --scale 2
        {801, 601, 1600, 1200, 1600, 1200, 400, 300},
        // 1920 x 1080 full screen: 1440 x 1080 picture between 240-pixel borders.
        {240, 0, 1920, 1080, 1920, 1080, 0, 0},
        {960, 540, 1920, 1080, 1920, 1080, 400, 300},
        {100, 500, 1920, 1080, 1920, 1080, 0, 277},     // left border
        {1900, 1079, 1920, 1080, 1920, 1080, 799, 599}, // right border
        // A high-density display: window units are half the drawable pixels.
        {400, 300, 800, 600, 1600, 1200, 400, 300},
        // Windows of another size than asked for. 1280 x 1024 full screen: a 1280 x 960
        // picture between 32-pixel strips; its edges are the picture's edges, so the pointer
        // at any window edge scrolls.
        {0, 512, 1280, 1024, 1280, 1024, 0, 300},
        {1279, 512, 1280, 1024, 1280, 1024, 799, 300},
        {640, 0, 1280, 1024, 1280, 1024, 400, 0},
        {640, 1023, 1280, 1024, 1280, 1024, 400, 599},
        {640, 32, 1280, 1024, 1280, 1024, 400, 0},
        {640, 512, 1280, 1024, 1280, 1024, 400, 300},
        // A window smaller than 800 x 600 (a desktop that had no room).
        {320, 240, 640, 480, 640, 480, 400, 300},
        {639, 479, 640, 480, 640, 480, 798, 598},
        // A tall window: strips above and below.
        {300, 500, 600, 1000, 600, 1000, 400, 300},
        {300, 100, 600, 1000, 600, 1000, 400, 0},
    };
    for (auto c : cases) {
        // -1 is never a valid result, so an output left unwritten fails the checks.
        int32_t gx = -1, gy = -1;
        WindowPointToGame(c.wx, c.wy, {c.winW, c.winH, c.outW, c.outH}, gx, gy);
        EXPECT_EQ(gx, c.gx) << c.wx << "," << c.wy << " in " << c.outW << "x" << c.outH;
        EXPECT_EQ(gy, c.gy) << c.wx << "," << c.wy << " in " << c.outW << "x" << c.outH;
    }
}

// Whole multiples round the scale down: 1920 x 1245 allows 2.075, so the picture is 1600 x 1200 at
// ((1920 - 1600) / 2, (1245 - 1200) / 2) = (160, 22), the half pixel dropped. There x 280 and 281
// both give pixel 60 and 279 gives 59. Below 1 no whole multiple is left, so both fits shrink the
// picture.
TEST(PictureFit, WholeMultiplesWhereTheyFitAndThePointerMapsBackThroughTheSameFit) {
    // The area of each fit in a drawable area, and a window point with the game pixel under it.
    struct {
        int outW, outH;
        PictureFit fit;
        PictureArea area;
        int wx, wy;
        int32_t gx, gy;
    } cases[] = {
        // 1.5 times: smooth fills the height; whole multiples keep 1 with wide bars.
        {1200, 900, PictureFit::Smooth, {0, 0, 1200, 900}, 600, 450, 400, 300},
        {1200, 900, PictureFit::WholeMultiples, {200, 150, 800, 600}, 200, 150, 0, 0},
        {1200, 900, PictureFit::WholeMultiples, {200, 150, 800, 600}, 999, 749, 799, 599},
        {1200, 900, PictureFit::WholeMultiples, {200, 150, 800, 600}, 260, 210, 60, 60},
        {1200, 900, PictureFit::WholeMultiples, {200, 150, 800, 600}, 100, 100, 0, 0}, // a bar
        // A maximised window under a title bar: 2.07 times is 2 whole.
        {1920, 1245, PictureFit::WholeMultiples, {160, 22, 1600, 1200}, 281, 143, 60, 60},
        {1920, 1245, PictureFit::WholeMultiples, {160, 22, 1600, 1200}, 280, 142, 60, 60},
        {1920, 1245, PictureFit::WholeMultiples, {160, 22, 1600, 1200}, 279, 141, 59, 59},
        {1920, 1245, PictureFit::Smooth, {130, 0, 1660, 1245}, 960, 622, 400, 299},
        // Smaller than the picture: both fits reduce it to fit.
        {640, 480, PictureFit::WholeMultiples, {0, 0, 640, 480}, 320, 240, 400, 300},
        {400, 300, PictureFit::Smooth, {0, 0, 400, 300}, 399, 299, 798, 598},
        {400, 300, PictureFit::WholeMultiples, {0, 0, 400, 300}, 399, 299, 798, 598},
        // Exactly whole: both the same.
        {2400, 1800, PictureFit::WholeMultiples, {0, 0, 2400, 1800}, 1201, 901, 400, 300},
    };
    for (auto c : cases) {
        // Several rows share a size, so a failure has to name the fit as well.
        SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH) +
                     (c.fit == PictureFit::Smooth ? " smooth" : " whole"));
        PictureArea a = FitPicture(c.outW, c.outH, c.fit);
        EXPECT_EQ(a.X, c.area.X);
        EXPECT_EQ(a.Y, c.area.Y);
        EXPECT_EQ(a.Width, c.area.Width);
        EXPECT_EQ(a.Height, c.area.Height);
        int32_t gx = -1, gy = -1;
        // The pointer must use the fit the picture was drawn with: at 1200 x 900, x 200 is pixel 0
        // under whole multiples but would be 133 under the smooth fit.
        WindowPointToGame(c.wx, c.wy, {c.outW, c.outH, c.outW, c.outH}, gx, gy, c.fit);
        EXPECT_EQ(gx, c.gx) << c.wx << "," << c.wy;
        EXPECT_EQ(gy, c.gy) << c.wx << "," << c.wy;
    }
}

TEST(PictureFit, WholeMultiplesAreKeptSharp) {
    EXPECT_TRUE(FitPicture(1600, 1200).WholeMultiple());
    EXPECT_FALSE(FitPicture(2560, 1440).WholeMultiple()); // 1.8 times
    // Without a fit argument the scale is smooth: 1080 / 600 = 1.8, a width of 1440 and a border
    // of (1920 - 1440) / 2 = 240.
    PictureArea a = FitPicture(1920, 1080);
    EXPECT_EQ(a.X, 240);
    EXPECT_EQ(a.Width, 1440);
    EXPECT_EQ(a.Height, 1080);
    EXPECT_FALSE(a.WholeMultiple());
    a = FitPicture(2400, 1800);
    EXPECT_TRUE(a.WholeMultiple());
    // 2400 x 1800 is exactly 3 times the picture, so no strip is left above it.
    EXPECT_EQ(a.Y, 0);
}

} // namespace

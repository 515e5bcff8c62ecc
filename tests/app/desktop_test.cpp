// The game on a real X server, as a player meets it: where its window goes and what it shows,
// the pointer at the window's edges, a missing display, startup errors, and every way the
// program can end, after which nothing of it may be left behind.
#include "pack/pack_files.h"
#include "render/display.h"
#include "render/picture_names.h"
#include "x_desktop.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

using namespace zelk;
using namespace zelk::test_support;

namespace {

// One pixel of an RGB picture.
struct Colour {
    int r = 0, g = 0, b = 0;
};
Colour At(const RgbImage& image, int x, int y) {
    const uint8_t* p = &image.Pixels[(static_cast<size_t>(y) * image.Width + x) * 3];
    return {p[0], p[1], p[2]};
}
bool Near(Colour a, Colour b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The shift (dx, dy) along one axis that makes the middle of `later` equal to `earlier` moved
// by it: later(x, y) = earlier(x + dx, y + dy). nullopt when none does.
std::optional<std::pair<int, int>> ViewShift(const RgbImage& earlier, const RgbImage& later) {
    auto matches = [&](int dx, int dy) {
        for (int y = 268; y < 332; y += 2)
            for (int x = 368; x < 432; x += 2)
                if (!Near(At(later, x, y), At(earlier, x + dx, y + dy), 0)) return false;
        return true;
    };
    if (matches(0, 0)) return std::pair{0, 0};
    for (int d = 1; d <= 260; ++d)
        for (auto [dx, dy] : {std::pair{d, 0}, {-d, 0}, {0, d}, {0, -d}})
            if (matches(dx, dy)) return std::pair{dx, dy};
    return std::nullopt;
}

RgbImage ReadPicture(const fs::path& file) {
    RgbImage image;
    std::optional<std::string> error = ReadImageFile(file, image);
    EXPECT_FALSE(error) << *error;
    return image;
}

// ---- Where the window goes and what it shows ----

struct WindowCase {
    const char* name;
    int screenWidth, screenHeight;
    bool managed;                  // a window manager runs
    std::vector<std::string> args; // how the game is started
    bool altEnter;                 // Alt+Enter once the window is up
    int width, height;             // the window the player should get
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class WholeFrame : public DesktopTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WholeFrame, TheScreenShowsTheGamesOwnFrameWhole) {
    const WindowCase& c = GetParam();
    StartX(c.screenWidth, c.screenHeight, c.managed);
    // The pointer rests mid-screen, where it scrolls nothing.
    X("xdotool mousemove " + std::to_string(c.screenWidth / 2) + " " +
      std::to_string(c.screenHeight / 2));
    std::vector<std::string> args{
        "--battle", "1:1", "--seed",       "1",
        "--frames", "400", "--screenshot", "30:" + Out("frame.png").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    StartGame(args);
    ASSERT_TRUE(WaitUntil(90, [&] { return fs::exists(Out("frame.png")) || !Game().Running(); }))
        << GameOutput();
    ASSERT_TRUE(Game().Running()) << GameOutput();
    if (c.altEnter) X("xdotool key alt+Return");
    // The window settles: the same size twice, half a second apart.
    std::optional<Geometry> g;
    ASSERT_TRUE(WaitUntil(30,
                          [&] {
                              std::optional<Geometry> before = GameWindow();
                              std::this_thread::sleep_for(std::chrono::milliseconds(500));
                              g = GameWindow();
                              return before && g && before->Width == g->Width &&
                                     before->Height == g->Height && g->Width == c.width &&
                                     g->Height == c.height;
                          }))
        << "window " << (g ? std::to_string(g->Width) + "x" + std::to_string(g->Height) : "none")
        << " at " << (g ? std::to_string(g->X) + "," + std::to_string(g->Y) : "-");

    // Wholly on the screen, and centred on it (a window manager's title bar moves it down).
    EXPECT_GE(g->X, 0);
    EXPECT_GE(g->Y, 0);
    EXPECT_LE(g->X + g->Width, c.screenWidth);
    EXPECT_LE(g->Y + g->Height, c.screenHeight);
    const int centredX = (c.screenWidth - g->Width) / 2,
              centredY = (c.screenHeight - g->Height) / 2;
    EXPECT_NEAR(g->X, centredX, c.managed ? 8 : 1);
    EXPECT_NEAR(g->Y, centredY, c.managed ? 40 : 1);

    // The screen, sampled at the middle of each game pixel's place, is the game's screenshot;
    // the strips beside the picture are black.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    RgbImage screen = Capture();
    RgbImage frame = ReadPicture(Out("frame.png"));
    ASSERT_EQ(frame.Width, 800);
    double scale = std::min(g->Width / 800.0, g->Height / 600.0);
    double left = g->X + (g->Width - 800 * scale) / 2, top = g->Y + (g->Height - 600 * scale) / 2;
    int samples = 0, same = 0;
    for (int y = 1; y < 600; y += 6)
        for (int x = 1; x < 800; x += 6) {
            int sx = static_cast<int>(left + (x + 0.5) * scale);
            int sy = static_cast<int>(top + (y + 0.5) * scale);
            ++samples;
            same += Near(At(screen, sx, sy), At(frame, x, y), 40);
        }
    EXPECT_GE(same, samples * 95 / 100) << same << " of " << samples << " pixels match";
    for (auto [x, y] : {std::pair{g->X + 2, g->Y + 2}, {g->X + g->Width - 3, g->Y + g->Height - 3}})
        if (x < left - 1 || y < top - 1 || x > left + 800 * scale || y > top + 600 * scale) {
            EXPECT_TRUE(Near(At(screen, x, y), {0, 0, 0}, 0)) << "strip at " << x << "," << y;
        }

    Game().Signal(SIGTERM);
    EXPECT_TRUE(Game().Wait(60));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WholeFrame,
    ::testing::Values(
        WindowCase{"FullScreenWithoutWindowManager", 1280, 1024, false, {}, false, 1280, 1024},
        WindowCase{"FullScreenWithWindowManager", 1280, 1024, true, {}, false, 1280, 1024},
        WindowCase{"FullScreenWideScreen", 1920, 1080, false, {}, false, 1920, 1080},
        WindowCase{
            "WindowWithoutWindowManager", 1280, 1024, false, {"--windowed"}, false, 800, 600},
        WindowCase{"WindowWithWindowManager", 1280, 1024, true, {"--windowed"}, false, 800, 600},
        WindowCase{"ScaleTwoReducedToFit", 1280, 1024, false, {"--scale", "2"}, false, 800, 600},
        WindowCase{"ScaleTwoFits", 1920, 1200, false, {"--scale", "2"}, false, 1600, 1200},
        WindowCase{
            "AltEnterWithoutWindowManager", 1280, 1024, false, {"--windowed"}, true, 1280, 1024},
        WindowCase{
            "AltEnterWithWindowManager", 1280, 1024, true, {"--windowed"}, true, 1280, 1024}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// ---- The pointer at the window's edges ----

struct EdgeCase {
    const char* name;
    bool managed;
    double x, y; // the pointer, as a share of the screen
    int dx, dy;  // the sign of the view's movement; the first view lies at the map's left and
                 // bottom borders, so only right and up can move
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class PointerAtTheEdge : public DesktopTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PointerAtTheEdge, ScrollsTheViewThatWay) {
    const EdgeCase& c = GetParam();
    StartX(1280, 1024, c.managed);
    X("xdotool mousemove " + std::to_string(static_cast<int>(c.x * 1279)) + " " +
      std::to_string(static_cast<int>(c.y * 1023)));
    StartGame({"--battle", "1:1", "--seed", "1", "--virtual-clock", "--frames", "40",
               "--screenshot", "20:" + Out("a.png").string(), "--screenshot",
               "30:" + Out("b.png").string()});
    auto status = Game().Wait(60);
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << GameOutput();
    auto shift = ViewShift(ReadPicture(Out("a.png")), ReadPicture(Out("b.png")));
    ASSERT_TRUE(shift) << "the two views are not one view moved along an axis";
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    EXPECT_EQ(sign(shift->first), c.dx) << shift->first;
    EXPECT_EQ(sign(shift->second), c.dy) << shift->second;
}

INSTANTIATE_TEST_SUITE_P(Edges, PointerAtTheEdge,
                         ::testing::Values(EdgeCase{"Right", false, 1.0, 0.5, 1, 0},
                                           EdgeCase{"Top", false, 0.5, 0.0, 0, -1},
                                           EdgeCase{"Left", false, 0.0, 0.5, 0, 0},
                                           EdgeCase{"Middle", false, 0.5, 0.5, 0, 0},
                                           EdgeCase{"RightManaged", true, 1.0, 0.5, 1, 0},
                                           EdgeCase{"TopManaged", true, 0.5, 0.0, 0, -1}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return info.param.name;
                         });

// ---- The desktop's pointer is the game's cursor picture ----

// The pointer picture the X server shows now: 32-bit pixels, alpha in the top byte.
struct PointerPicture {
    int Width = 0, Height = 0, HotX = 0, HotY = 0;
    std::vector<uint32_t> Argb;
};
std::optional<PointerPicture> DesktopPointer(const std::string& display) {
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return std::nullopt;
    std::optional<PointerPicture> result;
    if (XFixesCursorImage* image = XFixesGetCursorImage(x)) {
        PointerPicture p;
        p.Width = image->width;
        p.Height = image->height;
        p.HotX = image->xhot;
        p.HotY = image->yhot;
        for (int i = 0; i < p.Width * p.Height; ++i)
            p.Argb.push_back(static_cast<uint32_t>(image->pixels[i]));
        result = p;
        XFree(image);
    }
    XCloseDisplay(x);
    return result;
}

// A frame of one of the game's cursor pictures, as the installation has it.
struct GamePicture {
    int Width = 0, Height = 0;
    std::vector<uint16_t> Pixels; // 5-6-5, black transparent
};
GamePicture CursorFromInstallation(const char* name, int frame = 0, int frameWidth = 0) {
    PackFiles files;
    files.SetAppPath(ZELK_GAME_DIR);
    Surface s;
    Rect rect;
    std::optional<std::string> error =
        LoadSurface(s, files.Extract(kInterfacePack, name), rect, 0, false);
    EXPECT_FALSE(error) << *error;
    GamePicture p;
    const int left = frameWidth ? frame * frameWidth : 0;
    p.Width = frameWidth ? frameWidth : s.Width();
    p.Height = s.Height();
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x)
            p.Pixels.push_back(s.At(left + x, y));
    return p;
}

// Whether the desktop's pointer is the picture shown `scale` times with sharp pixels.
bool ShowsPicture(const PointerPicture& pointer, const GamePicture& picture, int scale) {
    if (pointer.Width != picture.Width * scale || pointer.Height != picture.Height * scale)
        return false;
    auto widen = [](int v, int max) { return (v * 255 + max / 2) / max; };
    for (int y = 0; y < pointer.Height; ++y)
        for (int x = 0; x < pointer.Width; ++x) {
            const uint16_t p = picture.Pixels[(y / scale) * picture.Width + x / scale];
            const uint32_t shown = pointer.Argb[y * pointer.Width + x];
            if (p == 0) {
                if (shown >> 24 != 0) return false;
                continue;
            }
            const Colour want{widen(p >> 11, 31), widen(p >> 5 & 63, 63), widen(p & 31, 31)};
            const Colour got{static_cast<int>(shown >> 16 & 255),
                             static_cast<int>(shown >> 8 & 255), static_cast<int>(shown & 255)};
            if (shown >> 24 != 255 || !Near(want, got, 4)) return false;
        }
    return true;
}

using DesktopPointerTest = DesktopTest;

TEST_F(DesktopPointerTest, IsTheGamesCursorOfEachKindAtThePicturesScaleAndNotDrawnInTheFrame) {
    // A window twice 800 x 600: the pointer is twice the pictures' size.
    StartX(1920, 1200, false);
    X("xdotool mousemove 960 600");
    StartGame({"--scale", "2", "--battle", "1:1", "--seed", "1"});
    std::optional<Geometry> g;
    ASSERT_TRUE(WaitUntil(60, [&] {
        g = GameWindow();
        return g && g->Width == 1600;
    })) << GameOutput();
    const GamePicture normal = CursorFromInstallation("cursor1.bmp");
    std::optional<PointerPicture> shown;
    auto showsNormal = [&](int hotY) {
        return WaitUntil(20, [&] {
            shown = DesktopPointer(display_);
            return shown && ShowsPicture(*shown, normal, 2) &&
                   shown->HotX / 2 == normal.Width / 2 - 8 && shown->HotY / 2 == hotY;
        });
    };
    // Over the battle: the plain pointer, its tip (the picture's pixel 12, 10) on the pointer.
    ASSERT_TRUE(showsNormal(10)) << (shown ? std::to_string(shown->Width) + "x" +
                                                 std::to_string(shown->Height) + " hot " +
                                                 std::to_string(shown->HotX) + "," +
                                                 std::to_string(shown->HotY)
                                           : "no pointer");

    // The frame does not draw it: the screen under the pointer shows no part of the picture.
    RgbImage screen = Capture("pointer.png");
    int drawn = 0, opaque = 0;
    for (int y = 0; y < shown->Height; ++y)
        for (int x = 0; x < shown->Width; ++x) {
            if (shown->Argb[y * shown->Width + x] >> 24 == 0) continue;
            ++opaque;
            const uint32_t p = shown->Argb[y * shown->Width + x];
            drawn += Near(At(screen, 960 - shown->HotX + x, 600 - shown->HotY + y),
                          {static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
                           static_cast<int>(p & 255)},
                          8);
        }
    EXPECT_LT(drawn, opaque / 4) << drawn << " of " << opaque << " pointer pixels on the screen";

    // At the right edge the view scrolls and the pointer is the scrolling cursor: one of the
    // eight frames of its strip.
    X("xdotool mousemove " + std::to_string(g->X + g->Width - 1) + " 600");
    std::vector<GamePicture> right;
    right.reserve(8);
    for (int frame = 0; frame < 8; ++frame)
        right.push_back(CursorFromInstallation("cursor6.bmp", frame, 45));
    EXPECT_TRUE(WaitUntil(20, [&] {
        shown = DesktopPointer(display_);
        for (const GamePicture& p : right)
            if (shown && ShowsPicture(*shown, p, 2)) return true;
        return false;
    })) << "the pointer is not the scrolling cursor";
    // Back in the middle, the plain pointer again.
    X("xdotool mousemove 960 600");
    EXPECT_TRUE(showsNormal(10));
    // The menu draws the plain picture ten pixels lower: its top row on the pointer.
    X("xdotool key Escape");
    EXPECT_TRUE(showsNormal(0)) << "hot spot " << (shown ? std::to_string(shown->HotY) : "-");
    Game().Signal(SIGTERM);
    EXPECT_TRUE(Game().Wait(60));
}

// ---- A window that resizes and maximises ----

struct ResizeCase {
    const char* name;
    bool managed;      // openbox runs: the title bar is double-clicked to maximise
    int width, height; // without a window manager, the size xdotool gives the window
    bool whole;        // window_scaling = whole
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.name;
}

class Resized : public DesktopTest, public ::testing::WithParamInterface<ResizeCase> {
  protected:
    // The newest of the game's F12 screenshots once there is one more than `before` (a
    // screenshot being written has another name until it is whole).
    std::optional<fs::path> NewScreenshot(size_t before) {
        std::optional<fs::path> newest;
        WaitUntil(20, [&] {
            std::vector<fs::path> shots;
            if (fs::exists(Install() / "Screenshots"))
                for (const auto& e : fs::directory_iterator(Install() / "Screenshots"))
                    if (e.path().extension() == ".png") shots.push_back(e.path());
            if (shots.size() <= before) return false;
            std::sort(shots.begin(), shots.end());
            newest = shots.back();
            return true;
        });
        return newest;
    }
    size_t Screenshots() const {
        size_t shots = 0;
        if (fs::exists(Install() / "Screenshots"))
            for (const auto& e : fs::directory_iterator(Install() / "Screenshots"))
                shots += e.path().extension() == ".png";
        return shots;
    }
};

TEST_P(Resized, TheWindowLetterboxesThePictureAndAClickLandsOnTheGamePixelUnderIt) {
    const ResizeCase& c = GetParam();
    if (c.whole) std::ofstream(Install() / "preferences.ini") << "window_scaling = whole\n";
    StartX(1280, 1024, c.managed);
    X("xdotool mousemove 640 512");
    // The battle runs once its thirtieth frame has been taken.
    StartGame({"--windowed", "--battle", "1:1", "--seed", "1", "--screenshot",
               "30:" + Out("up.png").string()});
    std::optional<Geometry> g;
    ASSERT_TRUE(WaitUntil(90, [&] {
        g = GameWindow();
        return (fs::exists(Out("up.png")) && g && g->Width == 800) || !Game().Running();
    })) << GameOutput();
    ASSERT_TRUE(Game().Running()) << GameOutput();
    if (c.managed) {
        // A double click on the title bar, just above the window's picture.
        X("xdotool mousemove " + std::to_string(g->X + 400) + " " + std::to_string(g->Y - 8) +
          " click --repeat 2 --delay 80 1");
    } else {
        X("xdotool search --onlyvisible --name '^zelk$' windowsize " + std::to_string(c.width) +
          " " + std::to_string(c.height));
    }
    // The window settles at its new size.
    ASSERT_TRUE(WaitUntil(30,
                          [&] {
                              std::optional<Geometry> before = GameWindow();
                              std::this_thread::sleep_for(std::chrono::milliseconds(500));
                              g = GameWindow();
                              return before && g && g->Width == before->Width &&
                                     g->Height == before->Height && g->Width > 800 &&
                                     g->Height > 600;
                          }))
        << "window " << (g ? std::to_string(g->Width) + "x" + std::to_string(g->Height) : "none");
    if (!c.managed) {
        EXPECT_EQ(g->Width, c.width);
        EXPECT_EQ(g->Height, c.height);
    }
    // Where the picture should lie in the window.
    double scale = std::min(g->Width / 800.0, g->Height / 600.0);
    if (c.whole) scale = std::floor(scale);
    const int areaW = static_cast<int>(800 * scale), areaH = static_cast<int>(600 * scale);
    const int left = g->X + (g->Width - areaW) / 2, top = g->Y + (g->Height - areaH) / 2;

    // The pointer mid-picture, where it scrolls nothing; the frame now and the screen.
    X("xdotool mousemove " + std::to_string(left + areaW / 2) + " " +
      std::to_string(top + areaH / 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    size_t shots = Screenshots();
    X("xdotool key F12");
    std::optional<fs::path> first = NewScreenshot(shots);
    ASSERT_TRUE(first) << "no screenshot";
    RgbImage screen = Capture("resized.png");
    RgbImage frame = ReadPicture(*first);
    ASSERT_EQ(frame.Width, 800);
    int samples = 0, same = 0;
    for (int y = 1; y < 600; y += 6)
        for (int x = 1; x < 800; x += 6) {
            ++samples;
            same += Near(At(screen, static_cast<int>(left + (x + 0.5) * scale),
                            static_cast<int>(top + (y + 0.5) * scale)),
                         At(frame, x, y), 40);
        }
    EXPECT_GE(same, samples * 90 / 100) << same << " of " << samples << " pixels match";
    // The bars beside the picture are black, up to the window's edges.
    std::vector<std::pair<int, int>> bars;
    if (left > g->X) bars.insert(bars.end(), {{g->X, g->Y + g->Height / 2}, {left - 1, top + 10}});
    if (left + areaW < g->X + g->Width)
        bars.insert(bars.end(), {{left + areaW, top + 10}, {g->X + g->Width - 1, g->Y + 5}});
    if (top > g->Y) bars.insert(bars.end(), {{g->X + g->Width / 2, g->Y}, {left + 10, top - 1}});
    if (top + areaH < g->Y + g->Height)
        bars.insert(bars.end(), {{left + 10, top + areaH}, {g->X + 5, g->Y + g->Height - 1}});
    EXPECT_FALSE(bars.empty()) << "no bars at " << g->Width << "x" << g->Height;
    for (auto [x, y] : bars)
        EXPECT_TRUE(Near(At(screen, x, y), {0, 0, 0}, 0)) << "bar at " << x << "," << y;
    // The picture reaches its edges: its corner pixels are the frame's.
    EXPECT_TRUE(Near(At(screen, left, top), At(frame, 0, 0), 40));
    EXPECT_TRUE(Near(At(screen, left + areaW - 1, top + areaH - 1), At(frame, 799, 599), 40));

    // A press on the minimap at the screen point over game pixel (60, 60) moves the view as a
    // press on that pixel does in a run played by a script.
    const int gx = 60, gy = 60;
    X("xdotool mousemove " + std::to_string(static_cast<int>(left + (gx + 0.5) * scale)) + " " +
      std::to_string(static_cast<int>(top + (gy + 0.5) * scale)) +
      " mousedown 1 sleep 0.3 mouseup 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    shots = Screenshots();
    X("xdotool key F12");
    std::optional<fs::path> pressed = NewScreenshot(shots);
    ASSERT_TRUE(pressed) << "no screenshot";
    {
        std::ofstream script(dir_ / "press.txt");
        script << "5 mouse " << gx << " " << gy << "\n6 button left down\n10 button left up\n";
    }
    Child reference({(Install() / "zelk").string(), "--headless", "--virtual-clock", "--battle",
                     "1:1", "--seed", "1", "--input", (dir_ / "press.txt").string(), "--frames",
                     "20", "--screenshot", "20:" + Out("reference.png").string()},
                    Environment(), dir_ / "reference.log");
    ASSERT_TRUE(reference.Wait(60)) << Log("reference.log");
    RgbImage expected = ReadPicture(Out("reference.png")), after = ReadPicture(*pressed);
    ASSERT_EQ(expected.Width, 800) << Log("reference.log");
    ASSERT_EQ(after.Width, 800);
    auto shift = ViewShift(expected, after);
    ASSERT_TRUE(shift) << "the views differ";
    EXPECT_EQ(*shift, (std::pair{0, 0})) << "the press landed " << shift->first / 15 << ", "
                                         << shift->second / 15 << " game pixels away";
    Game().Signal(SIGTERM);
    EXPECT_TRUE(Game().Wait(60));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Resized,
    ::testing::Values(ResizeCase{"MaximisedSmooth", true, 0, 0, false},
                      ResizeCase{"MaximisedWholeMultiples", true, 0, 0, true},
                      ResizeCase{"ResizedSmooth", false, 1000, 700, false},
                      ResizeCase{"ResizedWholeMultiples", false, 1000, 800, true}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return info.param.name; });

// ---- No click is lost ----

// The menu's options page clicked with presses as short as a tap: every toggle turns, OK
// stores them and Options opens the page again, whatever the length of the press. The game
// looks at the mouse once per frame (60 ms); a shorter click still counts once.
class ShortClicks : public DesktopTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        std::ofstream(Install() / "cinematics.ini")
            << "\"//ZELK Cinematics (1 on, 0 off)\"\r\n0\r\n";
    }
    // A click of `millis` at the game pixel (x, y) of a window at `at`, the pointer moving
    // on to an empty corner of the screen right after it: the click counts where it was made.
    void Click(const Geometry& at, int x, int y, int millis) {
        X("xdotool mousemove " + std::to_string(at.X + x) + " " + std::to_string(at.Y + y) +
          " sleep 0.15 mousedown 1 sleep " + std::to_string(millis / 1000.0) +
          " mouseup 1 mousemove " + std::to_string(at.X + 20) + " " + std::to_string(at.Y + 580));
        // The frame that sees the press and the one that sees the release.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    std::string Ini() const {
        std::ifstream in(Install() / "zelk.ini");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_P(ShortClicks, EveryClickCountsHoweverShort) {
    StartX(1280, 1024, GetParam());
    // The menu is up once its first frame (the second of the game) has been shown.
    StartGame({"--windowed", "--screenshot", "3:" + Out("menu.png").string()});
    std::optional<Geometry> g;
    ASSERT_TRUE(WaitUntil(60, [&] {
        return (fs::exists(Out("menu.png")) && (g = GameWindow())) || !Game().Running();
    }));
    ASSERT_TRUE(Game().Running()) << GameOutput();
    // The five options as stored: each round of clicks turns every one.
    const std::string header = "\"//ZELK Startup Information\"\r\n";
    auto bits = [&](const std::string& ini) {
        std::string b;
        for (size_t k = 0; k < 5; ++k) {
            size_t at = header.size() + k * 3;
            b += at < ini.size() && ini.compare(0, header.size(), header) == 0 ? ini[at] : '?';
        }
        return b;
    };
    std::string options = bits(Ini());
    ASSERT_EQ(options.find('?'), std::string::npos) << Ini();
    // The middles of the five toggles' pictures, of OK's and of the main page's Options.
    const std::pair<int, int> toggles[] = {
        {198, 219}, {215, 267}, {215, 305}, {215, 341}, {215, 376}};
    int clicks = 0, counted = 0;
    for (int millis : {1, 5, 20, 100}) {
        SCOPED_TRACE(std::to_string(millis) + " ms");
        Click(*g, 285, 365, millis); // Options
        for (auto [x, y] : toggles)
            Click(*g, x, y, millis);
        Click(*g, 347, 439, millis); // OK stores the toggles and goes back to the main page
        clicks += 7;
        std::string turned = options;
        for (char& c : turned)
            c = c == '1' ? '0' : '1';
        bool stored = WaitUntil(10, [&] { return bits(Ini()) == turned; });
        // All seven counted when every option turned and was stored; else those that turned.
        std::string now = bits(Ini());
        int same = 0;
        for (size_t k = 0; k < 5; ++k)
            same += now[k] == turned[k] && now[k] != options[k];
        counted += stored ? 7 : same;
        EXPECT_TRUE(stored) << "stored " << now << ", expected " << turned;
        options = now;
    }
    std::printf("%d of %d short clicks counted\n", counted, clicks);
    EXPECT_EQ(counted, clicks);
    Game().Signal(SIGTERM);
    EXPECT_TRUE(Game().Wait(60));
}

INSTANTIATE_TEST_SUITE_P(Desktops, ShortClicks, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithWindowManager" : "WithoutWindowManager";
                         });

// ---- No display ----

using NoDisplay = DesktopTest;

TEST_F(NoDisplay, IsAClearFailureAndLeavesNothing) {
    for (std::string display : {"DISPLAY", "DISPLAY=:65000"}) {
        StartGame({"--battle", "1:1"}, {display, "XDG_RUNTIME_DIR"});
        auto status = Game().Wait(60);
        ASSERT_TRUE(status) << display << ": still running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << display;
        std::string out = GameOutput();
        EXPECT_NE(out.find("No display can be opened"), std::string::npos) << out;
        EXPECT_NE(out.find("--headless runs without a display"), std::string::npos) << out;
        EXPECT_EQ(LeftBehind(), std::vector<std::string>{}) << display;
    }
}

// ---- Errors at startup reach a player who started the game from a desktop ----

struct StartupErrorCase {
    const char* name;
    const char* brokenFile; // removed from the installation, or shortened when `shortened`
    bool shortened;
    const char* says; // what the message must contain
};

void PrintTo(const StartupErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupError : public DesktopTest, public ::testing::WithParamInterface<StartupErrorCase> {};

TEST_P(StartupError, ShowsAWrappedMessageBoxAndLeavesNothing) {
    const StartupErrorCase& c = GetParam();
    fs::remove(Install() / c.brokenFile);
    if (c.shortened)
        std::ofstream(Install() / c.brokenFile) << "\"//ZELK Startup Information\"\r\n1\r\n";
    StartX(1280, 1024, false);
    X("xdotool mousemove 640 512");
    StartGame({"--battle", "1:1"});
    // The message box: a window of its own, narrower than the screen. It comes after the
    // message on standard error, by when the game's own window has gone.
    std::optional<TopWindow> box;
    ASSERT_TRUE(WaitUntil(60, [&] {
        if (GameOutput().find(c.says) == std::string::npos) return false;
        for (const TopWindow& w : TopWindows())
            if (w.Name.starts_with("zelk")) box = w;
        return box.has_value();
    })) << GameOutput();
    EXPECT_GT(box->Width, 100) << box->Name;
    EXPECT_LE(box->Width, 800) << box->Name;
    // Dismissed with Enter, the program ends with status 1 and leaves nothing.
    X("xdotool windowfocus " + box->Id + " key Return");
    auto status = Game().Wait(60);
    ASSERT_TRUE(status) << "the message box did not close";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << GameOutput();
    EXPECT_EQ(LeftBehind(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartupError,
    ::testing::Values(StartupErrorCase{"MissingSettings", "zelk.ini", false, "zelk.ini"},
                      StartupErrorCase{"ShortSettings", "zelk.ini", true, "zelk.ini"},
                      StartupErrorCase{"MissingPack", "maps.pck", false, "maps.pck"}),
    [](const ::testing::TestParamInfo<StartupErrorCase>& info) { return info.param.name; });

// ---- Every way of ending leaves nothing behind ----

class Ending : public DesktopTest {
  protected:
    // Starts the battle in a window on a managed screen and waits until it runs.
    void StartBattle() {
        StartX(1280, 1024, true);
        X("xdotool mousemove 640 512");
        StartGame({"--windowed", "--battle", "1:1", "--screenshot", "5:" + Out("up.png").string()});
        ASSERT_TRUE(WaitUntil(90, [&] { return fs::exists(Out("up.png")) || !Game().Running(); }))
            << GameOutput();
        ASSERT_TRUE(Game().Running()) << GameOutput();
    }
    void ExpectEndedWith(int exitStatus) {
        auto status = Game().Wait(60);
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == exitStatus)
            << "wait status " << *status << "\n"
            << GameOutput();
        EXPECT_EQ(LeftBehind(), std::vector<std::string>{});
    }
    void ExpectKilledBy(int sig) {
        auto status = Game().Wait(60);
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == sig)
            << "wait status " << *status << "\n"
            << GameOutput();
        EXPECT_EQ(LeftBehind(), std::vector<std::string>{});
    }
};

TEST_F(Ending, AfterTheLastFrame) {
    StartX(1280, 1024, false);
    StartGame({"--windowed", "--battle", "1:1", "--frames", "20"});
    ExpectEndedWith(0);
}

TEST_F(Ending, WhenThePlayerClosesTheWindow) {
    StartBattle();
    // On a busy machine the window manager may not have given the new window the keyboard
    // yet, and then takes no Alt+F4: the player presses it again (a game that ignores the
    // close request still runs after every press).
    std::string said;
    for (int press = 0; press < 6 && Game().Running(); ++press) {
        said += X("xdotool search --onlyvisible --name '^zelk$' windowfocus --sync key alt+F4");
        WaitUntil(10, [&] { return !Game().Running(); });
    }
    SCOPED_TRACE("xdotool: " + said);
    ExpectEndedWith(0);
}

TEST_F(Ending, OnAFatalError) {
    fs::remove(Install() / "maps.pck");
    StartGame({"--headless", "--battle", "1:1", "--frames", "20"});
    ExpectEndedWith(1);
    EXPECT_NE(GameOutput().find("maps.pck"), std::string::npos) << GameOutput();
}

TEST_F(Ending, OnSigterm) {
    StartBattle();
    Game().Signal(SIGTERM);
    ExpectKilledBy(SIGTERM);
}

TEST_F(Ending, OnSigint) {
    StartBattle();
    Game().Signal(SIGINT);
    ExpectKilledBy(SIGINT);
}

TEST_F(Ending, OnSigtermWhileHeadless) {
    StartGame({"--headless", "--battle", "1:1", "--screenshot", "5:" + Out("up.png").string()});
    ASSERT_TRUE(WaitUntil(90, [&] { return fs::exists(Out("up.png")) || !Game().Running(); }));
    Game().Signal(SIGTERM);
    ExpectKilledBy(SIGTERM);
}

TEST_F(Ending, WhenAScreenshotCannotBeWritten) {
    fs::path file = Out("no-such-folder") / "shot.png";
    StartGame({"--headless", "--virtual-clock", "--battle", "1:1", "--frames", "20", "--screenshot",
               "5:" + file.string()});
    ExpectEndedWith(1);
    EXPECT_NE(GameOutput().find(file.string()), std::string::npos) << GameOutput();
}

} // namespace

// The game on a real X server, as a player meets it: where its window goes and what it shows,
// the pointer at the window's edges, a missing display, startup errors, and every way the
// program can end, after which nothing of it may be left behind.
#include "x_desktop.h"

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
    std::string error;
    EXPECT_TRUE(ReadImageFile(file, image, error)) << error;
    return image;
}

// ---- No display ----

using NoDisplay = DesktopTest;

TEST_F(NoDisplay, IsAClearFailureAndLeavesNothing) {
    for (std::string display : {"DISPLAY", "DISPLAY=:65000"}) {
        StartGame({"--battle", "1:1"}, {display, "XDG_RUNTIME_DIR"});
        auto status = Game().Wait(20);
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
    ASSERT_TRUE(WaitUntil(20, [&] {
        if (GameOutput().find(c.says) == std::string::npos) return false;
        for (const TopWindow& w : TopWindows())
            if (w.Name.starts_with("zelk")) box = w;
        return box.has_value();
    })) << GameOutput();
    EXPECT_GT(box->Width, 100) << box->Name;
    EXPECT_LE(box->Width, 800) << box->Name;
    // Dismissed with Enter, the program ends with status 1 and leaves nothing.
    X("xdotool windowfocus " + box->Id + " key Return");
    auto status = Game().Wait(10);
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
        ASSERT_TRUE(WaitUntil(30, [&] { return fs::exists(Out("up.png")) || !Game().Running(); }))
            << GameOutput();
        ASSERT_TRUE(Game().Running()) << GameOutput();
    }
    void ExpectEndedWith(int exitStatus) {
        auto status = Game().Wait(15);
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == exitStatus)
            << "wait status " << *status << "\n"
            << GameOutput();
        EXPECT_EQ(LeftBehind(), std::vector<std::string>{});
    }
    void ExpectKilledBy(int sig) {
        auto status = Game().Wait(15);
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
    X("xdotool search --onlyvisible --name '^zelk$' windowfocus --sync key alt+F4");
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
    ASSERT_TRUE(WaitUntil(30, [&] { return fs::exists(Out("up.png")) || !Game().Running(); }));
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

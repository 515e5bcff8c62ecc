// The real program, run without a person: headless, on the virtual clock, with scripted input
// and screenshots, from the packs of the installation directory.
#include "core/surface.h"
#include "pack/power_packer.h"
#include "platform/paths.h"
#include "run_game.h"

#include <gtest/gtest.h>
#include <map>

using namespace zelk;
using namespace zelk::test_support;
namespace fs = std::filesystem;

namespace {

// A picture as the game shows it: each pixel through the 5-6-5 display format.
struct Shown {
    int width = 0, height = 0;
    std::vector<uint16_t> pixels;
    uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Shown AsShown(const RgbImage& image) {
    Shown s{image.Width, image.Height, {}};
    s.pixels.resize(static_cast<size_t>(image.Width) * image.Height);
    for (size_t i = 0; i < s.pixels.size(); ++i)
        s.pixels[i] = NearestPixel(
            Rgb(image.Pixels[i * 3], image.Pixels[i * 3 + 1], image.Pixels[i * 3 + 2]));
    return s;
}

// A picture of the game's packs.
Shown FromPack(std::string_view pack, std::string_view entry) {
    PowerPacker packer;
    fs::path file = packer.LoadFromPack(ResolvePath(ZELK_GAME_DIR, pack), entry);
    RgbImage image;
    std::optional<std::string> error = ReadImageFile(file, image);
    EXPECT_FALSE(error) << entry << ": " << *error;
    return AsShown(image);
}

class GameRun : public GameRunTest {
  protected:
    // Runs the first battle (or, with `start` empty, the game from its start) for `frames`
    // frames with the script, taking the screenshots.
    RunResult Play(uint32_t frames, const std::string& script, const std::vector<uint32_t>& shots,
                   const std::string& start = "--battle 1:1", const std::string& env = "") {
        std::string args = "--headless --virtual-clock --seed 1 " + start + " --frames " +
                           std::to_string(frames) + " --input " + Write("input.txt", script);
        for (uint32_t n : shots)
            args += " --screenshot " + std::to_string(n) + ":" + Path(std::to_string(n) + ".png");
        RunResult r = RunGame(args, env);
        EXPECT_EQ(r.status, 0) << r.output;
        return r;
    }
    Shown Shot(uint32_t frame) { return AsShown(Picture(std::to_string(frame) + ".png")); }

    // The view's top-left corner that shows the map as the screenshot does (a block of 64 x 64
    // screen pixels decides: the first of a few that shows the bare map, as the world's
    // pictures may cover any one of them); (-1, -1) when none does.
    static std::pair<int, int> FindView(const Shown& shot, const Shown& map) {
        for (auto [bx, by] : {std::pair{200, 200}, {40, 440}, {520, 440}, {680, 240}})
            for (int top = 0; top + 600 <= map.height; ++top)
                for (int left = 0; left + 800 <= map.width; ++left) {
                    bool same = true;
                    for (int y = by; y < by + 64 && same; y += 3)
                        for (int x = bx; x < bx + 64 && same; x += 3)
                            same = shot.At(x, y) == map.At(left + x, top + y);
                    if (same) return {left, top};
                }
        return {-1, -1};
    }
    // Whether the screen shows rows top..bottom of a picture drawn at (x, y), every third
    // pixel of them.
    static bool ShowsPicture(const Shown& shot, const Shown& picture, int x, int y, int top,
                             int bottom) {
        for (int row = top; row < bottom; row += 3)
            for (int col = 0; col < picture.width && x + col < shot.width; col += 3)
                if (shot.At(x + col, y + row) != picture.At(col, row)) return false;
        return true;
    }
    // Whether a block of the screen has pixels that are neither the map's nor black, such as
    // the white of text.
    static int WhitePixels(const Shown& shot, int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += shot.At(x, y) == 0xFFFF;
        return n;
    }
};

TEST_F(GameRun, TheLoadingScreenEndsWithTheFullBar) {
    Play(1, "", {1});
    Shown shot = Shot(1);
    Shown screen = FromPack("\\interface.pck", "levelload.bmp");
    Shown bar = FromPack("\\interface.pck", "levelloadbar.bmp");
    ASSERT_EQ(screen.width, 800);
    ASSERT_GE(bar.width, 552);
    int wrong = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            uint16_t expected = 0;
            if (y >= 100 && y < 100 + screen.height) expected = screen.At(x, y - 100);
            if (x >= 130 && x < 130 + 552 && y >= 422 && y < 422 + bar.height)
                expected = bar.At(x - 130, y - 422);
            wrong += shot.At(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(GameRun, TheMouseAtAnEdgeScrollsTheViewUntilShortOfTheBorder) {
    // First to the right for 30 frames, then held at the left edge. A screenshot shows the
    // view before its frame scrolls, and the pointer is read at the end of a frame.
    Play(100, "1 mouse 799 300\n31 mouse 0 300\n", {2, 3, 32, 33, 34, 100});
    Shown map;
    {
        // The level's map: the picture of the maps pack that the first view is found in.
        PowerPacker packer;
        packer.GetPackFileList(ResolvePath(ZELK_GAME_DIR, "\\maps.pck"));
        Shown first = Shot(2);
        for (int16_t i = 1; i <= packer.NOFInPack() && map.width == 0; ++i) {
            std::string name = packer.PackageList(i).Filename;
            if (!name.ends_with(".jpg")) continue;
            Shown candidate = FromPack("\\maps.pck", name);
            if (FindView(first, candidate).first >= 0) map = candidate;
        }
    }
    ASSERT_EQ(map.width, 1500);
    auto [start, top] = FindView(Shot(2), map);
    ASSERT_GE(start, 0);
    EXPECT_EQ(FindView(Shot(3), map), (std::pair{start + 16, top}));
    auto [left, top2] = FindView(Shot(32), map);
    EXPECT_EQ(top2, top);
    ASSERT_GT(left, 32);
    EXPECT_EQ(FindView(Shot(33), map), (std::pair{left - 16, top}));
    EXPECT_EQ(FindView(Shot(34), map), (std::pair{left - 32, top}));
    int last = left;
    while (last > 16)
        last -= 16;
    EXPECT_GT(last, 0); // short of the border
    EXPECT_EQ(FindView(Shot(100), map), (std::pair{last, top}));
}

// Every third pixel of a block of the screen, and of the map under it with the view at
// (left, top).
std::vector<uint16_t> Block(const Shown& shot, int l, int t, int r, int b) {
    std::vector<uint16_t> v;
    for (int y = t; y < b; y += 3)
        for (int x = l; x < r; x += 3)
            v.push_back(shot.At(x, y));
    return v;
}
std::vector<uint16_t> MapBlock(const Shown& map, int left, int top, int l, int t, int r, int b) {
    std::vector<uint16_t> v;
    for (int y = t; y < b; y += 3)
        for (int x = l; x < r; x += 3)
            v.push_back(map.At(left + x, top + y));
    return v;
}

// The first level, its view at (0, 900): the player's Fire at (415, 981) is selected, a second
// Fire summoned beside the Earth, the first moved; the minimap takes the view north, where a
// right-click sets the Fire on the computer's Fire; M and a click build a manastone, which is
// complete 400 frames later.
TEST_F(GameRun, SelectSummonMoveAttackAndBuildAManastone) {
    Play(560,
         "5 mouse 450 130\n6 button left down\n7 button left up\n"
         "12 mouse 370 555\n13 button left down\n14 button left up\n"
         "18 mouse 660 330\n19 button left down\n20 button left up\n"
         "25 mouse 450 130\n26 button left down\n27 button left up\n"
         "30 mouse 520 300\n31 button right down\n32 button right up\n"
         "60 mouse 49 26\n61 button left down\n62 button left up\n"
         "70 mouse 350 260\n71 button right down\n72 button right up\n"
         "130 key M down\n131 key M up\n"
         "135 mouse 200 370\n136 button left down\n137 button left up\n",
         {8, 16, 28, 45, 64, 76, 100, 110, 120, 130, 150, 560});
    const Shown map = FromPack("\\maps.pck", "map_edgeofthestorm.jpg");
    ASSERT_EQ(map.width, 1500);
    std::map<uint32_t, Shown> shots;
    auto shot = [&](uint32_t frame) -> const Shown& {
        if (!shots.count(frame)) shots[frame] = Shot(frame);
        return shots[frame];
    };
    auto bare = [&](uint32_t frame, int left, int top, int l, int t, int r, int b) {
        return Block(shot(frame), l, t, r, b) == MapBlock(map, left, top, l, t, r, b);
    };
    // The Fire where it stands, the summon place empty until the summon, then the Fire gone
    // from its old place and standing at the new one.
    EXPECT_FALSE(bare(8, 0, 900, 430, 120, 470, 170));
    EXPECT_TRUE(bare(16, 0, 900, 640, 300, 680, 360));
    EXPECT_FALSE(bare(28, 0, 900, 640, 300, 680, 360));
    EXPECT_TRUE(bare(45, 0, 900, 430, 120, 470, 170));
    EXPECT_FALSE(bare(45, 0, 900, 500, 270, 540, 330));
    // The minimap click: the view's left = (49 - 29) x 15, top = (26 - 23) x 15.
    EXPECT_EQ(FindView(shot(64), map), (std::pair{300, 45}));
    // The computer's Fire at (615, 254) is shot at: its picture changes as the shots land.
    const std::vector<uint16_t> before = Block(shot(76), 300, 190, 420, 320);
    int changed = 0;
    for (uint32_t frame : {100u, 110u, 120u, 130u})
        changed += Block(shot(frame), 300, 190, 420, 320) != before;
    EXPECT_GT(changed, 0);
    // The stone under construction, then complete: two different pictures.
    EXPECT_FALSE(bare(150, 300, 45, 170, 330, 230, 410));
    EXPECT_FALSE(bare(560, 300, 45, 170, 330, 230, 410));
    EXPECT_NE(Block(shot(150), 170, 330, 230, 410), Block(shot(560), 170, 330, 230, 410));
}

TEST_F(GameRun, EscOpensTheMenuOverThePausedBattleAndResumesIt) {
    // "Press Esc to Resume Game" begins left of the message box's heading at (400, 15).
    Play(6, "3 key Escape down\n3 key Escape up\n5 key Escape down\n", {2, 3, 4, 5});
    EXPECT_EQ(WhitePixels(Shot(2), 280, 8, 395, 34), 0);
    EXPECT_GT(WhitePixels(Shot(3), 280, 8, 395, 34), 40);
    EXPECT_GT(WhitePixels(Shot(4), 280, 8, 395, 34), 40);
    EXPECT_EQ(WhitePixels(Shot(5), 280, 8, 395, 34), 0); // the battle again
}

TEST_F(GameRun, TheGameStartsAtTheMenuAndNewGameLeadsThroughTheScreensIntoTheBattle) {
    // The start-up loading, the introduction, the menu; New Game clicked in frame 6 loads the
    // first level, whose briefing shows from frame 7 until Esc in frame 60. On the
    // element-selection screen the Take buttons take the two Fire, Water and Earth of the
    // level's stocks, and OK in frame 76 starts the battle with the first message block; its
    // checkmark in frame 81 shows the second.
    std::string script = "5 mouse 300 240\n6 button left down\n7 button left up\n"
                         "60 key Escape down\n60 key Escape up\n";
    uint32_t at = 62;
    for (int x : {383, 450, 517})
        for (int take = 0; take < 2; ++take, at += 2)
            script += std::to_string(at) + " mouse " + std::to_string(x) + " 300\n" +
                      std::to_string(at) + " button left down\n" + std::to_string(at + 1) +
                      " button left up\n";
    script += "75 mouse 760 570\n76 button left down\n77 button left up\n"
              "80 mouse 645 90\n81 button left down\n82 button left up\n";
    Play(84, script, {3, 30, 59, 61, 79, 84}, "");
    Shown menu = FromPack("\\interface2.pck", "interface_mainmenu.bmp");
    EXPECT_TRUE(ShowsPicture(Shot(3), menu, 0, 100, 0, 100)); // above the buttons
    EXPECT_FALSE(ShowsPicture(Shot(30), menu, 0, 100, 0, 100));
    Shown briefing = FromPack("\\interface.pck", "briefingsscreen.bmp");
    for (uint32_t n : {30u, 59u}) {
        Shown shot = Shot(n);
        EXPECT_TRUE(ShowsPicture(shot, briefing, 0, 100, 0, 30)) << n; // above the title
        EXPECT_GT(WhitePixels(shot, 285, 0, 480, 25), 40) << n; // "- Press Esc to Skip Intro -"
        EXPECT_EQ(WhitePixels(shot, 0, 500, 800, 600), 0) << n;
    }
    // The element-selection screen, its background below the boxes.
    Shown elements = FromPack("\\interface.pck", "buildelementsscreen.bmp");
    EXPECT_TRUE(ShowsPicture(Shot(61), elements, 0, 0, 500, 540));
    // The battle with the message box: its frame, the white of its lines, then other lines.
    const uint16_t frameColour = NearestPixel(Rgb(247, 80, 41));
    for (uint32_t n : {79u, 84u}) {
        EXPECT_FALSE(ShowsPicture(Shot(n), elements, 0, 0, 500, 540)) << n;
        EXPECT_EQ(Shot(n).At(136, 36), frameColour) << n;
        EXPECT_GT(WhitePixels(Shot(n), 140, 40, 620, 80), 200) << n;
    }
    Shown first = Shot(79), second = Shot(84);
    int changed = 0;
    for (int y = 40; y < 80; ++y)
        for (int x = 140; x < 620; ++x)
            changed += first.At(x, y) != second.At(x, y);
    EXPECT_GT(changed, 200); // the next block
}

TEST_F(GameRun, ExitEndsTheProgramAtOnceWithNothingLeftBehind) {
    fs::create_directories(Path("tmp"));
    RunResult r = Play(500, "5 mouse 300 450\n6 button left down\n", {5, 400}, "",
                       "TMPDIR='" + Path("tmp") + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(fs::exists(Path("5.png")));
    EXPECT_FALSE(fs::exists(Path("400.png"))); // the run ended with the frame of the click
    EXPECT_TRUE(fs::is_empty(Path("tmp")));    // the private temporary directory is gone
}

TEST_F(GameRun, TheDebugKeysNeedDebugMode) {
    // F alone does nothing; C then F shows the frame rate; C again hides the overlay. Keys
    // act in the yield at the start of their frame.
    Play(8,
         "2 key F down\n2 key F up\n"
         "4 key C down\n4 key C up\n5 key F down\n5 key F up\n"
         "7 key C down\n",
         {3, 4, 5, 6, 7});
    EXPECT_EQ(WhitePixels(Shot(3), 8, 8, 80, 30), 0);
    EXPECT_EQ(WhitePixels(Shot(4), 8, 8, 80, 30), 0);  // debug mode, but no line yet
    EXPECT_GT(WhitePixels(Shot(5), 8, 8, 80, 30), 10); // "FPS:..."
    EXPECT_GT(WhitePixels(Shot(6), 8, 8, 80, 30), 10);
    EXPECT_EQ(WhitePixels(Shot(7), 8, 8, 80, 30), 0);
}

TEST_F(GameRun, F12SavesAScreenshotInTheScreenshotsFolder) {
    fs::path folder = fs::path(ZELK_GAME_DIR) / "Screenshots";
    std::set<fs::path> before;
    if (fs::exists(folder))
        for (const auto& e : fs::directory_iterator(folder))
            before.insert(e.path());
    Play(4, "3 key F12 down\n3 key F12 up\n", {3});
    std::vector<fs::path> added;
    for (const auto& e : fs::directory_iterator(folder))
        if (!before.count(e.path())) added.push_back(e.path());
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].extension(), ".png");
    EXPECT_TRUE(added[0].filename().string().starts_with("zelk-"));
    RgbImage saved, expected;
    std::optional<std::string> error = ReadImageFile(added[0], saved);
    EXPECT_FALSE(error) << *error;
    EXPECT_EQ(saved.Pixels, Picture("3.png").Pixels); // the same frame, as composed
    fs::remove(added[0]);
}

TEST_F(GameRun, WithoutADisplayOnlyHeadlessRuns) {
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11";
    RunResult r = RunGame("--frames 1", noDisplay);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("No display can be opened"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST_F(GameRun, HeadlessNeedsNoDisplay) {
    RunResult r = RunGame("--headless --virtual-clock --battle 1:1 --frames 2",
                          "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none");
    EXPECT_EQ(r.status, 0) << r.output;
}

} // namespace

/*
 * Gives each test a Game that RunFrame can drive without a window, real time or game files. SetUp
 * writes a small level pack into a scratch directory, hands the game its picture source and clock
 * while keeping plain pointers to both, and connects the recording screen and text. A test then
 * changes g.Form, g.Feed or the pending keys, runs frames, and reads the outcome from the form,
 * the back buffer or the recorders.
 */
#pragma once
// The main loop on a made-up installation: a level fixture in a pack, pictures made up on
// request, a recording screen and text, a virtual clock.
#include "../media/fake_library.h"
#include "../media/recording_audio.h"
#include "../render/made_up_source.h"
#include "../world/level_fixtures.h"
#include "core/fatal_error.h"
#include "platform/game_window.h"
#include "render/map_view.h"
#include "shell/keyboard.h"
#include "shell/main_loop.h"
#include "shell/save_slot.h"
#include "shell/startup.h"
#include "temp_dir.h"
#include "world/clear_map.h"
#include "world/element_catalogue.h"
#include "world/message_script.h"
#include "world/save_game.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zelk::test_support {

namespace fs = std::filesystem;

// The 0xFF0000 that SetUp gives levelloadbar.bmp, in 5-6-5 bits: 31 << 11 = 0xF800.
constexpr uint16_t kBarPixel = 0xF800; // the loading bar is pure red

// Records each flip: whether it waited, how wide the bar was, and how many pictures had been
// requested by then.
class RecordingScreen : public Presenter {
  public:
    struct Flip {
        bool wait;
        int barWidth;
        size_t requests;
    };
    explicit RecordingScreen(test_support::MadeUpSource& source) : source_(source) {}
    void Present(const Surface& frame, bool wait) override {
        int width = 0;
        // Counts red pixels rightwards from x = 130 on row 430, so a bar over 130 to 179 gives 50
        // and a frame without one gives 0. The edge is tested first to keep At within the 800
        // columns.
        while (130 + width < 800 && frame.At(130 + width, 430) == kBarPixel)
            ++width;
        flips.push_back({wait, width, source_.requests.size()});
    }
    std::vector<Flip> flips;

  private:
    test_support::MadeUpSource& source_;
};

// Text as solid blocks, remembering what was written.
class RecordingText : public TextRenderer {
  public:
    std::optional<std::string> SelectFont(std::string_view name, int points) override {
        fonts.push_back(std::string(name) + " " + std::to_string(points));
        return std::nullopt;
    }
    const TextMask& Render(std::string_view text) override {
        texts.emplace_back(text);
        // The same solid 2x2 block for whatever text, returned by reference to a member, so it
        // stays valid as long as the recorder does.
        return block_;
    }
    std::vector<std::string> fonts, texts;
    TextMask block_{2, 2, {255, 255, 255, 255}};
};

class LoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch.emplace("zelk-loop");
        dir = scratch->Path();
        auto owned = std::make_unique<test_support::MadeUpSource>(dir / "tmp");
        // Taken before ownership moves to g.Assets below; valid only while the game keeps that
        // source.
        source = owned.get();
        source->sizes = {{"levelload.bmp", {800, 400}}, {"levelloadbar.bmp", {600, 20}},
                         {"cursor1.bmp", {32, 32}},     {"victory1.bmp", {800, 600}},
                         {"defeat1.bmp", {800, 600}},   {"finalvictory.bmp", {800, 600}}};
        // Plain colours let a test tell from one pixel which picture is showing. The bar must
        // differ from the loading picture, or its width could not be measured.
        source->colours = {{"levelloadbar.bmp", 0xFF0000},
                           {"levelload.bmp", 0x0000FF},
                           {"victory1.bmp", 0x00FF00},
                           {"defeat1.bmp", 0xFFFF00},
                           {"finalvictory.bmp", 0x00FF00}};
        g.Assets = std::move(owned);
        // Every level of the campaign has the same two files, in the installation's pack.
        fs::create_directories(dir);
        {
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the packer reads it.
            std::ofstream(dir / "level.txt", std::ios::binary)
                << fixtures::Join(fixtures::LevelLines());
            std::ofstream(dir / "units.txt", std::ios::binary)
                << fixtures::Join(fixtures::UnitLines());
            PowerPacker packer;
            ASSERT_TRUE(packer.ImportFromDisk(dir / "level.txt", "level.txt"));
            ASSERT_TRUE(packer.ImportFromDisk(dir / "units.txt", "units.txt"));
            std::ofstream(dir / "messages.txt", std::ios::binary)
                << fixtures::Join(fixtures::MessageLines());
            for (int arc = 1; arc <= 3; ++arc)
                for (int level = 1; level <= 8; ++level)
                    ASSERT_TRUE(
                        packer.ImportFromDisk(dir / "messages.txt", MessageScriptFile(arc, level)));
            ASSERT_TRUE(packer.SavePack(dir / "leveldata.PCK"));
        }
        // Large enough for the 800x600 view that starts at 300,400 and ends at 1100,1000.
        source->sizes["edgeofthestorm.bmp"] = {1500, 1500};
        screen = std::make_unique<RecordingScreen>(*source);
        auto clock = std::make_unique<VirtualClock>(1000);
        clockPtr = clock.get();
        g.FrameClock = std::move(clock);
        Form1& f = g.Form;
        // Comes before the assignments below so that they have the last word.
        SetStartValues(f);
        g.Data.SetAppPath(dir);
        for (auto& levels : f.LevelFiles)
            levels.fill("level.txt");
        for (auto& units : f.UnitFiles)
            units.fill("units.txt");
        // Each end is one past the arc's last level: 9 for eight levels, 7 for six.
        f.OpeningArcEnd = 9;
        f.FinalArcEnd = 7;
        f.CampaignArc = 1;
        f.MapFile = "map1.jpg";
        f.StartViewX = 300;
        f.StartViewY = 400;
        InitDisplay(g.Graphics.Display, screen.get(), &text);
        LoadStartupSurfaces(g.Graphics.Pictures, *g.Assets, f);
        // Makes the next RunFrame the start-up loading frame, which clears it.
        f.InitialLoad = true;
    }
    void TearDown() override { scratch.reset(); }
    // Runs the start-up loading frame and puts the game into the level's live battle.
    void StartBattle() {
        // Without this choice the loading frame would ask for the intro, which leads to the menu.
        g.Options.Battle = std::pair{1, 1};
        RunFrame(g);
    }
    // Only queues the key; the next RunFrame handles it.
    void Key(int virtualKey) { g.PendingKeys.push_back({KeyEvent::KeyDown, virtualKey, 0}); }
    std::optional<TestDir> scratch;
    fs::path dir;
    test_support::MadeUpSource* source = nullptr;
    std::unique_ptr<RecordingScreen> screen;
    RecordingText text;
    VirtualClock* clockPtr = nullptr;
    // Declared last, so it is destroyed first, while the screen and text its display points to
    // still exist.
    Game g;
};

} // namespace zelk::test_support

/*
 * Follows startup from the form's first values through the settings files and the random seed to
 * the first level, and checks sound setup on a machine without a sound device. Most tests run on a
 * bare Form1 with the temporary directory standing for the installation, so each puts there just
 * the files it needs. The sound test needs a whole Game, because timers, music and options work
 * together there.
 */
#include "shell/campaign.h"
#include "shell/keyboard.h"
#include "shell/startup.h"
#include "temp_dir.h"
#include "world/clear_map.h"
#include "world/element_catalogue.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace zelk;

namespace {

LaunchOptions Seeded(uint64_t seed) {
    LaunchOptions o;
    o.Seed = seed;
    return o;
}

class StartupTest : public TempDirTest {
  protected:
    std::unique_ptr<Form1> f = std::make_unique<Form1>();
};

TEST_F(StartupTest, StartValues) {
    // No settings file is involved here, so CinematicsOn is checked as it stands before
    // cinematics.ini is read.
    SetStartValues(*f);
    EXPECT_TRUE(f->LoopRunning);
    EXPECT_EQ(f->MenuPage, MenuScreenPage::Main);
    for (Integer v :
         {f->oDeathPower, f->oLifePower, f->oLifeCarry, f->oDeathCarry, f->oLifeMax, f->oDeathMax})
        EXPECT_EQ(v, 50);
    EXPECT_EQ(f->EpilogueScroll, 500);
    EXPECT_EQ(f->BriefingScroll, 500);
    EXPECT_TRUE(f->PanelVisible);
    EXPECT_EQ(f->CampaignLevel, 1);
    EXPECT_EQ(f->eGuardStone, 1);
    EXPECT_EQ(f->InvFirst, 0);
    EXPECT_EQ(f->InvLast, 4);
    EXPECT_EQ(f->CursorKind, PointerCursor::Normal);
    EXPECT_TRUE(f->CollisionOverlayOn);
    EXPECT_EQ(f->CollisionOverlayAlpha, 140);
    EXPECT_EQ(f->Fps, 1);
    EXPECT_EQ(f->FrameDelay, 56);
    EXPECT_EQ(f->AiInterval, 16);
    EXPECT_EQ(f->oElementCount, 0);
    EXPECT_FALSE(f->CinematicsOn);
}

TEST_F(StartupTest, TimersAreCreatedDisabledWithTheirIntervals) {
    // SetStartValues is not called in this test: the intervals must already be there once Form1 is
    // constructed.
    struct {
        const Timer& timer;
        uint32_t interval;
    } cases[] = {{f->tmErrorDelay, 1500},
                 {f->tmMessages, 1},
                 {f->tmTimeLimit, 1000},
                 {f->tmMusic, 200},
                 {f->tmMStone, 700}};
    for (auto& c : cases) {
        EXPECT_EQ(c.timer.Interval, c.interval);
        EXPECT_FALSE(c.timer.Enabled);
    }
}

TEST_F(StartupTest, ReadsBothSettingsFilesFromTheInstallationDirectory) {
    // The name is in capitals here, unlike in the tests below; on a case-sensitive file system
    // startup has to find this spelling too.
    Write("ZELK.INI", "\"//ZELK Startup Information\"\r\n1\r\n0\r\n1\r\n0\r\n1\r\n");
    Write("cinematics.ini", "\"cinematics\"\r\n0\r\n");
    EXPECT_EQ(LoadStartValuesAndSettings(*f, dir_, Seeded(5)), 0);
    EXPECT_TRUE(f->OptIndicatorAlpha);
    EXPECT_FALSE(f->OptExplosionAlpha);
    EXPECT_FALSE(f->CinematicsOn);
}

TEST_F(StartupTest, AMissingSettingsFileStopsStartup) {
    // This file is complete, with a header and five values, so it gives no reason to fail.
    Write("zelk.ini", "\"//ZELK Startup Information\"\r\n1\r\n1\r\n1\r\n1\r\n1\r\n");
    EXPECT_NE(LoadStartValuesAndSettings(*f, dir_, LaunchOptions{}), 0); // no cinematics.ini
}

TEST_F(StartupTest, TheSeedMakesTheRunReproducible) {
    Write("zelk.ini", "\"h\"\r\n1\r\n1\r\n1\r\n1\r\n1\r\n");
    Write("cinematics.ini", "\"h\"\r\n1\r\n");
    auto g = std::make_unique<Form1>();
    LoadStartValuesAndSettings(*f, dir_, Seeded(77));
    LoadStartValuesAndSettings(*g, dir_, Seeded(77));
    // The whole forms must match, and then the next number drawn from each generator as well.
    EXPECT_EQ(*f, *g);
    EXPECT_EQ(f->Rng.Next(), g->Rng.Next());
}

TEST_F(StartupTest, ABattleFromTheCommandLineStartsFromAClearedWorld) {
    // The installed campaign's levels, read in an installation of the test's own.
    std::filesystem::copy_file(std::filesystem::path(ZELK_GAME_DIR) / "leveldata.PCK",
                               dir_ / "leveldata.PCK");
    PackFiles installed(dir_);
    SetUpCampaign(*f);
    LaunchOptions options;
    // Arc first, then level: the pair becomes CampaignArc 2 and CampaignLevel 3.
    options.Battle = std::pair{2, 3};
    LoadFirstLevel(*f, installed, options);
    EXPECT_EQ(f->CampaignArc, 2);
    EXPECT_EQ(f->CampaignLevel, 3);
    EXPECT_FALSE(f->LevelTitle.empty());
    // Slots the unit file left empty lie off the map, where no scan meets them.
    EXPECT_EQ(f->eElements[kMaxElements].X, kClearedPosition);
    EXPECT_EQ(f->oElements[kMaxElements].Y, kClearedPosition);
    // Every stock of the level is taken as it is, Fire, Water, Earth, so the battle can
    // summon.
    auto plain = std::make_unique<Form1>();
    // A second form gives the expected stocks. It goes through ClearMap alone, so its stocks have
    // not yet been moved into the inventory as they have in f.
    SetUpCampaign(*plain);
    // Set before ClearMap, which is given no level of its own and can only learn it from the form.
    plain->CampaignArc = 2;
    plain->CampaignLevel = 3;
    ClearMap(*plain, installed, true);
    InventoryTypes types{};
    InventoryCounts counts{};
    int used = 0;
    const Integer stocks[] = {plain->oFireStock, plain->oWaterStock, plain->oEarthStock};
    // Types count from 1 and the array from 0. An empty stock takes no slot and leaves no gap:
    // stocks of 5, 0 and 2 would give types kFire, kEarth, counts 5, 2 and used 2.
    for (Integer type = kFire; type <= kEarth; ++type) {
        if (stocks[type - 1] < 1) continue;
        types[used] = type;
        counts[used++] = stocks[type - 1];
    }
    // With no stock at all, the comparisons below would only match empty inventories and prove
    // nothing.
    ASSERT_GT(used, 0);
    EXPECT_EQ(f->oInvType, types);
    EXPECT_EQ(f->oInvCount, counts);
    EXPECT_EQ(f->oInvUsed, used);
    // The stocks are moved, not copied, so nothing may remain in them.
    EXPECT_EQ(f->oFireStock + f->oWaterStock + f->oEarthStock, 0);
    installed.KillTempFiles();
}

TEST_F(StartupTest, WithoutASoundDeviceTheGameRunsSilentAndNeverOpensThePacks) {
    // The installation directory has no packs: any extraction would end the program.
    struct {
        const char* what;
        bool headless;
        size_t lines; // said on standard error
    } cases[] = {{"headless", true, 0}, {"no sound device", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Naming a driver that SDL does not have makes opening the sound device fail even on a
        // machine with working sound. It must be set before InitMusicAndSound.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        Game g;
        g.Data.SetAppPath(dir_);
        g.Options.Headless = c.headless;
        // Only the setup call is captured; the newlines counted below are the messages it wrote.
        testing::internal::CaptureStderr();
        InitMusicAndSound(g);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(static_cast<size_t>(std::count(said.begin(), said.end(), '\n')), c.lines) << said;
        EXPECT_FALSE(g.Audio);
        EXPECT_TRUE(g.Music.Silent());
        EXPECT_TRUE(g.Sounds.Silent());
        EXPECT_FALSE(g.Music.TuneLoaded());
        // A known track number, so that a music tick that moved on to another tune would show.
        g.Form.MusicTrack = 1;
        EnableTimer(g.Form, g.Form.tmMusic);
        // Steps of 200, the interval of tmMusic, up to 2000: ten chances for the timer to fire.
        for (uint32_t t = 200; t <= 2000; t += 200)
            RunDueTimers(g, t); // five ticks a second: nothing extracted, nothing advanced
        EXPECT_EQ(g.Form.MusicTrack, 1);
        EXPECT_EQ(g.Music.Playlist(10), "ambience(final).mid"); // the playlist is set all the same
        CloseMusicAndSound(g);
    }
    // The environment belongs to the whole process, so the false driver name would otherwise reach
    // later tests.
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace

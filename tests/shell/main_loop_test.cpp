#include "file_size_limit.h"
#include "loop_fixture.h"
#include "platform/image_file.h"
#include "world/error_cue.h"

using namespace zelk;
namespace fs = std::filesystem;

namespace {
using test_support::LoopTest;
using test_support::RecordingScreen;
using test_support::RecordingText;

TEST_F(LoopTest, TheStartupLoadingShowsEachBarWidthBeforeItsGroup) {
    RunFrame(g);
    const auto& flips = screen->flips;
    ASSERT_EQ(flips.size(), 9u);
    const int widths[] = {50, 142, 220, 300, 356, 403, 480, 552};
    const size_t requestsBefore[] = {3, 41, 60, 79, 84, 89, 145, 147}; // groups 0..6, map
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(flips[i].wait) << i;
        EXPECT_EQ(flips[i].barWidth, widths[i]) << i;
        EXPECT_EQ(flips[i].requests, requestsBefore[i]) << i;
    }
    EXPECT_FALSE(flips[8].wait); // the frame's own flip does not wait
    EXPECT_EQ(g.Form.ViewRect, (Rect{300, 400, 1100, 1000}));
    EXPECT_FALSE(g.Form.InitialLoad);
    EXPECT_TRUE(g.Form.PlayIntroCinematic);
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    EXPECT_EQ(g.Graphics.Pictures.MinimapName, "minimap1.bmp");

    RunFrame(g); // the intro request leads to the menu
    EXPECT_FALSE(g.Form.PlayIntroCinematic);
    EXPECT_TRUE(g.Form.MenuOn);
}

TEST_F(LoopTest, AFrameLastsSixtyMillisecondsFromItsStartAndASlowOneIsNotMadeUp) {
    StartBattle();
    uint32_t start = clockPtr->Millis();
    RunFrame(g);
    EXPECT_EQ(clockPtr->Millis(), start + 60);
    // A frame slowed down by 100 ms: the next starts at once, with its own 60 ms.
    struct SlowScreen : Presenter {
        VirtualClock* clock;
        void Present(const Surface&, bool) override { clock->Advance(100); }
    } slow;
    slow.clock = clockPtr;
    g.Graphics.Display.Screen = &slow;
    RunFrame(g);
    EXPECT_EQ(clockPtr->Millis(), start + 160);
    g.Graphics.Display.Screen = screen.get();
    RunFrame(g);
    EXPECT_EQ(clockPtr->Millis(), start + 220);
}

TEST_F(LoopTest, TheLiveBattleEnablesItsTimersAndTheyFireByTheClock) {
    g.Form.ObjTimeLimit = 1;
    g.Form.ObjCitadel = 1; // a deadline far off
    g.Form.TimeLimit = 100;
    StartBattle();
    RunFrame(g); // the first live frame enables both timers
    EXPECT_TRUE(g.Form.tmTimeLimit.Enabled);
    EXPECT_TRUE(g.Form.tmMessages.Enabled);
    EXPECT_EQ(g.Form.TimeElapsed, 0);
    for (int i = 0; i < 16; ++i)
        RunFrame(g); // 960 ms
    EXPECT_EQ(g.Form.TimeElapsed, 0);
    RunFrame(g); // 1020 ms
    EXPECT_EQ(g.Form.TimeElapsed, 1);
    for (int i = 0; i < 50; ++i)
        RunFrame(g); // 4020 ms in all: one tick a second
    EXPECT_EQ(g.Form.TimeElapsed, 4);
    EXPECT_NE(std::find(text.texts.begin(), text.texts.end(), " 4"), text.texts.end());
}

TEST_F(LoopTest, AllDueTimersFireOnlyOncePerYield) {
    g.Form.TimerClock = 0;
    EnableTimer(g.Form, g.Form.tmTimeLimit);
    EnableTimer(g.Form, g.Form.tmErrorDelay);
    g.Form.ErrorShown = true;
    EXPECT_EQ(RunDueTimers(g, 999), 0);
    EXPECT_EQ(RunDueTimers(g, 5000), 2); // five seconds late: one tick, not five
    EXPECT_EQ(g.Form.TimeElapsed, 1);
    EXPECT_FALSE(g.Form.ErrorShown);
    EXPECT_EQ(RunDueTimers(g, 5999), 0);
    EXPECT_EQ(RunDueTimers(g, 6000), 1);
    DisableTimer(g.Form.tmTimeLimit);
    EXPECT_EQ(RunDueTimers(g, 9000), 1); // only the error delay
}

TEST_F(LoopTest, TheManastoneCoolDownEndsOnTheFourthTickOfItsTimer) {
    g.Form.TimerClock = 0;
    g.Form.oStonePlacing = true;
    EnableTimer(g.Form, g.Form.tmMStone);
    for (uint32_t tick = 1; tick <= 3; ++tick) {
        EXPECT_EQ(RunDueTimers(g, 700 * tick), 1);
        EXPECT_TRUE(g.Form.oStonePlacing) << tick;
    }
    EXPECT_EQ(RunDueTimers(g, 2800), 1); // 2.8 seconds after the stone was placed
    EXPECT_FALSE(g.Form.oStonePlacing);
    EXPECT_FALSE(g.Form.tmMStone.Enabled);
    EXPECT_EQ(RunDueTimers(g, 3500), 0);
}

TEST(TimeLimitTimer, CountsPastTheIntegerRange) {
    // TimeElapsed is a Long: a count restored from a save beyond 32767 keeps rising.
    auto f = std::make_unique<Form1>();
    f->TimeElapsed = 32767;
    tmTimeLimit_Timer(*f);
    EXPECT_EQ(f->TimeElapsed, 32768);
}

TEST_F(LoopTest, TheMouseAtTheLeftEdgeScrollsUntilShortOfTheBorder) {
    StartBattle();
    g.Feed.PointerX = 0;
    g.Feed.PointerY = 300;
    RunFrame(g); // the pointer is read at the end of the frame
    EXPECT_EQ(g.Form.ViewRect.Left, 300);
    std::vector<Long> lefts;
    for (int i = 0; i < 22; ++i) {
        RunFrame(g);
        lefts.push_back(g.Form.ViewRect.Left);
    }
    EXPECT_EQ(lefts[0], 284);
    EXPECT_EQ(lefts[17], 12);
    EXPECT_EQ(lefts[18], 12); // 12 > 16 is false, and x = 0 is outside the 8..24 band
    EXPECT_EQ(lefts.back(), 12);
    EXPECT_EQ(g.Form.CursorKind, PointerCursor::Normal);
    EXPECT_EQ(g.Form.ViewRect.Right, 812);
}

TEST_F(LoopTest, TheFrameRateIsSampledEveryTenMapFrames) {
    StartBattle();
    for (int i = 0; i < 10; ++i)
        RunFrame(g);
    EXPECT_EQ(g.Form.FpsFrames, 0);
    EXPECT_EQ(g.Form.FpsMark, static_cast<Long>(clockPtr->Millis() - 60));
    for (int i = 0; i < 9; ++i)
        RunFrame(g);
    EXPECT_EQ(g.Form.FpsFrames, 9);
    RunFrame(g);
    EXPECT_EQ(g.Form.Fps, 17); // ten frames of 60 ms: 10000 / 600 = 16.7
}

TEST_F(LoopTest, TheDebugOverlayWritesItsLines) {
    StartBattle();
    g.Feed.PointerX = 512;
    g.Feed.PointerY = 300;
    RunFrame(g);
    for (int key : {67, 70, 77, 83})
        Key(key); // C, then F, M and S
    text.texts.clear();
    RunFrame(g);
    // The overlay is written last, after the message box.
    ASSERT_GE(text.texts.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(text.texts.end() - 3, text.texts.end()),
              (std::vector<std::string>{"FPS:1", " 812 ,  700", "Shadows ON"}));
    EXPECT_EQ(g.Graphics.Display.BackBuffer.At(10, 50), 0xFFFF); // the third line, at y = 50
}

// The player's left button at a point, pressed in one frame and released in the next.
void Click(Game& g, Long x, Long y) {
    g.Feed.PointerX = x;
    g.Feed.PointerY = y;
    g.Feed.Buttons[0] = 128;
    RunFrame(g);
    g.Feed.Buttons[0] = 0;
    RunFrame(g);
}

TEST_F(LoopTest, TheBriefingLeadsToTheElementScreenWhoseOkStartsTheBattle) {
    RunFrame(g); // the start-up loading
    Form1& f = g.Form;
    f.PlayIntroCinematic = false;
    f.BriefingOn = true;
    f.oFireStock = 1;
    f.oWaterStock = f.oEarthStock = 0;
    // A pointing state left over from an earlier battle draws no bars on the screens.
    f.OverEnemyElement = true;
    f.eElementUnderCursor = 1;
    Key(kKeyEscape); // the briefing ends
    text.texts.clear();
    RunFrame(g);
    EXPECT_TRUE(f.ElementScreenOn);
    EXPECT_FALSE(f.MapViewOn);
    EXPECT_NE(std::find(text.texts.begin(), text.texts.end(), " 50"), text.texts.end());
    EXPECT_EQ(std::find(text.texts.begin(), text.texts.end(), "Enemy Fire Element"),
              text.texts.end());

    Click(g, 760, 570); // OK with a Fire left: nothing
    EXPECT_TRUE(f.ElementScreenOn);
    Click(g, 345, 300); // Death on Fire
    EXPECT_EQ(f.oFireStock, 0);
    EXPECT_EQ(f.Alignment, -1);
    EXPECT_FALSE(f.BattleOn);
    Click(g, 760, 570);
    EXPECT_FALSE(f.ElementScreenOn);
    EXPECT_TRUE(f.BattleOn);
    EXPECT_TRUE(f.MapViewOn);
    EXPECT_TRUE(f.GameInProgress); // the frame after OK was a live battle frame
    EXPECT_EQ(f.oDeathPower, 55);
    EXPECT_EQ(f.oInvType[0], 4);
    EXPECT_EQ(f.oInvCount[0], 1);
}

TEST_F(LoopTest, ShiftHeldKeepsTheDragCorner) {
    StartBattle();
    g.Feed.Keys[kScanLeftShift] = 128;
    RunFrame(g); // read at the end of this frame
    g.Form.DragX = 40;
    RunFrame(g);
    EXPECT_TRUE(g.Form.ShiftHeld);
    EXPECT_EQ(g.Form.DragX, 40);
    g.Feed.Keys[44] = 128; // Z has a higher scan code
    RunFrame(g);
    RunFrame(g);
    EXPECT_FALSE(g.Form.ShiftHeld);
    EXPECT_EQ(g.Form.DragX, 0);
}

TEST_F(LoopTest, TheOpponentCounterWrapsAtItsInterval) {
    StartBattle();
    g.Form.AiFrameCounter = 1; // as a level start leaves it
    for (int i = 0; i < 14; ++i)
        RunFrame(g);
    EXPECT_EQ(g.Form.AiFrameCounter, 15);
    RunFrame(g);
    EXPECT_EQ(g.Form.AiFrameCounter, 0);
}

TEST_F(LoopTest, EscInTheMenuOverAPausedBattleResumesInTheSameFrame) {
    StartBattle();
    RunFrame(g);
    Key(kKeyEscape);
    RunFrame(g);
    EXPECT_TRUE(g.Form.MenuOn);
    EXPECT_FALSE(g.Form.MapViewOn);
    EXPECT_TRUE(g.Form.GameInProgress);
    EXPECT_EQ(text.texts.back(), "Press Esc to Resume Game");
    FillArea(g.Graphics.Display.BackBuffer, 0, 0, 800, 600, 0);
    Key(kKeyEscape);
    RunFrame(g);
    EXPECT_FALSE(g.Form.MenuOn);
    EXPECT_TRUE(g.Form.BattleOn);
    EXPECT_NE(g.Graphics.Display.BackBuffer.At(400, 300), 0); // the map was drawn this frame
}

// The world step of a map frame: the animations advance whether or not the battle has been
// joined; the combat passes run only once it has; neither runs while the
// menu hides the map.
TEST_F(LoopTest, TheWorldAnimatesWhileTheMapIsShownAndFightsOnceTheBattleIsJoined) {
    StartBattle();
    Form1& f = g.Form;
    const int lava = TakeElementSlot(f, kPlayerSide);
    const int water = TakeElementSlot(f, kComputerSide);
    ElementRecord& a = f.oElements[static_cast<size_t>(lava)];
    FillFromCatalogue(a, kLava);
    FillFromCatalogue(f.eElements[static_cast<size_t>(water)], kWater);
    a.X = a.Y = 500;
    a.AnimPhase = ElementPhase::Rising;
    a.AnimFrame = 1; // rising
    a.MeleeTarget = static_cast<Integer>(water);
    f.BattleJoined = false;
    RunFrame(g);
    EXPECT_EQ(a.AnimFrame, 2);
    EXPECT_FALSE(a.Fighting);

    f.BattleJoined = true;
    RunFrame(g);
    EXPECT_EQ(a.AnimFrame, 3);
    EXPECT_TRUE(a.Fighting);
    EXPECT_EQ(a.AttackFrame, 1);
    RunFrame(g);
    EXPECT_EQ(a.AttackFrame, 2);

    Key(kKeyEscape); // the menu over the paused battle
    RunFrame(g);
    RunFrame(g);
    EXPECT_FALSE(f.MapViewOn);
    EXPECT_EQ(a.AttackFrame, 2);
    Key(kKeyEscape);
    RunFrame(g);
    EXPECT_EQ(a.AttackFrame, 3);
}

TEST_F(LoopTest, WithCinematicsOffTheVictoryPictureStaysUntilEsc) {
    StartBattle();
    g.Form.CinematicsOn = false;
    g.Form.LevelWon = true;
    for (int i = 0; i < 3; ++i) {
        RunFrame(g);
        EXPECT_EQ(g.Graphics.Display.BackBuffer.At(400, 300), 0x07E0) << i;
        EXPECT_TRUE(g.Form.PlayVictoryCinematic);
        EXPECT_FALSE(g.Form.LoadLevelPending);
        EXPECT_FALSE(g.Form.BattleOn);
    }
    Key(kKeyEscape);
    RunFrame(g);
    EXPECT_FALSE(g.Form.LevelWon);
    EXPECT_TRUE(g.Form.BriefingOn); // the level was loaded in that frame
    EXPECT_FALSE(g.Form.LoadLevelPending);
}

TEST_F(LoopTest, WonAndLostInOneFrameShowBothPicturesInOrder) {
    StartBattle();
    g.Form.CinematicsOn = false;
    g.Form.LevelWon = g.Form.LevelLost = true;
    RunFrame(g);
    EXPECT_EQ(g.Graphics.Display.BackBuffer.At(400, 300), 0xFFE0); // the defeat picture last
    EXPECT_TRUE(g.Form.PlayVictoryCinematic);
    EXPECT_TRUE(g.Form.PlayDefeatCinematic);
}

TEST_F(LoopTest, WithCinematicsOnTheDecidedLevelLoadsTheNextInTheFollowingFrame) {
    test_support::FakeVideoLibrary fake(dir);
    fake.SetUp(3);
    StartBattle();
    g.Form.CinematicsOn = true;
    g.Form.LevelWon = true;
    RunFrame(g);
    EXPECT_TRUE(g.Form.PlayVictoryCinematic);
    RunFrame(g);
    EXPECT_FALSE(g.Form.PlayVictoryCinematic);
    EXPECT_FALSE(g.Form.LevelWon);
    EXPECT_FALSE(g.Form.tmMessages.Enabled);
    EXPECT_TRUE(g.Form.BriefingOn);
    EXPECT_EQ(fake.Record().draws, 4);
    EXPECT_EQ(std::string(fake.Record().lastFile), (dir / "zelkvictory.avi").string());
}

// Queues a key for the yield after the given frame of a film.
struct KeyAtFrame {
    Game* game;
    std::vector<std::pair<int, int>> keys; // frame, virtual-key code
    static void Hook(int frame, void* user) {
        auto* self = static_cast<KeyAtFrame*>(user);
        for (auto [at, virtualKey] : self->keys)
            if (at == frame) self->game->PendingKeys.push_back({KeyEvent::KeyDown, virtualKey, 0});
    }
};

TEST_F(LoopTest, EscOnTheFifthFrameOfTheIntroEndsItAndTheMenuFollows) {
    test_support::FakeVideoLibrary fake(dir);
    KeyAtFrame keys{&g, {{5, kKeyEscape}}};
    fake.SetUp(100, &KeyAtFrame::Hook, &keys);
    RunFrame(g);
    g.Form.CinematicsOn = true;
    RunFrame(g);
    const FakeVistrelRecord& r = fake.Record();
    EXPECT_EQ(r.draws, 5);
    EXPECT_EQ(r.stops, 1);
    EXPECT_EQ(r.uninits, 1);
    EXPECT_EQ(std::string(r.lastFile), (dir / "zelkintroduction.avi").string());
    EXPECT_FALSE(g.Form.VideoPlaying);
    EXPECT_FALSE(g.Form.PlayIntroCinematic);
    EXPECT_TRUE(g.Form.MenuOn);
}

TEST_F(LoopTest, AHeadlessRunSendsTheFilmsSoundToTheSilentDriver) {
    test_support::FakeVideoLibrary fake(dir);
    unsetenv("SDL_AUDIODRIVER");
    g.Options.Headless = true;
    RunFrame(g);
    g.Form.CinematicsOn = true;
    RunFrame(g);
    ASSERT_EQ(fake.Record().inits, 1);
    ASSERT_NE(getenv("SDL_AUDIODRIVER"), nullptr);
    EXPECT_STREQ(getenv("SDL_AUDIODRIVER"), "dummy");
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(LoopTest, WithCinematicsOffTheLibraryIsNeverLoaded) {
    // There is no library in the installation directory; nothing asks for it.
    RunFrame(g);
    g.Form.CinematicsOn = false;
    RunFrame(g);
    EXPECT_TRUE(g.Form.MenuOn);
    g.Form.LevelWon = true;
    RunFrame(g);
    RunFrame(g);
    EXPECT_FALSE(g.Cinematics);
}

TEST_F(LoopTest, WithoutTheLibraryTheFirstCinematicEndsTheProgramNamingIt) {
    RunFrame(g);
    g.Form.CinematicsOn = true;
    try {
        RunFrame(g);
        ADD_FAILURE() << "the missing library was not fatal";
    } catch (const FatalError& fatal) {
        EXPECT_NE(std::string(fatal.what()).find((dir / "libvistrel.so").string()),
                  std::string::npos)
            << fatal.what();
    }
}

TEST_F(LoopTest, F7IsIgnoredDuringTheVictoryFilmAndEscEndsItAndLeavesThePicture) {
    test_support::FakeVideoLibrary fake(dir);
    StartBattle();
    ASSERT_FALSE(SaveGameData(g.Form, g.Data.AppPath()));
    g.Form.CinematicsOn = true;
    g.Form.LevelWon = true;
    RunFrame(g);
    KeyAtFrame keys{&g, {{2, kKeyF7}, {3, kKeyEscape}}};
    fake.SetUp(50, &KeyAtFrame::Hook, &keys);
    RunFrame(g);
    EXPECT_EQ(fake.Record().draws, 3);
    EXPECT_FALSE(g.Form.StartBattle);
    EXPECT_FALSE(g.Form.BattleOn);
    EXPECT_FALSE(g.Form.LevelWon);
    EXPECT_TRUE(g.Form.BriefingOn);
}

TEST_F(LoopTest, F7DuringTheIntroLoadsTheSavedGame) {
    test_support::FakeVideoLibrary fake(dir);
    RunFrame(g);
    ASSERT_FALSE(SaveGameData(g.Form, g.Data.AppPath()));
    g.Form.CinematicsOn = true;
    KeyAtFrame keys{&g, {{2, kKeyF7}}};
    fake.SetUp(50, &KeyAtFrame::Hook, &keys);
    RunFrame(g);
    EXPECT_EQ(fake.Record().draws, 2);
    EXPECT_TRUE(g.Form.BattleOn); // the loaded game's battle started in that frame
    EXPECT_FALSE(g.Form.MenuOn);
}

TEST_F(LoopTest, ClosingTheWindowEndsTheFilm) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto error = GameWindow::Open(true, 1, PictureFit::Smooth, g.Window);
    ASSERT_FALSE(error) << *error;
    test_support::FakeVideoLibrary fake(dir);
    RunFrame(g);
    g.Form.CinematicsOn = true;
    fake.SetUp(50, [](int frame, void*) {
        if (frame == 2) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    RunFrame(g);
    EXPECT_EQ(fake.Record().draws, 2);
    EXPECT_FALSE(g.Form.LoopRunning);
    g.Window.reset();
}

TEST_F(LoopTest, StartBattleLoadsTheMapAndGoesLive) {
    RunFrame(g);
    g.Form.MenuOn = true;
    g.Form.ViewRect = Rect{};
    g.Form.StartViewX = 16;
    g.Form.StartViewY = 32;
    g.Form.StartBattle = true;
    size_t flips = screen->flips.size();
    RunFrame(g);
    EXPECT_TRUE(screen->flips[flips].wait); // the loading picture
    EXPECT_EQ(g.Form.ViewRect, (Rect{16, 32, 816, 632}));
    EXPECT_TRUE(g.Form.MapViewOn);
    EXPECT_TRUE(g.Form.BattleOn);
    EXPECT_FALSE(g.Form.MenuOn);
    EXPECT_FALSE(g.Form.StartBattle);
}

// The music and the effects on a recording device, through the loop.
class LoopSoundTest : public LoopTest {
  protected:
    void SetUp() override {
        LoopTest::SetUp();
        g.Music.Attach(&audio, extractor.Function());
        g.Music.SetUpPlaylist();
        g.Sounds.Attach(&audio);
    }
    test_support::RecordingAudio audio;
    test_support::RecordingExtractor extractor;
};

TEST_F(LoopSoundTest, TheMainMenuPageRestartsTheCurrentTuneWheneverItHasStopped) {
    g.Music.LoadTuneFromPack(kMenuTune);
    RunFrame(g); // the start-up loading
    RunFrame(g); // the intro request leads to the menu
    ASSERT_TRUE(g.Form.MenuOn);
    RunFrame(g);
    audio.tunePlaying = false; // the tune came to its end
    RunFrame(g);
    g.Form.MenuPage = MenuScreenPage::Load; // another page of the menu leaves it ended
    audio.tunePlaying = false;
    RunFrame(g);
    EXPECT_EQ(audio.calls,
              (std::vector<std::string>{"load battlelust(final).mid", "play", "play"}));
}

TEST_F(LoopSoundTest, ALevelLoadedFromTheVictoryPictureBringsItsTuneWhichStartsWithTheBattle) {
    StartBattle();
    g.Music.LoadTuneFromPack(kMenuTune);
    g.Music.PlayTune();
    g.Form.CinematicsOn = false;
    g.Form.LevelWon = true;
    RunFrame(g);
    audio.calls.clear();
    Key(kKeyEscape);
    RunFrame(g);
    // Esc stops the music, the level loaded brings its tune (entry 3 of the playlist) and the
    // loading screen stops the music again; nothing starts it before the battle.
    EXPECT_EQ(g.Form.MusicTrack, 3);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"stop", "stop", "load forest1.mid", "stop"}));
    EXPECT_TRUE(g.Form.BriefingOn);

    audio.calls.clear();
    g.Form.BriefingOn = false;
    g.Form.StartBattle = true;
    RunFrame(g);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"stop", "play"}));
}

TEST_F(LoopSoundTest, TheVictoryFilmStopsTheMusicAndTheMusicTimerStartsNoTuneOverIt) {
    test_support::FakeVideoLibrary fake(dir);
    // Each frame of the film takes 100 ms on the clock: the 200 ms music timer falls due
    // ten times while it plays.
    struct Tick {
        VirtualClock* clock;
        static void Hook(int, void* user) { static_cast<Tick*>(user)->clock->Advance(100); }
    } tick{clockPtr};
    fake.SetUp(20, &Tick::Hook, &tick);
    StartBattle();
    g.Music.LoadTuneFromPack("odd.mid");
    g.Music.PlayTune();
    EnableTimer(g.Form, g.Form.tmMusic);
    g.Form.CinematicsOn = true;
    g.Form.LevelWon = true;
    RunFrame(g); // the level is decided
    audio.calls.clear();
    RunFrame(g); // the film, then the next level
    EXPECT_EQ(fake.Record().draws, 21);
    // The music stops before the film; after it the level's tune (entry 3) is loaded and the
    // loading screen stops the music again.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"stop", "stop", "load forest1.mid", "stop"}));
    EXPECT_FALSE(g.Form.FilmShowing);
}

TEST_F(LoopSoundTest, ARunningExplosionIsHeardForThePlayersElementsOnly) {
    StartBattle();
    g.Form.BattleJoined = true;
    for (auto [side, heard] : {std::pair{kComputerSide, false}, std::pair{kPlayerSide, true}}) {
        SCOPED_TRACE(side);
        g.Form.ElementCount(side) = 1;
        ElementRecord& e = g.Form.Elements(side)[1];
        e.ElType = 1;
        e.Life = e.MaxLife = 100;
        e.X = e.Y = 500;
        e.ExplKind = ExplosionKind::BlowHit; // a blow landed on it
        e.ExplX = e.ExplY = 500;
        audio.calls.clear();
        RunFrame(g);
        EXPECT_EQ(audio.calls,
                  heard ? std::vector<std::string>{"start 5"} : std::vector<std::string>{});
        e.ExplKind = ExplosionKind::None;
    }
}

TEST_F(LoopSoundTest, TheMapFramePlaysTheRequestedSoundsAndAFilmKeepsTheMusicTimerQuiet) {
    StartBattle();
    g.Form.oElementCount = 2;
    g.Form.oElements[1].SndMelee = 1;
    g.Form.oElements[2].SndMelee = 1;
    RunFrame(g);
    EXPECT_EQ(audio.calls, std::vector<std::string>{"start 6"});
    EXPECT_EQ(g.Form.oElements[2].SndMelee, 0);

    // While a cinematic is on the screen the music timer does nothing, though it is due.
    g.Music.LoadTuneFromPack(kMenuTune);
    EnableTimer(g.Form, g.Form.tmMusic);
    g.Form.FilmShowing = true;
    audio.calls.clear();
    for (int i = 0; i < 10; ++i)
        RunFrame(g);
    EXPECT_TRUE(audio.calls.empty());
    g.Form.FilmShowing = false;
    g.Form.MusicTrack = 3;
    for (int i = 0; i < 4; ++i) // the timer's 200 ms
        RunFrame(g);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"load odd.mid", "play"}));
}

// Form_KeyDown from given states.
struct KeyCase {
    const char* what;
    int key;
    void (*before)(Form1&);
    void (*check)(const Form1&);
};

TEST_F(LoopTest, KeyCommands) {
    const KeyCase cases[] = {
        {"Esc in a live battle opens the menu at its main page", kKeyEscape,
         [](Form1& f) {
             f.MapViewOn = f.BattleOn = f.GameInProgress = true;
             f.MenuPage = MenuScreenPage::Save; // left there with a failed save
             f.MenuNotice = "The game was not saved";
         },
         [](const Form1& f) {
             EXPECT_TRUE(f.MenuOn);
             EXPECT_FALSE(f.MapViewOn || f.BattleOn);
             EXPECT_TRUE(f.GameInProgress);
             EXPECT_EQ(f.MenuPage, MenuScreenPage::Main);
             EXPECT_EQ(f.MenuNotice, "");
         }},
        {"Esc in the menu over a battle resumes it", kKeyEscape,
         [](Form1& f) { f.MenuOn = f.GameInProgress = true; },
         [](const Form1& f) {
             EXPECT_FALSE(f.MenuOn);
             EXPECT_TRUE(f.MapViewOn && f.BattleOn);
         }},
        {"Esc in the menu without a game does nothing", kKeyEscape,
         [](Form1& f) { f.MenuOn = true; },
         [](const Form1& f) {
             EXPECT_TRUE(f.MenuOn);
             EXPECT_FALSE(f.MapViewOn);
         }},
        {"Esc on the element screen abandons it", kKeyEscape,
         [](Form1& f) { f.ElementScreenOn = true; },
         [](const Form1& f) {
             EXPECT_FALSE(f.ElementScreenOn);
             EXPECT_TRUE(f.MenuOn);
         }},
        {"Esc during the credits returns to the menu", kKeyEscape,
         [](Form1& f) { f.CreditsOn = true; },
         [](const Form1& f) {
             EXPECT_FALSE(f.CreditsOn);
             EXPECT_TRUE(f.MenuOn);
         }},
        {"Esc during the epilogue skips to the credits", kKeyEscape,
         [](Form1& f) {
             f.EpilogueOn = true;
             f.EpilogueScroll = 120;
         },
         [](const Form1& f) {
             EXPECT_FALSE(f.EpilogueOn);
             EXPECT_TRUE(f.CreditsOn);
             EXPECT_FALSE(f.MenuOn);
             EXPECT_EQ(f.CreditsTop, 0);
         }},
        {"Esc skips the briefing", kKeyEscape, [](Form1& f) { f.BriefingOn = true; },
         [](const Form1& f) {
             EXPECT_FALSE(f.BriefingOn);
             EXPECT_TRUE(f.ElementScreenOn);
             EXPECT_FALSE(f.MenuOn);
         }},
        {"Esc on the defeat picture loads the level", kKeyEscape,
         [](Form1& f) {
             f.LevelLost = true;
             f.CitadelDestroyed = FallenCitadel::Player;
             f.tmMessages.Enabled = true;
         },
         [](const Form1& f) {
             EXPECT_FALSE(f.LevelLost);
             EXPECT_EQ(f.CitadelDestroyed, FallenCitadel::None);
             EXPECT_FALSE(f.tmMessages.Enabled);
             EXPECT_TRUE(f.LoadLevelPending);
             EXPECT_FALSE(f.MenuOn);
             EXPECT_EQ(f.LevelTitle, "EDGE OF THE STORM"); // the level was loaded again
             EXPECT_EQ(f.AiFrameCounter, 1);
         }},
        {"any key ends a cinematic", 65, [](Form1& f) { f.VideoPlaying = true; },
         [](const Form1& f) { EXPECT_FALSE(f.VideoPlaying); }},
        {"C switches debug mode on", 67, [](Form1&) {},
         [](const Form1& f) { EXPECT_TRUE(f.DebugOn); }},
        {"C switches it off again", 67, [](Form1& f) { f.DebugOn = true; },
         [](const Form1& f) { EXPECT_FALSE(f.DebugOn); }},
        {"L toggles the collision overlay and fades it", 76,
         [](Form1& f) { f.CollisionOverlayOn = true; },
         [](const Form1& f) {
             EXPECT_FALSE(f.CollisionOverlayOn);
             EXPECT_TRUE(f.CollisionFading);
         }},
        {"Space toggles the panel", kKeySpace, [](Form1& f) { f.PanelVisible = true; },
         [](const Form1& f) { EXPECT_FALSE(f.PanelVisible); }},
        {"M with mana asks for a manastone and ends", 77,
         [](Form1& f) {
             f.oMana = 10;
             f.DebugOn = true;
         },
         [](const Form1& f) {
             EXPECT_TRUE(f.StonePending);
             EXPECT_FALSE(f.StoneButtonFlash); // drawn before the frame, it would not show
             EXPECT_FALSE(f.ShowMapCoords);
         }},
        {"M during the cool-down does not", 77,
         [](Form1& f) {
             f.oMana = 10;
             f.oStonePlacing = true;
         },
         [](const Form1& f) { EXPECT_FALSE(f.StonePending || f.StoneButtonFlash); }},
        {"M without mana toggles the coordinates in debug mode", 77,
         [](Form1& f) { f.DebugOn = true; },
         [](const Form1& f) {
             EXPECT_FALSE(f.StonePending);
             EXPECT_TRUE(f.ShowMapCoords);
         }},
        {"M without mana and debug does nothing", 77, [](Form1&) {},
         [](const Form1& f) { EXPECT_FALSE(f.StonePending || f.ShowMapCoords); }},
        {"G jumps to the good ending in debug mode", 71,
         [](Form1& f) {
             f.DebugOn = true;
             f.BattleOn = true;
             f.FinalArcEnd = 7;
         },
         [](const Form1& f) {
             EXPECT_EQ(f.CampaignArc, 2);
             EXPECT_EQ(f.CampaignLevel, 6);
             EXPECT_TRUE(f.LevelWon);
         }},
        {"E jumps to the evil ending in debug mode", 69,
         [](Form1& f) {
             f.DebugOn = true;
             f.BattleOn = true;
             f.FinalArcEnd = 7;
         },
         [](const Form1& f) {
             EXPECT_EQ(f.CampaignArc, 3);
             EXPECT_TRUE(f.LevelWon);
         }},
        {"V wins the level in debug mode", 86,
         [](Form1& f) {
             f.DebugOn = true;
             f.BattleOn = true;
         },
         [](const Form1& f) { EXPECT_TRUE(f.LevelWon); }},
        // After the campaign's end no level follows the position: winning one there would
        // load a level that does not exist.
        {"V outside a battle decides nothing", 86,
         [](Form1& f) {
             f.DebugOn = true;
             f.CampaignArc = 2;
             f.CampaignLevel = 7;
         },
         [](const Form1& f) { EXPECT_FALSE(f.LevelWon); }},
        {"G outside a battle decides nothing", 71, [](Form1& f) { f.DebugOn = true; },
         [](const Form1& f) {
             EXPECT_FALSE(f.LevelWon);
             EXPECT_EQ(f.CampaignArc, 1);
         }},
        {"Y into a final arc keeps the level within it", 89,
         [](Form1& f) {
             f.DebugOn = true;
             f.OpeningArcEnd = 9;
             f.FinalArcEnd = 7;
             f.CampaignLevel = 8;
         },
         [](const Form1& f) {
             EXPECT_EQ(f.CampaignArc, 2);
             EXPECT_EQ(f.CampaignLevel, 6);
         }},
        {"Y moves to the next arc, after 3 back to 1", 89,
         [](Form1& f) {
             f.DebugOn = true;
             f.CampaignArc = 3;
         },
         [](const Form1& f) { EXPECT_EQ(f.CampaignArc, 1); }},
        {"S and F toggle their lines in debug mode", 83, [](Form1& f) { f.DebugOn = true; },
         [](const Form1& f) { EXPECT_TRUE(f.ShadowsOn); }},
    };
    auto fresh = [&] {
        // A new game state in the same installation.
        g.Form = Form1();
        for (auto& levels : g.Form.LevelFiles)
            levels.fill("level.txt");
        for (auto& units : g.Form.UnitFiles)
            units.fill("units.txt");
        g.Form.CampaignArc = g.Form.CampaignLevel = 1;
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        c.before(g.Form);
        Form_KeyDown(g, c.key, 0);
        c.check(g.Form);
    }
    // Without debug mode the debug keys do nothing.
    for (int key : {71, 69, 86, 89, 83, 70}) {
        fresh();
        Form_KeyDown(g, key, 0);
        EXPECT_FALSE(g.Form.LevelWon || g.Form.ShadowsOn || g.Form.ShowFps) << key;
        EXPECT_EQ(g.Form.CampaignArc, 1) << key;
    }
}

// From the menu after a finished campaign, New Game: the opening arc starts from scratch and
// its first level loads behind the loading screen in the frame of the click.
void NewGameAfterACampaign(Game& g) {
    RunFrame(g); // loading
    RunFrame(g); // the menu
    ASSERT_TRUE(g.Form.MenuOn);
    g.Form.CampaignArc = 2;
    g.Form.CampaignLevel = 7;
    g.Form.Alignment = -12;
    g.Form.oLifePower = 3, g.Form.oDeathMax = 80;
    g.Feed.PointerX = 300;
    g.Feed.PointerY = 240;
    g.Feed.Buttons[0] = 128;
    RunFrame(g);
    EXPECT_FALSE(g.Form.MenuOn);
    EXPECT_TRUE(g.Form.BriefingOn);
    EXPECT_EQ(g.Form.CampaignArc, 1);
    EXPECT_EQ(g.Form.CampaignLevel, 1);
    EXPECT_EQ(g.Form.Alignment, 0);
    EXPECT_EQ(g.Form.oLifePower, 50);
    EXPECT_EQ(g.Form.oDeathMax, 50);
    EXPECT_EQ(g.Form.BriefingScroll, 500);
    EXPECT_EQ(g.Form.BriefingLineCount, 2);
}

TEST_F(LoopTest, NewGameLeadsThroughTheBriefingToTheElementScreen) {
    NewGameAfterACampaign(g);
    const int frames = 300 + 30 * g.Form.BriefingLineCount;
    for (int frame = 1; frame < frames; ++frame) {
        RunFrame(g);
        ASSERT_TRUE(g.Form.BriefingOn) << frame;
    }
    EXPECT_EQ(std::count(text.texts.begin(), text.texts.end(), "- Press Esc to Skip Intro -"),
              frames - 1);
    RunFrame(g);
    EXPECT_FALSE(g.Form.BriefingOn);
    EXPECT_TRUE(g.Form.ElementScreenOn);
    EXPECT_FALSE(g.Form.GameInProgress);
}

TEST_F(LoopTest, EscSkipsTheBriefingAtOnce) {
    NewGameAfterACampaign(g);
    RunFrame(g);
    Key(kKeyEscape);
    RunFrame(g);
    EXPECT_FALSE(g.Form.BriefingOn);
    EXPECT_TRUE(g.Form.ElementScreenOn);
    EXPECT_EQ(g.Form.BriefingScroll, 499); // one frame of it was shown
}

TEST_F(LoopTest, AHeldButtonClicksOnceOnThePageItWasPressedOn) {
    RunFrame(g);
    RunFrame(g);
    // Options, on the spot where the options page has its fifth toggle.
    g.Feed.PointerX = 200;
    g.Feed.PointerY = 360;
    g.Feed.Buttons[0] = 128;
    for (int i = 0; i < 4; ++i)
        RunFrame(g);
    EXPECT_EQ(g.Form.MenuPage, MenuScreenPage::Options);
    EXPECT_FALSE(g.Form.OptCitadelGlow);
    EXPECT_EQ(g.Form.OptionButtons[4], ButtonLook::Normal); // nor did the highlight
    g.Feed.Buttons[0] = 0;
    RunFrame(g);
    EXPECT_TRUE(g.Form.MouseClicked); // for the one frame after the release
    RunFrame(g);
    EXPECT_FALSE(g.Form.MouseClicked);
    Click(g, 200, 360);
    EXPECT_TRUE(g.Form.OptCitadelGlow);
    EXPECT_EQ(g.Form.OptionButtons[4], ButtonLook::Highlighted);
}

TEST_F(LoopTest, OptionsLeftWithEscStayInEffectWithoutBeingStored) {
    StartBattle();
    RunFrame(g);
    Key(kKeyEscape);
    RunFrame(g);
    ASSERT_TRUE(g.Form.MenuOn);
    Click(g, 300, 360); // Options
    Click(g, 200, 250); // the second option
    EXPECT_TRUE(g.Form.OptExplosionAlpha);
    Key(kKeyEscape);
    RunFrame(g);
    EXPECT_TRUE(g.Form.BattleOn);
    EXPECT_TRUE(g.Form.OptExplosionAlpha);
    EXPECT_FALSE(fs::exists(dir / "zelk.ini"));
    // Esc opens the menu at its main page again.
    Key(kKeyEscape);
    RunFrame(g);
    EXPECT_EQ(g.Form.MenuPage, MenuScreenPage::Main);
}

TEST_F(LoopTest, EscLeavesTheOptionsPageWhenTheOptionsCannotBeStored) {
    fs::create_directories(dir / "zelk.ini" / "keep"); // nothing can replace a folder
    RunFrame(g);
    RunFrame(g);
    ASSERT_FALSE(g.Form.GameInProgress);
    Click(g, 300, 360); // Options
    Click(g, 200, 250); // the second option
    Click(g, 340, 420); // OK, which cannot store them
    ASSERT_EQ(g.Form.MenuPage, MenuScreenPage::Options);
    ASSERT_FALSE(g.Form.MenuNotice.empty());
    Key(kKeyEscape);
    RunFrame(g);
    EXPECT_TRUE(g.Form.MenuOn);
    EXPECT_EQ(g.Form.MenuPage, MenuScreenPage::Main);
    EXPECT_EQ(g.Form.MenuNotice, "");
    EXPECT_TRUE(g.Form.OptExplosionAlpha); // still in effect
    EXPECT_TRUE(fs::is_directory(dir / "zelk.ini" / "keep"));
}

TEST_F(LoopTest, LoadOrSaveOpensTheSavePageOverABattleAndTheLoadPageOtherwise) {
    RunFrame(g);
    RunFrame(g);
    Click(g, 300, 300);
    EXPECT_EQ(g.Form.MenuPage, MenuScreenPage::Load);
    Click(g, 700, 450); // Back
    Click(g, 300, 240); // New Game
    Key(kKeyEscape);    // the briefing
    RunFrame(g);
    ASSERT_TRUE(g.Form.ElementScreenOn);
    g.Form.ElementScreenOn = false; // as the screen's OK button leaves it
    g.Form.MapViewOn = g.Form.BattleOn = true;
    RunFrame(g);
    Key(kKeyEscape);
    RunFrame(g);
    Click(g, 300, 300);
    EXPECT_EQ(g.Form.MenuPage, MenuScreenPage::Save);
    Click(g, 330, 400); // Save: the battle resumes
    EXPECT_TRUE(fs::exists(dir / "Saves" / "save001.sav"));
    EXPECT_TRUE(g.Form.BattleOn);
    EXPECT_FALSE(g.Form.MenuOn);
}

TEST_F(LoopTest, ExitLeavesTheLoop) {
    RunFrame(g);
    RunFrame(g);
    g.Feed.PointerX = 300;
    g.Feed.PointerY = 450;
    g.Feed.Buttons[0] = 128;
    Game_Loop(g); // returns after the frame of the click
    EXPECT_FALSE(g.Form.LoopRunning);
    EXPECT_EQ(g.FrameNumber, 3u);
}

TEST_F(LoopTest, TheLiveBattleShowsTheMessagesAndTheirOkButtonStepsThem) {
    ClearMap(g.Form, g.Data, true); // the level and its messages
    StartBattle();
    RunFrame(g); // the first live frame starts tmMessages
    text.texts.clear();
    RunFrame(g); // its first tick shows the first block
    EXPECT_NE(std::find(text.texts.begin(), text.texts.end(), "Oriel: Wake, Ithren."),
              text.texts.end());
    ASSERT_EQ(g.Form.MessageY, 80);
    // With SHIFT held the button does nothing.
    g.Feed.Keys[kScanLeftShift] = 128;
    RunFrame(g);
    Click(g, 645, 90);
    EXPECT_EQ(g.Form.MessageClock, 1);
    g.Feed.Keys[kScanLeftShift] = 0;
    RunFrame(g);
    Click(g, 645, 90);
    EXPECT_EQ(g.Form.MessageClock, 15);
    EXPECT_EQ(g.Form.ShownMessages[1], "Objective - Destroy enemy Citadel");
    // While the menu is open the clock stays.
    Key(kKeyEscape);
    RunFrame(g);
    Click(g, 645, 90);
    EXPECT_EQ(g.Form.MessageClock, 15);
}

TEST_F(LoopTest, AGameLoadedWhileTheMessagesArePausedShowsNoBlockOfTheLevelBefore) {
    StartBattle();
    RunFrame(g);
    RunFrame(g);
    ASSERT_EQ(SaveGameData(g.Form, dir), std::nullopt);
    // The level is won: its follow-up stops the message timeline with a block on show.
    g.Form.ShownMessages[1] = "Kesh: the last words of the level before";
    g.Form.MessageLineCount = 1;
    DisableTimer(g.Form.tmMessages);
    g.Form.MapViewOn = g.Form.BattleOn = false;
    Key(kKeyF7);
    RunFrame(g); // loads, and starts the battle behind the loading screen
    text.texts.clear();
    RunFrame(g); // the first live frame: the box is drawn before any tick
    EXPECT_TRUE(g.Form.BattleOn);
    EXPECT_EQ(
        std::find(text.texts.begin(), text.texts.end(), "Kesh: the last words of the level before"),
        text.texts.end());
    EXPECT_NE(std::find(text.texts.begin(), text.texts.end(), "-Message-"), text.texts.end());
    RunFrame(g);
    EXPECT_EQ(g.Form.ShownMessages[1], "Oriel: Wake, Ithren.");
}

TEST_F(LoopTest, F6SavesOnlyInALiveBattleAndF7LoadsFromAnyScreen) {
    const fs::path save = dir / "Saves" / "save001.sav";
    struct {
        const char* what;
        void (*before)(Form1&);
        bool saved;
    } cases[] = {
        {"live battle", [](Form1& f) { f.GameInProgress = true; }, true},
        {"menu", [](Form1& f) { f.GameInProgress = f.MenuOn = true; }, false},
        {"briefing", [](Form1& f) { f.GameInProgress = f.BriefingOn = true; }, false},
        {"element screen", [](Form1& f) { f.GameInProgress = f.ElementScreenOn = true; }, false},
        {"victory picture", [](Form1& f) { f.PlayVictoryCinematic = true; }, false},
        {"no game", [](Form1&) {}, false},
    };
    StartBattle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(save);
        bool inProgress = g.Form.GameInProgress, menu = g.Form.MenuOn;
        c.before(g.Form);
        g.Form.ErrorShown = false;
        Form_KeyDown(g, kKeyF6, 0);
        EXPECT_EQ(fs::exists(save), c.saved);
        // "Game Saved..." only after a save.
        EXPECT_EQ(g.Form.ErrorShown, c.saved);
        if (c.saved) {
            EXPECT_EQ(g.Form.ErrorNum, ErrorCue::GameSaved);
        }
        g.Form.GameInProgress = inProgress;
        g.Form.MenuOn = menu;
        g.Form.BriefingOn = g.Form.ElementScreenOn = g.Form.PlayVictoryCinematic = false;
    }
    // F7 from the menu before any game: the saved game's battle starts.
    g.Form.GameInProgress = true;
    Form_KeyDown(g, kKeyF6, 0);
    ASSERT_TRUE(fs::exists(save));
    g.Form.MenuOn = true;
    g.Form.GameInProgress = false;
    Form_KeyDown(g, kKeyF7, 0);
    EXPECT_TRUE(g.Form.StartBattle);
    RunFrame(g);
    EXPECT_TRUE(g.Form.BattleOn);
    EXPECT_FALSE(g.Form.MenuOn);
}

TEST_F(LoopTest, F12SavesAScreenshotOrSaysWhyNot) {
    StartBattle();
    RunFrame(g);
    const fs::path shots = dir / "Screenshots";
    Key(kKeyF12);
    RunFrame(g);
    ASSERT_TRUE(fs::is_directory(shots));
    ASSERT_EQ(std::distance(fs::directory_iterator(shots), {}), 1);
    RgbImage shot;
    EXPECT_EQ(ReadImageFile(fs::directory_iterator(shots)->path(), shot), std::nullopt);
    EXPECT_EQ(shot.Width, 800);
    EXPECT_FALSE(g.Form.ErrorShown);

    // A full disk, as a file size limit makes it: told, shown as a cue, nothing left behind.
    fs::remove_all(shots);
    fs::create_directories(shots);
    FileSizeLimit fullDisk(100);
    ASSERT_TRUE(fullDisk.Set());
    Key(kKeyF12); // the message goes to standard error (cut short by the limit too)
    RunFrame(g);
    fullDisk.Lift();
    EXPECT_TRUE(g.Form.ErrorShown);
    EXPECT_EQ(g.Form.ErrorNum, ErrorCue::ScreenshotFailed);
    EXPECT_EQ(std::distance(fs::directory_iterator(shots), {}), 0);
}

TEST_F(LoopTest, AFailedSaveIsNotReportedAsSaved) {
    StartBattle();
    g.Form.GameInProgress = true;
    // "Saves" cannot be made: a file stands in its place.
    std::ofstream(dir / "Saves") << "in the way";
    ::testing::internal::CaptureStderr();
    Form_KeyDown(g, kKeyF6, 0);
    std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("The game was not saved"), std::string::npos) << told;
    EXPECT_EQ(told.find("The game was not saved"), told.rfind("The game was not saved")) << told;
    EXPECT_EQ(told.find("Game Saved"), std::string::npos);
    EXPECT_FALSE(g.Form.ErrorShown);
}

TEST_F(LoopTest, ClosingTheWindowEndsTheLoopAndWindowKeysAreCommands) {
    setenv("SDL_VIDEODRIVER", "dummy", 1); // a window without a display
    auto error = GameWindow::Open(true, 1, PictureFit::Smooth, g.Window);
    ASSERT_FALSE(error) << *error;
    g.Graphics.Display.Screen = g.Window.get();
    StartBattle();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_C;
    key.key.keysym.sym = SDLK_c;
    SDL_PushEvent(&key);
    RunFrame(g);
    EXPECT_TRUE(g.Form.DebugOn);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    RunFrame(g);
    EXPECT_FALSE(g.Form.LoopRunning);
    g.Graphics.Display.Screen = nullptr;
    g.Window.reset();
}

TEST_F(LoopTest, ThePointerIsDrawnIntoTheFrameWhereTheWindowCannotShowIt) {
    StartBattle();
    g.Form.MouseX = 400;
    g.Form.MouseY = 300;
    // Headless: every frame draws its cursor, as before.
    RunFrame(g);
    EXPECT_TRUE(g.Graphics.Display.DrawsCursor);
    ASSERT_TRUE(g.Graphics.Display.Cursor);
    // A window whose desktop has no colour cursors (SDL's dummy driver): the first frame
    // hands it the picture, which it cannot show; from the next one the frames draw it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto error = GameWindow::Open(true, 1, PictureFit::Smooth, g.Window);
    ASSERT_FALSE(error) << *error;
    RunFrame(g);
    EXPECT_FALSE(g.Graphics.Display.DrawsCursor);
    EXPECT_FALSE(g.Window->ShowsCursorPictures());
    RunFrame(g);
    EXPECT_TRUE(g.Graphics.Display.DrawsCursor);
    ASSERT_TRUE(g.Graphics.Display.Cursor);
    // The player who asked for the drawn pointer gets it in every frame.
    g.Window.reset();
    ASSERT_FALSE(GameWindow::Open(true, 1, PictureFit::Smooth, g.Window));
    g.Prefs.DrawnCursor = true;
    RunFrame(g);
    EXPECT_TRUE(g.Graphics.Display.DrawsCursor);
    EXPECT_TRUE(g.Window->ShowsCursorPictures()); // never asked
    g.Window.reset();
}

TEST_F(LoopTest, KeysAreHandledOnlyInTheYield) {
    StartBattle();
    Key(67);
    EXPECT_FALSE(g.Form.DebugOn);
    RunFrame(g);
    EXPECT_TRUE(g.Form.DebugOn);
    EXPECT_TRUE(g.PendingKeys.empty());
}

} // namespace

/*
 * Brings the game up from the launch options, runs it and takes it down again. Form_Load is the
 * way through: StartGame, Game_Loop, EndGame, then the exit status. StartGame depends on its
 * order: player files come before settings, the seed before the recording, and the level, clock,
 * display and sound before the recorder or replayer begins. Its steps report failure in three
 * ways: a status to exit with, false after a message box, or a FatalError. A replay puts its
 * recorded start and seed in place of the command line's before the settings and the level are
 * read.
 */
#include "shell/startup.h"

#include "core/fatal_error.h"
#include "platform/file_replace.h"
#include "platform/game_window.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/player_files.h"
#include "platform/temp_directory.h"
#include "platform/text_fonts.h"
#include "platform/whole_file.h"
#include "screens/element_screen.h"
#include "shell/campaign.h"
#include "shell/main_loop.h"
#include "shell/pack_pictures.h"
#include "shell/replay_session.h"
#include "shell/screen_flow.h"
#include "shell/settings.h"
#include "world/inventory.h"
#include "world/level_loading.h"
#include "world/save_game.h"
#include "world/text_values.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace zelk {

// The baseline under everything else. Settings, preferences and a level named on the command line
// are applied afterwards and overwrite parts of it, so it has to run first.
void SetStartValues(Form1& f) {
    f.LoopRunning = true;
    f.MenuPage = MenuScreenPage::Main;
    SetStartPowers(f);
    f.EpilogueScroll = 500;
    f.BriefingScroll = 500;
    f.PanelVisible = true;
    f.CampaignLevel = 1;
    f.eGuardStone = 1;
    f.InvFirst = 0;
    f.InvLast = 4;
    f.CursorKind = PointerCursor::Normal;
    f.CollisionOverlayOn = true;
    f.CollisionOverlayAlpha = 140;
    f.Fps = 1;
    f.FrameDelay = 56;
    f.AiInterval = 16;
}

int LoadStartValuesAndSettings(Form1& f, const std::filesystem::path& settingsDirectory,
                               const LaunchOptions& options, bool playerCopies) {
    // StartGame has filled in the seed by now, so the number noted in a recording is the one used
    // here. The clock serves only callers that give none.
    f.Rng.Seed(options.Seed ? *options.Seed : ClockSeed());
    SetStartValues(f);
    SetUpCampaign(f);

    // 1000 / 18 is about 55.56, so a frame lasts 56 ms, the value SetStartValues also gives.
    f.FrameDelay = static_cast<Integer>(Nearest(1000.0 / 18));
    f.AiInterval = 16;

    // The two readers share one signature, so one loop serves both files and stops at the first
    // error. They only ever switch options on, so a line that is not 1 leaves the option as it
    // stood.
    for (auto [name, read] : {std::pair{kSettingsFile, &ReadSettings},
                              std::pair{kCinematicsFile, &ReadCinematicsSetting}}) {
        if (auto error = read(f, ResolvePath(settingsDirectory, name), playerCopies)) {
            ShowErrorMessage("zelk cannot start", *error, !options.Headless);
            return 1;
        }
    }
    return 0;
}

bool ReadScript(Game& g) {
    if (!g.Options.InputScript) return true;
    if (auto error = ReadInputScript(*g.Options.InputScript, g.Script)) {
        ShowErrorMessage("zelk cannot start", *error, !g.Options.Headless);
        return false;
    }
    return true;
}

bool OpenOpponentTrace(Game& g) {
    if (!g.Options.TraceOpponent) return true;
    // An existing trace of that name is emptied here, even if a later step of the start fails.
    g.OpponentTraceFile.open(*g.Options.TraceOpponent, std::ios::out | std::ios::trunc);
    if (!g.OpponentTraceFile) {
        ShowErrorMessage("zelk cannot start",
                         "The opponent trace \"" + g.Options.TraceOpponent->string() +
                             "\" cannot be written. Choose a file in a folder you can write to.");
        return false;
    }
    return true;
}

void LoadPlayerPreferences(Game& g) {
    g.PreferencesFile = g.Data.Player().Settings / kPreferencesFile;
    PreferencesRead read = LoadPreferences(g.PreferencesFile);
    // A bad line is told and its default used: the game can go on.
    for (const std::string& problem : read.Problems)
        std::fprintf(stderr, "zelk: %s\n", problem.c_str());
    // Both copies start out equal. The command line's difficulty goes to the form alone, so an
    // override for one run does not get into the preferences.
    g.Prefs = g.StoredPrefs = read.Prefs;
    g.Form.Difficulty = g.Options.Difficulty.value_or(g.Prefs.Difficulty);
}

void InitInput(Game& g) {
    // The mouse and keyboard are the window's, or the input script plays them; the pointer
    // rests mid-screen until either moves it.
    g.Feed = DeviceFeed();
    // Playback of an input script starts from its first event.
    g.NextScriptEvent = 0;
    g.PendingKeys.clear();
}

void LoadFirstLevel(Form1& f, DataSource& data, const LaunchOptions& options) {
    // With both options given, the battle wins. The pair holds the arc, then the level: (2, 3) is
    // level 3 of arc 2.
    if (const auto& level = options.Battle ? options.Battle : options.ElementScreen) {
        // A battle started from the command line begins from a cleared world, as one
        // started from the menu does.
        f.CampaignArc = static_cast<Integer>(level->first);
        f.CampaignLevel = static_cast<Integer>(level->second);
        ClearAndLoadLevel(f, data);
        // Straight into the battle: the inventory the element-selection screen would give
        // with every stock taken as it is, so that the battle can summon.
        if (options.Battle) TakeStocksAsTheyAre(f);
    } else {
        LoadCurrentLevel(f, data);
    }
}

void SetUpPlayerFiles(PackFiles& data, bool systemInstallation) {
    // For a system installation the write test is skipped and the answer is simply no. A failure
    // in this function is thrown, as nothing later can run without a place for settings and saves.
    const std::filesystem::path& install = data.AppPath();
    // A system installation is never written to, not even by root.
    auto files = ChoosePlayerFiles(install, !systemInstallation && DirectoryWritable(install),
                                   [](const char* name) { return std::getenv(name); });
    if (!files)
        throw FatalError("The installation directory " + install.string() +
                         " cannot be written, and no home directory names a place for your "
                         "settings and saved games. Set HOME, or XDG_CONFIG_HOME and "
                         "XDG_DATA_HOME.");
    if (auto error = PreparePlayerFiles(*files, install, {kSettingsFile, kCinematicsFile}))
        throw FatalError(*error);
    // Set last, once the files are prepared; the steps after this one look up their paths through
    // Player().
    data.SetPlayerFiles(*files);
}

void RemoveWhatKilledRunsLeft(PackFiles& data) {
    // Needs the paths SetUpPlayerFiles has just chosen, and runs before this run writes files of
    // its own. A path that came out empty names nothing to clean up and is passed over.
    const PlayerFiles& files = data.Player();
    RemoveStaleTempFiles(data.Packer.TempListPath());
    RemoveStaleTempDirectories();
    for (const std::filesystem::path& written :
         {ResolvePath(files.Data, kSaveFile), ResolvePath(files.Settings, kSettingsFile),
          ResolvePath(files.Data, "\\Screenshots\\*.png"), data.Packer.TempListPath()})
        if (!written.empty()) RemoveStaleReplacements(written);
}

void InitMusicAndSound(Game& g) {
    // Audio stays null when headless or when no device opens. That is no error: the null pointer
    // is attached below and the start goes on.
    if (!g.Options.Headless) {
        std::string error, midiError;
        g.Audio = OpenAudioOutput(kEffectCount, error, midiError);
        if (!g.Audio)
            std::fprintf(stderr, "zelk: %s; the game runs without sound\n", error.c_str());
        else if (!g.Audio->CanPlayMidi())
            std::fprintf(stderr, "zelk: MIDI cannot play (%s); the game runs without music\n",
                         midiError.c_str());
    }
    // The reader holds a reference to g, so g has to outlive its use by the music.
    ReadPackEntry read = [&g](std::string_view pack, std::string_view entry) {
        return g.Data.ReadEntry(pack, entry);
    };
    if (g.Audio) g.Audio->SetVolumes(g.Prefs.MusicVolume, g.Prefs.EffectsVolume);
    // The reader has to be attached before a tune can be loaded from a pack, so the menu tune
    // comes last.
    g.Music.Attach(g.Audio.get(), read);
    g.Sounds.Attach(g.Audio.get());
    g.Music.SetUpPlaylist();
    g.Sounds.LoadSoundBuffers(read);
    g.Music.LoadTuneFromPack(kMenuTune);
}

void CloseMusicAndSound(Game& g) {
    // Playback stops and the buffers go while the device still exists. Both users are then
    // detached before the device is destroyed, so neither keeps a pointer to it.
    g.Music.StopTune();
    g.Sounds.ReleaseSoundBuffers();
    g.Music.Attach(nullptr, {});
    g.Sounds.Attach(nullptr);
    g.Audio.reset();
}

// --replay: the recorded start, seed and settings in place of the command line's and the
// player's; the player's own files are neither read nor written.
std::optional<int> PrepareReplay(Game& g, LaunchOptions& run) {
    Replay replay;
    const std::filesystem::path& file = *g.Options.Replay;
    std::optional<std::string> error = ReadReplayFile(file, replay);
    LaunchOptions recorded;
    // The options are parsed only if the file could be read; either fault ends up in the one
    // message below.
    if (!error) {
        if (auto wrong = ParseLaunchOptions(replay.Options, recorded))
            error = file.string() + ": the recorded options are not this game's: " + *wrong;
    }
    if (error) {
        ShowErrorMessage("zelk cannot play the replay", *error, !g.Options.Headless);
        return 1;
    }
    // Copied even when the recording has none, which clears a level given on the command line. The
    // chained assignments keep run, which picks the level, and g.Options, which the loading
    // sequence looks at, in step.
    run.Battle = g.Options.Battle = recorded.Battle;
    run.ElementScreen = g.Options.ElementScreen = recorded.ElementScreen;
    // Taken before the replay is moved into the player below; after that this local must not be
    // read.
    run.Seed = replay.Seed;
    g.Options.Frames = recorded.Frames;
    // Headless, the films between the battles run as fast as the rest.
    g.Options.VirtualClock = g.Options.Headless;
    g.Replayer = std::make_unique<ReplayPlayer>(std::move(replay), file, g.Options.Verify);
    // Has to come before the settings are read, since it puts the recorded ones where StartGame
    // will look for them.
    if (auto wrong = g.Replayer->PrepareFiles(g)) {
        ShowErrorMessage("zelk cannot play the replay", *wrong, !g.Options.Headless);
        return 1;
    }
    return std::nullopt;
}

// Every game a person plays is recorded, and any run asked to with --record.
void PrepareRecording(Game& g, uint64_t seed) {
    const LaunchOptions& o = g.Options;
    // --record overrides the other tests. Without it, headless, scripted and replayed runs leave
    // no recorder, so g.Recorder may be null everywhere else.
    if (!o.Record && (o.Headless || o.InputScript || o.Replay)) return;
    Replay header;
    std::string version = LaunchVersion();
    // Keeps what follows the first space: "game 1.2" becomes "1.2". Without a space, find gives
    // npos, adding 1 wraps to 0 and nothing is erased.
    version.erase(0, version.find(' ') + 1);
    if (!version.empty() && version.back() == '\n') version.pop_back();
    header.GameVersion = version;
    header.Seed = seed;
    // Writes a level as arc and number, (2, 3) as "2:3". PrepareReplay hands these options back to
    // ParseLaunchOptions, so they must stay in the command line's form.
    auto level = [](const std::pair<int, int>& l) {
        return std::to_string(l.first) + ":" + std::to_string(l.second);
    };
    if (o.Battle) header.Options = {"--battle", level(*o.Battle)};
    if (o.ElementScreen) header.Options = {"--elements", level(*o.ElementScreen)};
    // The last frame ends the loop, which the state shows.
    if (o.Frames) {
        header.Options.push_back("--frames");
        header.Options.push_back(std::to_string(*o.Frames));
    }
    // The settings and preferences as this run reads them (the game speed is one).
    for (const char* name : {kSettingsFile, kCinematicsFile, kPreferencesFile})
        if (std::string unread;
            auto text = ReadWholeFile(ResolvePath(g.Data.Player().Settings, name),
                                      kSettingsFileLimit, unread))
            header.Files.emplace_back(name, *text);
    // The header is complete and is moved away here. An empty path tells the recorder to choose a
    // file name in Replays itself.
    g.Recorder = std::make_unique<ReplayRecorder>(
        std::move(header), o.Record.value_or(std::filesystem::path()),
        g.Data.Player().Data / "Replays", g.Data.Player().Data);
}

std::optional<int> StartGame(Game& g, const LaunchOptions& options) {
    Form1& f = g.Form;
    // The options are kept whole in g.Options, while the local copy run takes the replay's or the
    // clock's seed and is what the level and settings are loaded from.
    g.Options = options;
    // A script that cannot be played is refused before anything starts.
    if (!ReadScript(g)) return 1;
    if (!OpenOpponentTrace(g)) return 1;
    SetUpPlayerFiles(g.Data, g.Install.System);
    RemoveWhatKilledRunsLeft(g.Data);
    LaunchOptions run = options;
    if (options.Replay) {
        if (auto status = PrepareReplay(g, run)) return status;
    }
    // Drawn once, before the recording is prepared, so that the header and the random generator
    // get the same number. A replay has already set its own.
    if (!run.Seed) run.Seed = ClockSeed();
    PrepareRecording(g, *run.Seed);
    // A status of 0 means success and falls through; anything else is returned as the exit status.
    if (int status = LoadStartValuesAndSettings(f, g.Data.Player().Settings, run,
                                                !g.Data.Player().InInstallation))
        return status;
    LoadPlayerPreferences(g);
    // Waits for the preferences, which hold the number to keep, though the recorder was made
    // earlier.
    if (g.Recorder) g.Recorder->KeepLast(g.Prefs.ReplaysKept);
    LoadFirstLevel(f, g.Data, run);
    // The element-selection screen's texts, read now so that a missing one is reported
    // before any campaign starts.
    LoadDescriptions(f, g.Data);

    if (options.VirtualClock)
        g.FrameClock = std::make_unique<VirtualClock>();
    else
        g.FrameClock = std::make_unique<RealClock>();
    if (g.Replayer) {
        // Takes the place of the clock made above; a replay runs on its recorded readings.
        g.FrameClock = g.Replayer->MakeClock(g);
    } else if (g.Recorder) {
        auto clock = std::make_unique<RecordingClock>(std::move(g.FrameClock));
        // The raw pointer is handed over before the move, as clock is empty after it. It stays
        // valid while g.FrameClock owns the object.
        g.Recorder->Attach(clock.get());
        g.FrameClock = std::move(clock);
    }

    // The display: a window unless headless; text in both cases.
    if (!options.Headless) {
        if (auto error = GameWindow::Open(
                options.Windowed, options.Scale,
                g.Prefs.WholeMultiples ? PictureFit::WholeMultiples : PictureFit::Smooth, g.Window))
            throw FatalError(*error + " (--headless runs without a display)");
    }
    g.Fonts = std::make_unique<TtfTextRenderer>();
    // Headless, the window pointer is null here and only the text renderer is given.
    InitDisplay(g.Graphics.Display, g.Window.get(), g.Fonts.get());
    InitInput(g);
    if (!g.Assets) g.Assets = std::make_unique<PackPictures>(g.Data);
    InitMusicAndSound(g);

    LoadStartupSurfaces(g.Graphics.Pictures, *g.Assets, f);

    f.InitialLoad = true;
    // The starting state is complete only now, with InitialLoad set. Recorder and replayer both
    // begin at this point, so the state recorded and the state compared belong to the same moment.
    if (g.Recorder) g.Recorder->Begin(g);
    // A start that differs from the recorded one ends the run only under --verify; otherwise the
    // replay plays on. EndGame is called here because Form_Load skips it when StartGame returns a
    // status.
    if (g.Replayer && !g.Replayer->Begin(g) && g.Options.Verify) {
        EndGame(g);
        return 1;
    }
    return std::nullopt;
}

void EndGame(Game& g) {
    // Recorder and replayer finish first, while the game they are given still has its pictures,
    // sound and display.
    if (g.Recorder) g.Recorder->Finish(g);
    if (g.Replayer) g.Replayer->Finish(g);
    ReleaseSurfaces(g.Graphics.Pictures);
    CloseMusicAndSound(g);
    CloseDisplay(g.Graphics.Display);
}

// --replay FILE --stats: the statistics the replay holds, without playing it.
int PrintReplayStats(const std::filesystem::path& file) {
    Replay replay;
    if (auto error = ReadReplayFile(file, replay)) {
        std::fprintf(stderr, "zelk: %s\n", error->c_str());
        return 1;
    }
    // A replay without a finished battle is a valid answer and gives status 0.
    if (replay.Stats.empty()) {
        std::printf("%s holds no finished battle.\n", file.c_str());
        return 0;
    }
    for (const auto& [frame, text] : replay.Stats) {
        // Reports are printed as they are parsed, so those before a damaged entry have already
        // gone out when this returns 1.
        auto stats = ParseBattleStats(text);
        if (!stats) {
            std::fprintf(stderr, "zelk: %s: the statistics after frame %u are damaged\n",
                         file.c_str(), frame);
            return 1;
        }
        std::fputs(BattleStatsReport(*stats).c_str(), stdout);
    }
    return 0;
}

int Form_Load(Game& g, const LaunchOptions& options) {
    if (options.Replay && options.Stats) return PrintReplayStats(*options.Replay);
    if (auto status = StartGame(g, options)) return *status;
    Game_Loop(g);
    EndGame(g);
    // The replayer outlives EndGame, so its result can still be asked for: 1 after a failed
    // checksum, otherwise 0.
    return g.Replayer ? g.Replayer->ExitStatus() : 0;
}

} // namespace zelk

#include "tools/bot/bot_campaign.h"

#include "core/fatal_error.h"
#include "media/cinematics.h"
#include "platform/temp_directory.h"
#include "shell/main_loop.h"
#include "tools/bot/bot_table.h"
#include "world/campaign_levels.h"
#include "world/error_cue.h"

#include <chrono>

namespace zelk::bot {

namespace fs = std::filesystem;

namespace {

// A directory of links to every file of an installation but the player's own (settings,
// saved games, screenshots), which are the game's to write there: copies of the settings,
// and the rest made by the game. Removed with everything in it.
class PrivateInstallation {
  public:
    explicit PrivateInstallation(const fs::path& install) : dir_("zelk-campaign") {
        if (!dir_.Valid()) throw FatalError(dir_.Error());
        for (const fs::directory_entry& entry : fs::directory_iterator(install)) {
            const std::string file = entry.path().filename().string();
            if (file == "Saves" || file == "Screenshots" || file == "Dcp.ZPR") continue;
            if (entry.path().extension() == ".ini")
                fs::copy_file(entry.path(), Path() / file);
            else
                fs::create_symlink(fs::absolute(entry.path()), Path() / file);
        }
    }

    const fs::path& Path() const { return dir_.Path(); }

  private:
    TempDirectory dir_;
};

// A key pressed on the next frame and let go on the one after.
std::vector<ScriptLine> KeyPress(const Game& g, const char* key) {
    const uint32_t at = g.FrameNumber + 1;
    return {{at, std::to_string(at) + " key " + key + " down"},
            {at + 1, std::to_string(at + 1) + " key " + key + " up"}};
}

// The pixels of a rectangle of a surface, row after row.
std::vector<uint16_t> Area(const Surface& s, int left, int top, int right, int bottom) {
    std::vector<uint16_t> pixels;
    for (int y = top; y < bottom && y < s.Height(); ++y)
        for (int x = left; x < right && x < s.Width(); ++x)
            pixels.push_back(s.Data()[static_cast<size_t>(y) * s.Width() + x]);
    return pixels;
}

uint64_t SurfaceHash(const Surface& s, int left, int top, int right, int bottom) {
    uint64_t h = 1469598103934665603ull;
    for (uint16_t p : Area(s, left, top, right, bottom))
        h = (h ^ p) * 1099511628211ull;
    return h;
}

uint64_t SurfaceHash(const Surface& s) {
    return SurfaceHash(s, 0, 0, s.Width(), s.Height());
}

std::string LevelName(const CampaignLevel& l) {
    return std::to_string(l.Arc) + "-" + std::to_string(l.Level);
}

// Frames a player spends on a briefing before skipping it: the first lines have come up.
constexpr int kBriefingReadFrames = 90;

bool AnyLit(const std::vector<uint16_t>& pixels) {
    for (uint16_t p : pixels)
        if (p != 0) return true;
    return false;
}

// The window of the epilogue's scrolling text: below the header band, above the black band.
constexpr int kTextLeft = 0, kTextTop = 196, kTextRight = 800, kTextBottom = 500;
// The column of the credits picture.
constexpr int kCreditsLeft = 193, kCreditsRight = 800;

class CampaignDriver {
  public:
    CampaignDriver(BotGame& game, const CampaignOptions& options, CampaignRun& run)
        : game_(game), g_(game.GameState()), f_(g_.Form), options_(options), run_(run) {}

    void Play();

  private:
    // Frames (the bot's, or none from anyone) until `done`; false after `limit` frames or when
    // the game ended.
    template <typename Done> bool Until(Done done, uint32_t limit, bool bot = true) {
        for (uint32_t n = 0; n < limit && f_.LoopRunning; ++n) {
            if (done()) return true;
            if (bot)
                game_.Step();
            else
                game_.Step({});
        }
        return f_.LoopRunning && done();
    }
    bool Fail(std::string why) {
        run_.Failure = std::move(why);
        return false;
    }
    std::string Where() const {
        return std::to_string(f_.CampaignArc) + ":" + std::to_string(f_.CampaignLevel);
    }
    void Tell(const std::string& line) {
        if (options_.Progress) options_.Progress(line);
    }
    void Shot(const std::string& name) {
        if (options_.Screenshots.empty()) return;
        fs::create_directories(options_.Screenshots);
        if (auto error = SaveScreenshot(g_.Graphics.Display.BackBuffer,
                                        options_.Screenshots / (name + ".png")))
            throw FatalError(*error);
    }
    // The last picture the films left, hashed; 0 before any film.
    uint64_t FilmPicture() const {
        return g_.Cinematics ? SurfaceHash(g_.Cinematics->CinematicSurface()) : 0;
    }
    CampaignLevel& LevelEntry();
    bool PlayLevel(CampaignLevel& level);
    bool Ending();

    BotGame& game_;
    Game& g_;
    Form1& f_;
    const CampaignOptions& options_;
    CampaignRun& run_;
};

CampaignLevel& CampaignDriver::LevelEntry() {
    for (CampaignLevel& l : run_.Levels)
        if (l.Arc == f_.CampaignArc && l.Level == f_.CampaignLevel) return l;
    CampaignLevel& l = run_.Levels.emplace_back();
    l.Arc = f_.CampaignArc;
    l.Level = f_.CampaignLevel;
    l.Title = f_.LevelTitle;
    l.BriefingLines = f_.BriefingLineCount;
    return l;
}

// From the level's briefing to its decision: true when it was won, false when the run ends
// here; after a defeat the same level's briefing is open again (the `Failure` is empty).
bool CampaignDriver::PlayLevel(CampaignLevel& level) {
    ++level.Briefings;
    game_.NewPlan();
    // The first lines, read before Esc: the text scrolls up into the window under the title.
    const Surface& back = g_.Graphics.Display.BackBuffer;
    game_.Step({});
    const std::vector<uint16_t> empty = Area(back, kTextLeft, kTextTop, kTextRight, kTextBottom);
    if (level.Briefings == 1) level.BriefingHeader = SurfaceHash(back, 0, 100, 800, kTextTop);
    for (int n = 0; n < kBriefingReadFrames && f_.BriefingOn; ++n)
        game_.Step({});
    if (Area(back, kTextLeft, kTextTop, kTextRight, kTextBottom) != empty)
        level.BriefingTextShown = true;
    if (level.Briefings == 1) Shot("briefing-" + LevelName(level));
    if (!Until([&] { return f_.ElementScreenOn; }, 3000))
        return Fail("the briefing of " + Where() + " did not give way to the element screen");
    ++level.ElementScreens;
    if (level.ElementScreens == 1) {
        level.StocksOffered = f_.oFireStock + f_.oWaterStock + f_.oEarthStock;
        game_.Step({}); // one look at it before the bot's first click
        Shot("elements-" + LevelName(level));
    }
    if (!Until([&] { return f_.BattleOn && f_.MapViewOn; }, 3000))
        return Fail("the element screen of " + Where() + " did not open the battle");
    // A quick-save on the battle's first live frame, to play it again from there if need be:
    // F6 saves only a game in progress, and the battle's first frame makes it one.
    game_.Step();
    game_.Step(KeyPress(g_, "F6"));
    if (!(f_.ErrorShown && f_.ErrorNum == ErrorCue::GameSaved))
        return Fail("F6 on the first frame of the battle of " + Where() + " did not save it");
    for (;;) {
        LevelResult r = game_.PlayLevel(FrameLimit(f_));
        level.Tries.push_back(r);
        Tell(std::to_string(level.Arc) + ":" + std::to_string(level.Level) + " " + level.Title +
             ": try " + std::to_string(level.Tries.size()) + " " + r.Outcome() + " after " +
             std::to_string(static_cast<int>(r.Seconds())) + " s");
        if (r.Won) return true;
        if (static_cast<int>(level.Tries.size()) >= options_.TriesPerLevel)
            return Fail("level " + std::to_string(level.Arc) + ":" + std::to_string(level.Level) +
                        " (" + level.Title + ") was not won in " +
                        std::to_string(level.Tries.size()) + " tries");
        if (r.Lost) {
            // The defeat's film, then the same level loads again and its briefing opens.
            if (!Until([&] { return f_.BriefingOn; }, 3000))
                return Fail("no briefing followed the defeat in " + Where());
            level.FilmAfterDefeat = FilmPicture();
            return false;
        }
        // Undecided: the quick-save of the battle's start, loaded with F7. The battle it starts
        // is live after that frame, but not yet in progress, as after no other frame.
        game_.Step(KeyPress(g_, "F7"));
        if (!(f_.BattleOn && f_.MapViewOn && !f_.GameInProgress))
            return Fail("F7 did not load the quick-save of " + Where());
        game_.NewPlan();
    }
}

bool CampaignDriver::Ending() {
    CampaignEnding& e = run_.Ending;
    e.Arc = f_.CampaignArc;
    // The ending's film played in the frame that won; the epilogue follows it.
    if (!Until([&] { return f_.EpilogueOn; }, 100, false))
        return Fail("no epilogue followed the last level of arc " + std::to_string(e.Arc));
    e.Film = FilmPicture();
    e.EpilogueLines = f_.EpilogueLines;
    // Watched to its end, as a player who reads it.
    std::vector<uint16_t> empty;
    while (f_.EpilogueOn && f_.LoopRunning && e.EpilogueFrames < 5000) {
        game_.Step({});
        ++e.EpilogueFrames;
        const Surface& back = g_.Graphics.Display.BackBuffer;
        std::vector<uint16_t> text = Area(back, kTextLeft, kTextTop, kTextRight, kTextBottom);
        if (e.EpilogueFrames == 1) empty = text; // the first lines are still below the window
        if (f_.EpilogueOn && text != empty) ++e.EpilogueTextFrames;
        if (e.EpilogueFrames == 300) Shot("epilogue-1");
        if (e.EpilogueFrames == 650) Shot("epilogue-2");
    }
    if (!f_.CreditsOn) return Fail("the credits did not follow the epilogue");
    while (f_.CreditsOn && f_.LoopRunning && e.CreditsFrames < 10000) {
        game_.Step({});
        ++e.CreditsFrames;
        const Surface& back = g_.Graphics.Display.BackBuffer;
        if (f_.CreditsOn && AnyLit(Area(back, kCreditsLeft, 0, kCreditsRight, kScreenHeight)))
            ++e.CreditsPictureFrames;
        if (e.CreditsFrames == 2) Shot("credits-1");
        if (e.CreditsFrames == 1200) Shot("credits-2");
        if (e.CreditsFrames == 2300) Shot("credits-3");
    }
    if (f_.CreditsOn) return Fail("the credits did not end");
    e.MenuAfterCredits = f_.MenuOn && f_.MenuPage == MenuScreenPage::Main;
    e.ResumeOffered = f_.GameInProgress;
    game_.Step({});
    Shot("menu");
    // And the campaign again from the start, as New Game in that menu begins it.
    game_.NewPlan();
    if (!Until([&] { return f_.BriefingOn; }, 500))
        return Fail("New Game in the menu after the credits did not open a briefing");
    e.NewGameArc = f_.CampaignArc;
    e.NewGameLevel = f_.CampaignLevel;
    e.NewGameAlignment = f_.Alignment;
    return true;
}

void CampaignDriver::Play() {
    // The loading, the intro film, then the main menu, where the bot clicks New Game.
    if (!Until([&] { return f_.MenuOn; }, 500, false)) {
        Fail("the game did not open its menu");
        return;
    }
    run_.MenuBeforeNewGame = f_.MenuPage == MenuScreenPage::Main && !f_.GameInProgress;
    if (!Until([&] { return f_.BriefingOn; }, 500)) {
        Fail("New Game did not open the first level's briefing");
        return;
    }
    for (;;) {
        CampaignLevel& level = LevelEntry();
        if (level.Won()) {
            Fail("level " + Where() + " came again after it was won");
            return;
        }
        if (!PlayLevel(level)) {
            if (!run_.Failure.empty()) return;
            continue; // lost: its briefing is open again
        }
        if (level.Arc == kOpeningArc && level.Level == LevelsInArc(kOpeningArc))
            run_.AlignmentAfterOpening = f_.Alignment;
        if (level.Arc != kOpeningArc && level.Level == LevelsInArc(level.Arc)) {
            Ending();
            return;
        }
        // The victory film, then the next level's briefing.
        if (!Until([&] { return f_.BriefingOn; }, 3000)) {
            Fail("no briefing followed the victory in " + Where());
            return;
        }
        level.FilmAfterWin = FilmPicture();
    }
}

} // namespace

std::vector<std::string> CampaignRun::Retries() const {
    std::vector<std::string> out;
    for (const CampaignLevel& l : Levels) {
        if (l.Tries.size() < 2) continue;
        std::string line = std::to_string(l.Arc) + ":" + std::to_string(l.Level) + " " + l.Title;
        for (size_t i = 0; i < l.Tries.size(); ++i)
            line += std::string(i ? ", " : " ") + l.Tries[i].Outcome();
        out.push_back(line);
    }
    return out;
}

CampaignRun PlayCampaign(const fs::path& gameDir, const CampaignOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    PrivateInstallation install(gameDir);
    CampaignRun run;
    run.Lean = options.Lean;
    run.Seed = options.Seed;
    {
        LaunchOptions launch;
        launch.Seed = options.Seed;
        // Normal whatever the installation's preferences say, so that a run is its seed's.
        launch.Difficulty = DifficultyLevel::Normal;
        BotGame game(install.Path(), launch, options.Lean);
        CampaignDriver(game, options, run).Play();
        run.Frames = game.GameState().FrameNumber;
    }
    run.WallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

std::string CampaignReport(const CampaignRun& run) {
    std::string t = std::string("Campaign leaning to ") +
                    (run.Lean == Leaning::Life ? "Life" : "Death") + ", seed " +
                    std::to_string(run.Seed) + ": " + std::to_string(run.Frames) + " frames in " +
                    std::to_string(static_cast<int>(run.WallSeconds)) + " s\n";
    std::vector<LevelResult> tries;
    for (const CampaignLevel& l : run.Levels)
        tries.insert(tries.end(), l.Tries.begin(), l.Tries.end());
    t += BalanceTable(tries);
    t += "Alignment after the opening arc: " + std::to_string(run.AlignmentAfterOpening) + "\n";
    for (const std::string& r : run.Retries())
        t += "Retried: " + r + "\n";
    const CampaignEnding& e = run.Ending;
    if (e.Arc) {
        t += "Ending of arc " + std::to_string(e.Arc) + ": epilogue " +
             std::to_string(e.EpilogueFrames) + " frames (text shown in " +
             std::to_string(e.EpilogueTextFrames) + "), credits " +
             std::to_string(e.CreditsFrames) + " frames (picture shown in " +
             std::to_string(e.CreditsPictureFrames) + "), then " +
             (e.MenuAfterCredits ? "the main menu" : "no main menu") + "\n";
    }
    if (!run.Failure.empty()) t += "Stopped: " + run.Failure + "\n";
    return t;
}

} // namespace zelk::bot

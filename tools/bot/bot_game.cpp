/*
 * Drives an in-process game one frame at a time through its input script. Both forms of Step end
 * in RunFrame: one first asks the player for lines dated to the coming frame or later, the other
 * takes the caller's lines, and both record what they queue for ScriptText. PlayLevel repeats the
 * bot's Step and works out its statistics by comparing the form's state before and after each
 * frame.
 */
#include "tools/bot/bot_game.h"

#include "core/fatal_error.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

#include <algorithm>

namespace zelk::bot {

BotGame::BotGame(const std::filesystem::path& gameDir, LaunchOptions options, Leaning leaning,
                 SkillLevel skill)
    : game_(std::make_unique<Game>()), leaning_(leaning), skill_(skill),
      player_(leaning, skill, options.Seed.value_or(0)) {
    options.Headless = true;
    options.VirtualClock = true;
    game_->Data.SetAppPath(gameDir);
    if (auto status = StartGame(*game_, options))
        throw FatalError("The game did not start (status " + std::to_string(*status) + ")");
}

BotGame::~BotGame() {
    EndGame(*game_);
}

void BotGame::Step() {
    std::vector<ScriptLine> lines;
    player_.Decide(game_->Form, game_->FrameNumber + 1, lines);
    Step(lines);
}

// An empty list still runs a frame, and lines queued earlier for it still play.
void BotGame::Step(const std::vector<ScriptLine>& lines) {
    Game& g = *game_;
    if (!lines.empty()) {
        std::string text;
        for (const ScriptLine& line : lines)
            text += line.Text + "\n";
        std::vector<ScriptEvent> events;
        if (auto error = ParseInputScript(text, "bot", events))
            throw FatalError("The bot wrote a line the script reader refuses: " + *error);
        // Lines may be dated several frames ahead, so a later call can add earlier ones. Sorting
        // starts at NextScriptEvent to leave the events already played, and that index,
        // undisturbed.
        g.Script.insert(g.Script.end(), events.begin(), events.end());
        // Among the lines still to play, each frame's in the order they were given.
        std::stable_sort(
            g.Script.begin() + static_cast<std::ptrdiff_t>(g.NextScriptEvent), g.Script.end(),
            [](const ScriptEvent& a, const ScriptEvent& b) { return a.Frame < b.Frame; });
        lines_.insert(lines_.end(), lines.begin(), lines.end());
    }
    RunFrame(g);
}

// Rebuilt from the same seed, the player also restarts its scatter sequence. Lines already queued
// in the game's script stay there.
void BotGame::NewPlan() {
    player_ = BotPlayer(leaning_, skill_, game_->Options.Seed.value_or(0));
}

LevelResult BotGame::PlayLevel(uint32_t maxFrames) {
    Form1& f = game_->Form;
    LevelResult r;
    // Up to the battle: the loading, the briefing and the element screen.
    for (int guard = 0; !(f.BattleOn && f.MapViewOn) && f.LoopRunning && guard < 20000; ++guard)
        Step();
    r.Arc = f.CampaignArc;
    r.Level = f.CampaignLevel;
    r.CitadelMax = r.LowestCitadel = f.oCitadelLife;
    ElementTable own = f.oElements, enemy = f.eElements;
    ManastoneTable stones = f.Manastones;
    Single mana = f.oMana;
    uint32_t frames = 0;
    while (f.LoopRunning && frames < maxFrames) {
        Step();
        ++frames;
        // A loss is a slot that stood before the frame and no longer does after it. Counting
        // starts at frame 1, so a FirstLossFrame of 0 means no loss yet.
        for (int i = 1; i <= kMaxElements; ++i) {
            bool ownGone = Standing(own[i]) && !Standing(f.oElements[i]);
            bool enemyGone = Standing(enemy[i]) && !Standing(f.eElements[i]);
            r.OwnLost += ownGone;
            r.EnemyLost += enemyGone;
            if ((ownGone || enemyGone) && r.FirstLossFrame == 0) r.FirstLossFrame = frames;
        }
        for (int i = 1; i <= kMaxManastones; ++i) {
            const ManastoneRecord &was = stones[i], &now = f.Manastones[i];
            // A stone destroyed while still being built does not count as built.
            if (now.Owner == kPlayerSide && was.Building && !now.Building &&
                now.Standing == StonePresence::Standing)
                ++r.StonesBuilt;
            if (was.Standing == StonePresence::Standing &&
                now.Standing != StonePresence::Standing) {
                if (was.Owner == kPlayerSide) ++r.StonesLost;
                if (was.Owner == kComputerSide) ++r.EnemyStonesDestroyed;
            }
        }
        // Only net drops count, each cut to whole mana: a fall from 1000 to 849.5 adds 150.
        if (f.oMana < mana) r.ManaSpent += static_cast<long>(mana - f.oMana);
        r.LowestCitadel = std::min<int>(r.LowestCitadel, f.oCitadelLife);
        own = f.oElements;
        enemy = f.eElements;
        stones = f.Manastones;
        mana = f.oMana;
        if (f.LevelLost || f.CitadelDestroyed == FallenCitadel::Player) {
            r.Lost = true;
            break;
        }
        // The winning frame may already have moved the campaign on, so a changed arc or level also
        // means a win. Defeat is tested first and takes precedence.
        if (f.LevelWon || f.EpilogueOn || f.PlayGoodEndCinematic || f.PlayEvilEndCinematic ||
            f.CampaignLevel != r.Level || f.CampaignArc != r.Arc) {
            r.Won = true;
            break;
        }
    }
    r.Frames = frames;
    // Each frame lasts its minimum on the virtual clock.
    r.FrameSeconds = (f.FrameDelay + 4) / 1000.0;
    r.Seed = game_->Options.Seed.value_or(0);
    r.Skill = skill_;
    return r;
}

std::string BotGame::ScriptText() const {
    std::string text = "# The bot's game: replay it with zelk --input\n";
    for (const ScriptLine& line : lines_)
        text += line.Text + "\n";
    return text;
}

} // namespace zelk::bot

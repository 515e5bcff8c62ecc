#pragma once
// A game run in this process with the bot at the controls: before each frame the bot's input
// for it joins the game's input script, so it plays exactly as "zelk --input" plays a file.
#include "shell/game.h"
#include "tools/bot/bot_player.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zelk::bot {

// What the bot measured over one level.
struct LevelResult {
    int Arc = 0, Level = 0;
    uint64_t Seed = 0;
    SkillLevel Skill = SkillLevel::Expert;
    bool Won = false, Lost = false;
    uint32_t Frames = 0;         // frames of the battle up to the decision (or the limit)
    uint32_t FirstLossFrame = 0; // battle frame of the first element lost by either side
    int OwnLost = 0, EnemyLost = 0;
    long ManaSpent = 0;
    int StonesBuilt = 0, StonesLost = 0, EnemyStonesDestroyed = 0;
    int LowestCitadel = 0, CitadelMax = 0;
    double FrameSeconds = 0; // game time of a frame

    double Seconds() const { return Frames * FrameSeconds; }
    const char* Outcome() const { return Won ? "won" : Lost ? "lost" : "undecided"; }
    double FirstLossSeconds() const { return FirstLossFrame * FrameSeconds; }
};

class BotGame {
  public:
    // Starts the game of the installation directory `gameDir` with these options (headless,
    // on the virtual clock); the bot leans to Life or Death on the element screen and plays
    // with this skill (its scatter seeded by the game's seed).
    BotGame(const std::filesystem::path& gameDir, LaunchOptions options, Leaning leaning,
            SkillLevel skill = SkillLevel::Expert);
    ~BotGame();

    // One frame, with the bot's input for it.
    void Step();
    // One frame with this input instead of the bot's (the bot waits meanwhile).
    void Step(const std::vector<ScriptLine>& lines);
    // The bot starts afresh, as at the start of a new battle: it forgets its plan.
    void NewPlan();
    // Plays until the level now loaded (or about to start) is won or lost, or `maxFrames`
    // frames of its battle have run.
    LevelResult PlayLevel(uint32_t maxFrames);

    Game& GameState() { return *game_; }
    // Everything the bot did, as an input script.
    std::string ScriptText() const;

  private:
    std::unique_ptr<Game> game_;
    Leaning leaning_;
    SkillLevel skill_;
    BotPlayer player_;
    std::vector<ScriptLine> lines_;
};

} // namespace zelk::bot

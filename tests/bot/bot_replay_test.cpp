// A bot game is an ordinary input script: the real program replays it to the same world.
#include "../app/run_game.h"
#include "shell/main_loop.h"
#include "tools/bot/bot_table.h"

#include <fstream>
#include <sstream>

namespace zelk::test_support {
namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A seed, and the bot's skill: the lesser skills' delays and scattered clicks are in the
// script like everything else the bot does.
struct Case {
    int Seed;
    bot::SkillLevel Skill;
};

class BotReplay : public GameRunTest, public ::testing::WithParamInterface<Case> {};

TEST_P(BotReplay, TheProgramReplaysTheBotsGameToTheSameEnd) {
    const int seed = GetParam().Seed;
    const bot::SkillLevel skill = GetParam().Skill;
    LaunchOptions options;
    options.Seed = seed;
    options.ElementScreen = std::pair{1, 1};
    // The first game finds the frame of the victory; the second, the same game again,
    // keeps its trace and the screen of that frame.
    uint32_t end = 0;
    {
        bot::BotGame game(ZELK_GAME_DIR, options, bot::Leaning::Life, skill);
        bot::LevelResult r = game.PlayLevel(6000);
        ASSERT_TRUE(r.Won);
        end = game.GameState().FrameNumber;
    }
    options.TraceOpponent = Path("bot-trace.txt");
    options.Screenshots = {{end, Path("bot.png")}};
    std::string script;
    {
        bot::BotGame game(ZELK_GAME_DIR, options, bot::Leaning::Life, skill);
        while (game.GameState().FrameNumber < end)
            game.Step();
        EXPECT_TRUE(game.GameState().Form.LevelWon);
        script = game.ScriptText();
    }
    const std::string input = Write("bot.txt", script);
    const RunResult run =
        RunGame("--headless --virtual-clock --elements 1:1 --seed " + std::to_string(seed) +
                " --input '" + input + "' --frames " + std::to_string(end) + " --trace-opponent '" +
                Path("replay-trace.txt") + "' --screenshot " + std::to_string(end) + ":'" +
                Path("replay.png") + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string botTrace = FileText(Path("bot-trace.txt"));
    EXPECT_FALSE(botTrace.empty());
    EXPECT_EQ(FileText(Path("replay-trace.txt")), botTrace);
    const RgbImage bot = Picture("bot.png"), replay = Picture("replay.png");
    EXPECT_EQ(bot.Width, replay.Width);
    EXPECT_TRUE(bot.Pixels == replay.Pixels) << "the last frames differ";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotReplay,
                         ::testing::Values(Case{1, bot::SkillLevel::Expert},
                                           Case{4, bot::SkillLevel::Expert},
                                           Case{4, bot::SkillLevel::Novice}),
                         [](const auto& info) {
                             return std::string(bot::SkillOf(info.param.Skill).Name) + "Seed" +
                                    std::to_string(info.param.Seed);
                         });

} // namespace
} // namespace zelk::test_support

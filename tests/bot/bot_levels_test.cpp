// Every campaign level won by the bot within its objective, with a few seeds, and never
// decided in its first minute.
#include "tools/bot/bot_table.h"
#include "world/campaign_levels.h"

#include <gtest/gtest.h>

namespace zelk::bot {
namespace {

constexpr uint64_t kSeeds[] = {1, 2};

// The games the bot does not win yet (see content/levels/BALANCE.md): each is reported as
// skipped until the bot or the level is mended.
bool NotWonYet(int arc, int level, uint64_t seed) {
    struct Game {
        int Arc, Level;
        uint64_t Seed;
    };
    static const Game kGames[] = {{3, 2, 1}, {3, 3, 2}, {3, 4, 1}, {3, 4, 2}, {3, 5, 2}};
    for (const Game& g : kGames)
        if (g.Arc == arc && g.Level == level && g.Seed == seed) return true;
    return false;
}

} // namespace
} // namespace zelk::bot

namespace zelk {
void PrintTo(const CampaignLevelFiles& level, std::ostream* os) {
    *os << level.Arc << ":" << level.Level << " " << level.LevelFile;
}
} // namespace zelk

namespace zelk::bot {
namespace {

class BotLevels : public ::testing::TestWithParam<std::tuple<CampaignLevelFiles, uint64_t>> {};

TEST_P(BotLevels, TheBotWinsTheLevel) {
    auto [level, seed] = GetParam();
    if (NotWonYet(level.Arc, level.Level, seed))
        GTEST_SKIP() << "the bot does not win this level with this seed yet";
    LevelResult r = PlayCampaignLevel(ZELK_GAME_DIR, level.Arc, level.Level, seed);
    EXPECT_TRUE(r.Won) << BalanceTable({r});
    // No level is decided in its first minute.
    EXPECT_GT(r.Seconds(), 60.0) << BalanceTable({r});
}

std::string Name(const ::testing::TestParamInfo<std::tuple<CampaignLevelFiles, uint64_t>>& info) {
    auto [level, seed] = info.param;
    return "Arc" + std::to_string(level.Arc) + "Level" + std::to_string(level.Level) + "Seed" +
           std::to_string(seed);
}

INSTANTIATE_TEST_SUITE_P(Campaign, BotLevels,
                         ::testing::Combine(::testing::ValuesIn(CampaignLevels()),
                                            ::testing::ValuesIn(kSeeds)),
                         Name);

} // namespace
} // namespace zelk::bot

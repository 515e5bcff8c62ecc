// Every campaign level won by the bot within its objective, with a few seeds, and never
// decided in its first minute.
#include "tools/bot/bot_table.h"
#include "world/campaign_levels.h"

#include <gtest/gtest.h>

namespace zelk::bot {
namespace {

constexpr uint64_t kSeeds[] = {1, 2};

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
    LevelResult r = PlayCampaignLevel(ZELK_GAME_DIR, level.Arc, level.Level, seed);
    EXPECT_TRUE(r.Won) << BalanceTable({r});
    // No level is decided in its first minute.
    EXPECT_GT(r.Seconds(), 60.0) << BalanceTable({r});
}

std::string
LevelAndSeed(const ::testing::TestParamInfo<std::tuple<CampaignLevelFiles, uint64_t>>& info) {
    auto [level, seed] = info.param;
    return "Arc" + std::to_string(level.Arc) + "Level" + std::to_string(level.Level) + "Seed" +
           std::to_string(seed);
}

INSTANTIATE_TEST_SUITE_P(Campaign, BotLevels,
                         ::testing::Combine(::testing::ValuesIn(CampaignLevels()),
                                            ::testing::ValuesIn(kSeeds)),
                         LevelAndSeed);

} // namespace
} // namespace zelk::bot

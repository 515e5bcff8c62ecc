// The balance table's short form, and the skill levels' limits as the bot's script shows them.
//
// Every level with the average bot at Normal and one held-out seed: a game is deterministic on its
// seed, so its result and game time must equal the row committed in content/levels/BALANCE.md. A
// change to the rules or the content that alters one fails here until scripts/balance has
// written the table anew.
#include "tools/bot/bot_table.h"
#include "world/campaign_levels.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace zelk {
void PrintTo(const CampaignLevelFiles& level, std::ostream* os); // bot_levels_test.cpp's
} // namespace zelk
namespace zelk::bot {
namespace {

constexpr uint64_t kCiSeed = 11; // scripts/balance's ci_seed, the first of its held-out seeds

// The cells of a table row ("| a | b |" gives a, b), trimmed.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream in(row);
    std::string cell;
    std::getline(in, cell, '|'); // before the first bar
    while (std::getline(in, cell, '|')) {
        const size_t a = cell.find_first_not_of(" \n"), b = cell.find_last_not_of(" \n");
        cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    if (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

// The committed row of the table of every game with this level, bot, difficulty and seed,
// without its difficulty (as the bot's own table gives a game); empty when none.
std::vector<std::string> CommittedRow(const std::string& level, const std::string& bot,
                                      const std::string& difficulty, uint64_t seed) {
    std::ifstream in(std::string(ZELK_SOURCE_DIR) + "/content/levels/BALANCE.md");
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> c = Cells(line);
        if (c.size() == 13 && c[0] == level && c[2] == bot && c[3] == difficulty &&
            c[4] == std::to_string(seed)) {
            c.erase(c.begin() + 3);
            return c;
        }
    }
    return {};
}

class BalanceShortForm : public ::testing::TestWithParam<CampaignLevelFiles> {};

TEST_P(BalanceShortForm, TheAverageBotPlaysAsTheCommittedTableSays) {
    const CampaignLevelFiles& level = GetParam();
    const std::string name = std::to_string(level.Arc) + ":" + std::to_string(level.Level);
    const std::vector<std::string> committed = CommittedRow(name, "average", "normal", kCiSeed);
    ASSERT_FALSE(committed.empty()) << "BALANCE.md has no row of " << name
                                    << " for the average bot at normal and seed " << kCiSeed;
    LevelResult r =
        PlayCampaignLevel(ZELK_GAME_DIR, level.Arc, level.Level, kCiSeed, SkillLevel::Average);
    const std::string table = BalanceTable({r});
    const std::vector<std::string> played =
        Cells(table.substr(table.rfind("\n|", table.size() - 2) + 1));
    ASSERT_EQ(played.size(), 12u) << table;
    // Result and game time; the row as a whole tells what else moved.
    EXPECT_EQ(played[4], committed[4]) << "played: " << table << "(run scripts/balance)";
    EXPECT_EQ(played[5], committed[5]) << "played: " << table << "(run scripts/balance)";
}

std::string Name(const ::testing::TestParamInfo<CampaignLevelFiles>& info) {
    return "Arc" + std::to_string(info.param.Arc) + "Level" + std::to_string(info.param.Level);
}

INSTANTIATE_TEST_SUITE_P(Campaign, BalanceShortForm, ::testing::ValuesIn(CampaignLevels()), Name);

// A skill level's actions per minute as its script shows them: the presses and keys of any
// minute of game time. SEMETH's long battle has minutes in which the expert, unlimited, gives
// about a hundred.
struct Limits {
    SkillLevel Skill;
    int MaxInAMinute; // the skill's limit, and the burst of one gesture (at most 6 presses)
};

class SkillLimits : public ::testing::TestWithParam<Limits> {};

TEST_P(SkillLimits, NoMinuteHoldsMoreActionsThanTheSkillAllows) {
    const Limits& limits = GetParam();
    std::string script;
    LevelResult r = PlayCampaignLevel(ZELK_GAME_DIR, 2, 6, kCiSeed, limits.Skill, &script);
    std::stringstream in(script);
    std::vector<uint32_t> frames;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#' && line.ends_with(" down"))
            frames.push_back(static_cast<uint32_t>(std::stoul(line)));
    const auto minute = static_cast<uint32_t>(std::lround(60.0 / r.FrameSeconds));
    size_t most = 0;
    for (size_t i = 0, j = 0; i < frames.size(); ++i) {
        while (frames[i] - frames[j] >= minute)
            ++j;
        most = std::max(most, i - j + 1);
    }
    ASSERT_GT(frames.size(), 60u) << BalanceTable({r});
    EXPECT_LE(most, static_cast<size_t>(limits.MaxInAMinute)) << BalanceTable({r});
}

INSTANTIATE_TEST_SUITE_P(Skills, SkillLimits,
                         ::testing::Values(Limits{SkillLevel::Average, 66},
                                           Limits{SkillLevel::Novice, 36}),
                         [](const auto& info) {
                             return std::string(SkillOf(info.param.Skill).Name);
                         });

} // namespace
} // namespace zelk::bot

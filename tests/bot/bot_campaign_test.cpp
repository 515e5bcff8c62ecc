// The campaign as a player starts it: New Game in the main menu, the briefing, the
// element-selection screen and the battle, level after level, with the films between them.
#include "tools/bot/bot_game.h"

#include <gtest/gtest.h>

namespace zelk::bot {
namespace {

// The opening levels the bot wins with every seed, played in one run from the menu.
constexpr int kLevelsPlayed = 4;

TEST(BotCampaign, FromNewGameThroughTheOpeningLevels) {
    LaunchOptions options;
    options.Seed = 1;
    BotGame game(ZELK_GAME_DIR, options, Leaning::Life);
    for (int level = 1; level <= kLevelsPlayed; ++level) {
        LevelResult r = game.PlayLevel(20000);
        EXPECT_EQ(r.Arc, kOpeningArc);
        EXPECT_EQ(r.Level, level);
        ASSERT_TRUE(r.Won) << "level " << level << " after " << r.Seconds() << " s";
    }
    // The next level follows: its briefing, then its element screen.
    const Form1& f = game.GameState().Form;
    for (int frame = 0; frame < 5000 && !f.ElementScreenOn; ++frame)
        game.Step();
    EXPECT_TRUE(f.ElementScreenOn);
    EXPECT_EQ(f.CampaignLevel, kLevelsPlayed + 1);
}

} // namespace
} // namespace zelk::bot

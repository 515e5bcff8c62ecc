// The campaign as a player plays it, in one game per final arc: New Game in the main menu,
// each level's briefing, element-selection screen and battle, the films between the levels,
// the switch to the final arc that the alignment chooses, and that arc's ending: its film, its
// epilogue read to the end, the credits watched to the end and the menu after them.
#include "tools/bot/bot_campaign.h"
#include "world/campaign_levels.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <set>

namespace zelk::bot {
namespace {

struct Arc {
    const char* Name;
    Leaning Lean;
    // The run is about the campaign's flow (a lost or undecided level is played again, up to
    // three tries); the bot's own record is the levels test's and the balance table's.
    uint64_t Seed;
    Integer FinalArc;
    const char* EpilogueFile;
};

void PrintTo(const Arc& arc, std::ostream* os) {
    *os << arc.Name << " ending, seed " << arc.Seed;
}

const Arc kArcs[] = {
    {"Good", Leaning::Life, 1, kGoodArc, "epiloguegood.txt"},
    {"Evil", Leaning::Death, 1, kEvilArc, "epilogueevil.txt"},
};

// The ending's text as the game data has it, one entry a line.
std::vector<std::string> SourceLines(const std::string& file) {
    std::ifstream in(std::string(ZELK_SOURCE_DIR) + "/content/story/" + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class BotCampaign : public ::testing::TestWithParam<Arc> {};

TEST_P(BotCampaign, FromNewGameToTheEndingsCreditsAndTheMenuAfterThem) {
    const Arc& arc = GetParam();
    CampaignOptions options;
    options.Lean = arc.Lean;
    options.Seed = arc.Seed;
    CampaignRun run = PlayCampaign(ZELK_GAME_DIR, options);
    const std::string report = CampaignReport(run);
    std::cout << report;
    ASSERT_TRUE(run.Failure.empty()) << report;

    EXPECT_TRUE(run.MenuBeforeNewGame) << "the game opens on its main menu";
    // The opening arc's eight levels, then the six of the arc the alignment chose, in order,
    // each with a briefing of its own, then its element screen.
    std::vector<std::pair<int, int>> expected, met;
    for (const CampaignLevelFiles& l : CampaignLevels())
        if (l.Arc == kOpeningArc || l.Arc == arc.FinalArc) expected.emplace_back(l.Arc, l.Level);
    std::set<std::string> titles;
    std::set<uint64_t> headers;
    for (const CampaignLevel& l : run.Levels) {
        met.emplace_back(l.Arc, l.Level);
        SCOPED_TRACE(std::to_string(l.Arc) + ":" + std::to_string(l.Level) + " " + l.Title);
        titles.insert(l.Title);
        headers.insert(l.BriefingHeader);
        EXPECT_FALSE(l.Title.empty());
        EXPECT_GT(l.BriefingLines, 0);
        EXPECT_TRUE(l.BriefingTextShown) << "the briefing's text comes up under its title";
        EXPECT_GT(l.StocksOffered, 0) << "the element screen offers elements to shape";
        // The first briefing, and one more after each defeat; each leads to the element screen.
        int defeats = 0;
        for (const LevelResult& r : l.Tries)
            defeats += r.Lost;
        EXPECT_EQ(l.Briefings, 1 + defeats);
        EXPECT_EQ(l.ElementScreens, l.Briefings);
        EXPECT_TRUE(l.Won());
    }
    EXPECT_EQ(met, expected);
    EXPECT_EQ(titles.size(), run.Levels.size()) << "a level was shown under another's title";
    EXPECT_EQ(headers.size(), run.Levels.size()) << "two briefings showed the same title";
    if (arc.Lean == Leaning::Life)
        EXPECT_GT(run.AlignmentAfterOpening, 0);
    else
        EXPECT_LT(run.AlignmentAfterOpening, 0);

    ASSERT_FALSE(run.Levels.empty());
    const uint64_t victoryFilm = run.Levels.front().FilmAfterWin;
    EXPECT_NE(victoryFilm, 0u);
    // The same victory film after every win but the last, the defeat film after a defeat, and
    // another film for the ending.
    for (size_t i = 0; i + 1 < run.Levels.size(); ++i)
        EXPECT_EQ(run.Levels[i].FilmAfterWin, victoryFilm) << "after " << run.Levels[i].Title;
    for (const CampaignLevel& l : run.Levels)
        if (l.Briefings > 1) {
            EXPECT_NE(l.FilmAfterDefeat, 0u) << l.Title;
            EXPECT_NE(l.FilmAfterDefeat, victoryFilm) << l.Title;
        }
    const CampaignEnding& e = run.Ending;
    EXPECT_NE(e.Film, 0u);
    EXPECT_NE(e.Film, victoryFilm);

    // The arc's own epilogue, its text in the scrolling window most of the time, for 990
    // frames with the one that opened it; then the credits to their end and the main menu,
    // with no game to resume.
    EXPECT_EQ(e.Arc, arc.FinalArc);
    const std::vector<std::string> text = SourceLines(arc.EpilogueFile);
    ASSERT_FALSE(text.empty());
    for (int i = 1; i <= kEpilogueLineCount; ++i)
        EXPECT_EQ(e.EpilogueLines[static_cast<size_t>(i)],
                  i <= static_cast<int>(text.size()) ? text[static_cast<size_t>(i - 1)] : "")
            << "epilogue line " << i;
    EXPECT_EQ(e.EpilogueFrames + 1, 990u);
    EXPECT_GT(e.EpilogueTextFrames, e.EpilogueFrames / 2);
    EXPECT_EQ(e.CreditsFrames, 2630u);
    EXPECT_GT(e.CreditsPictureFrames, e.CreditsFrames / 2);
    EXPECT_TRUE(e.MenuAfterCredits);
    EXPECT_FALSE(e.ResumeOffered);
    // New Game there starts the campaign afresh.
    EXPECT_EQ(e.NewGameArc, kOpeningArc);
    EXPECT_EQ(e.NewGameLevel, 1);
    EXPECT_EQ(e.NewGameAlignment, 0);
}

INSTANTIATE_TEST_SUITE_P(Arcs, BotCampaign, ::testing::ValuesIn(kArcs),
                         [](const ::testing::TestParamInfo<Arc>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
} // namespace zelk::bot

/*
 * Checks how a campaign moves on: the level tables, the win and loss test, the step to the next
 * level or arc, and the epilogue text at the end. SetUpCampaign fills the Form1 first;
 * CheckObjectives then turns the battle's counters into LevelWon and LevelLost, and ProcessVictory
 * acts on a win. After the opening arc the alignment picks the good or evil arc, and after either
 * of those the epilogue is read from the level pack. The pack is an in-memory one, so a test
 * decides which texts exist.
 */
#include "../world/memory_data.h"
#include "shell/campaign.h"
#include "world/level_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace zelk;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace {

class CampaignTest : public ::testing::Test {
  protected:
    void SetUp() override { SetUpCampaign(*f); }
    test_support::MemoryData data; // the level pack; no test here reaches it
    std::unique_ptr<Form1> f = std::make_unique<Form1>();
};

TEST_F(CampaignTest, TablesNameEveryLevelOfTheThreeArcs) {
    // Each arc is probed at its first level, its last and beyond it. The opening arc has 8 levels
    // and the other two have 6 each; the entries after them are empty strings.
    struct {
        Integer arc, level;
        const char *levelFile, *unitFile;
    } cases[] = {
        {1, 1, "EDGE OF THE STORM.txt", "edgeofthestorm2.txt"},
        {1, 6, "ORRUN MTNS.txt", "orrunmtns2.txt"},
        {1, 8, "REVELATIONS.txt", "revelations2.txt"},
        {1, 9, "", ""},
        {2, 1, "STANDOFF.txt", "standoff2.txt"},
        {2, 4, "THE SEARCH.txt", "thesearch.txt"}, // the one unit file without "2"
        {2, 6, "SEMETH.txt", "semeth2.txt"},
        {2, 7, "", ""},
        {3, 3, "VANDREL CORE.txt", "vandrelcore2.txt"},
        {3, 6, "OBLIVION.txt", "oblivion2.txt"},
        {3, 20, "", ""},
    };
    for (auto& c : cases) {
        EXPECT_EQ(f->LevelFiles[c.arc][c.level], c.levelFile) << c.arc << "/" << c.level;
        EXPECT_EQ(f->UnitFiles[c.arc][c.level], c.unitFile) << c.arc << "/" << c.level;
    }
    EXPECT_EQ(f->CampaignArc, 1);
    // The arc ends are one past the last level: 9 for the 8 opening levels, 7 for the 6 of a final
    // arc.
    EXPECT_EQ(f->OpeningArcEnd, 9);
    EXPECT_EQ(f->FinalArcEnd, 7);
}

TEST_F(CampaignTest, ObjectiveCheck) {
    // A time limit alone is a survival level, where outlasting it wins; beside another objective,
    // the same moment loses. In both the limit itself is still in time: 300 of 300 changes
    // nothing, 301 decides. The player's own citadel falling loses even with no objective set,
    // while the enemy's falling wins only if it is an objective.
    struct {
        const char* name;
        Integer objCitadel, objStones, stonesToDestroy, objTimeLimit, timeLimit;
        Integer citadelDestroyed, stonesDestroyed;
        Long elapsed;
        bool won, lost;
    } cases[] = {
        {"survival reaching the limit", 0, 0, 0, 1, 300, 0, 0, 300, false, false},
        {"survival past the limit", 0, 0, 0, 1, 300, 0, 0, 301, true, false},
        {"enemy citadel falls", 1, 0, 0, 0, 0, 2, 0, 0, true, false},
        {"citadel win and deadline loss together", 1, 0, 0, 1, 300, 2, 0, 301, true, true},
        {"citadel deadline passes", 1, 0, 0, 1, 300, 0, 0, 301, false, true},
        {"citadel deadline reached", 1, 0, 0, 1, 300, 0, 0, 300, false, false},
        {"enough stones", 0, 1, 3, 0, 0, 0, 3, 0, true, false},
        {"too few stones", 0, 1, 3, 0, 0, 0, 2, 0, false, false},
        {"stone deadline passes", 0, 1, 3, 1, 60, 0, 1, 61, false, true},
        {"either objective wins", 1, 1, 5, 0, 0, 0, 5, 0, true, false},
        {"own citadel falls", 1, 0, 0, 0, 0, 1, 0, 0, false, true},
        {"no objectives: only losing", 0, 0, 0, 0, 0, 2, 9, 999, false, false},
        {"no objectives, own citadel falls", 0, 0, 0, 0, 0, 1, 0, 0, false, true},
    };
    for (auto& c : cases) {
        f->ObjCitadel = c.objCitadel, f->ObjStones = c.objStones;
        f->StonesToDestroy = c.stonesToDestroy;
        f->ObjTimeLimit = c.objTimeLimit, f->TimeLimit = c.timeLimit;
        f->CitadelDestroyed = static_cast<FallenCitadel>(c.citadelDestroyed),
        f->ManastonesDestroyed = c.stonesDestroyed;
        f->TimeElapsed = c.elapsed;
        // CheckObjectives does not take back a win that is already there, so flags left from one
        // case would leak into the next.
        f->LevelWon = f->LevelLost = false;
        CheckObjectives(*f);
        EXPECT_EQ(f->LevelWon, c.won) << c.name;
        EXPECT_EQ(f->LevelLost, c.lost) << c.name;
    }
}

TEST_F(CampaignTest, CheckNeverUndoesAnEarlierWin) {
    // No objective is met here, so the check has no reason of its own to set the flag; it must
    // simply leave it alone.
    f->LevelWon = true; // a debug key won the level
    CheckObjectives(*f);
    EXPECT_TRUE(f->LevelWon);
}

TEST_F(CampaignTest, VictoryAdvancesThePosition) {
    // Alignment is read only on leaving level 8 of arc 1: 0 or more leads to arc 2, below 0 to arc
    // 3. In the other rows it has the opposite sign or a large value to show that it is ignored
    // there.
    struct {
        Integer arc, level, alignment;
        Integer nextArc, nextLevel;
    } cases[] = {
        {1, 1, 0, 1, 2},   {1, 7, -3, 1, 8},
        {1, 8, 0, 2, 1}, // alignment exactly 0 enters the good arc
        {1, 8, 12, 2, 1},  {1, 8, -1, 3, 1},
        {2, 1, -50, 2, 2}, // alignment matters only after the opening arc
        {3, 5, 50, 3, 6},
    };
    for (auto& c : cases) {
        f->CampaignArc = c.arc, f->CampaignLevel = c.level, f->Alignment = c.alignment;
        // Set again for each row, as ProcessVictory acts on a level that has been won.
        f->LevelWon = true;
        ProcessVictory(*f, data);
        EXPECT_EQ(f->CampaignArc, c.nextArc) << c.arc << "/" << c.level;
        EXPECT_EQ(f->CampaignLevel, c.nextLevel) << c.arc << "/" << c.level;
        EXPECT_TRUE(f->LevelWon); // the victory follow-up acts on it
        EXPECT_FALSE(f->EpilogueOn);
    }
}

TEST_F(CampaignTest, LostLevelKeepsThePosition) {
    f->CampaignArc = 1, f->CampaignLevel = 4;
    f->ObjCitadel = 1;
    // The objective is the enemy's citadel, but the player's own has fallen, so the level is lost
    // and the combined call must not step on to level 5.
    f->CitadelDestroyed = FallenCitadel::Player;
    CheckObjectivesAndVictory(*f, data);
    EXPECT_TRUE(f->LevelLost);
    EXPECT_EQ(f->CampaignLevel, 4);
}

TEST_F(CampaignTest, WinAndLossInOneFrameHasAdvancedTheCampaign) {
    f->CampaignArc = 1, f->CampaignLevel = 2;
    f->ObjCitadel = 1, f->ObjTimeLimit = 1, f->TimeLimit = 300;
    // Both outcomes hold in the same check: the enemy citadel is down and 301 is past the limit of
    // 300. The loss does not hold back the advance from level 2 to 3.
    f->CitadelDestroyed = FallenCitadel::Computer, f->TimeElapsed = 301;
    CheckObjectivesAndVictory(*f, data);
    EXPECT_TRUE(f->LevelWon);
    EXPECT_TRUE(f->LevelLost);
    EXPECT_EQ(f->CampaignLevel, 3);
}

TEST_F(CampaignTest, EpilogueFillsTheArcsEntries) {
    std::string text;
    for (int i = 1; i <= 21; ++i)
        text += (i == 5 ? "" : "line " + std::to_string(i)) + "\r\n";
    // Marks the entries after the good arc's 20 and the evil arc's 21, to show that a fill does
    // not write past its own range.
    f->EpilogueLines[21] = "kept";
    f->EpilogueLines[22] = "kept";
    ASSERT_EQ(FillEpilogue(*f, kGoodArc, text.substr(0, text.find("line 21")), "g.txt"),
              std::nullopt);
    EXPECT_EQ(f->EpilogueLines[1], "line 1");
    EXPECT_EQ(f->EpilogueLines[5], ""); // an empty line is a blank line of the epilogue
    EXPECT_EQ(f->EpilogueLines[20], "line 20");
    EXPECT_EQ(f->EpilogueLines[21], "kept"); // the good arc fills 1..20 only
    // The evil arc has one entry more, so the whole 21-line text fits and replaces the mark in
    // entry 21.
    ASSERT_EQ(FillEpilogue(*f, kEvilArc, text, "e.txt"), std::nullopt);
    EXPECT_EQ(f->EpilogueLines[21], "line 21");
    EXPECT_EQ(f->EpilogueLines[22], "kept");
    // A shorter text leaves the rest of the arc's entries empty; trailing blank lines are fine.
    ASSERT_EQ(FillEpilogue(*f, kEvilArc, "only\r\n\r\n", "e.txt"), std::nullopt);
    EXPECT_EQ(f->EpilogueLines[1], "only");
    EXPECT_EQ(f->EpilogueLines[2], "");
    EXPECT_EQ(f->EpilogueLines[21], "");
}

TEST_F(CampaignTest, EpilogueLongerThanItsEntriesIsRefused) {
    std::string text;
    for (int i = 1; i <= 22; ++i)
        text += "line\r\n";
    auto error = FillEpilogue(*f, kEvilArc, text, "epilogueevil.txt");
    ASSERT_TRUE(error);
    // The number is that of the first line with no entry left, 21 + 1, so the message points at
    // the place where the text becomes too long.
    EXPECT_EQ(error->Line, 22u);
    EXPECT_NE(error->Message().find("epilogueevil.txt, line 22"), std::string::npos);
}

// The end of the campaign reads the epilogue out of "\leveldata.PCK".
class CampaignEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetUpCampaign(*f);
        // Only the evil text is stored here. A test that needs the good one adds it, which lets
        // another find it missing.
        data.Put(kLevelPack, kEvilEpilogueFile, "Darkness.\r\n");
    }
    test_support::MemoryData data;
    std::unique_ptr<Form1> f = std::make_unique<Form1>();
};

TEST_F(CampaignEndTest, LastLevelOfAFinalArcGoesToTheEnding) {
    struct {
        Integer arc;
        bool cinematics;
        const char* first;
    } cases[] = {{kGoodArc, true, "The light returns."},
                 {kGoodArc, false, "The light returns."},
                 {kEvilArc, true, "Darkness."},
                 {kEvilArc, false, "Darkness."}};
    data.Put(kLevelPack, kGoodEpilogueFile, "The light returns.\r\n\r\nEnd.\r\n");
    for (auto& c : cases) {
        // Level 6 is the last of both final arcs, so this win moves the position to 7, the arc's
        // end.
        f->CampaignArc = c.arc, f->CampaignLevel = 6;
        f->CinematicsOn = c.cinematics;
        f->LevelWon = true;
        f->tmMusic.Enabled = true;
        // All three are cleared so that what is checked below comes from this case's own call.
        f->EpilogueOn = f->PlayGoodEndCinematic = f->PlayEvilEndCinematic = false;
        ProcessVictory(*f, data);
        EXPECT_EQ(f->CampaignArc, c.arc);
        EXPECT_EQ(f->CampaignLevel, 7); // stays there until New Game or a load
        EXPECT_FALSE(f->LevelWon);      // no victory picture
        EXPECT_FALSE(f->tmMusic.Enabled);
        // With cinematics on, only the arc's own film is asked for and the epilogue does not start
        // yet; with them off, the epilogue starts at once.
        EXPECT_EQ(f->PlayGoodEndCinematic, c.cinematics && c.arc == kGoodArc);
        EXPECT_EQ(f->PlayEvilEndCinematic, c.cinematics && c.arc == kEvilArc);
        EXPECT_EQ(f->EpilogueOn, !c.cinematics);
        // The text is loaded in both modes, so it is already in place when a film goes first.
        EXPECT_EQ(f->EpilogueLines[1], c.first);
    }
    EXPECT_EQ(f->EpilogueLines[2], ""); // the evil text is one line; its other entries are empty
}

TEST_F(CampaignEndTest, MissingOrDamagedEpilogueIsFatalNamingIt) {
    f->CampaignArc = kGoodArc, f->CampaignLevel = 6, f->LevelWon = true;
    // The good arc's text was never stored, so the read fails, and the error has to name the file
    // it looked for.
    EXPECT_THAT([&] { ProcessVictory(*f, data); },
                ThrowsMessage<FatalError>(HasSubstr("epiloguegood.txt")));
    std::string tooLong;
    for (int i = 0; i < 25; ++i)
        tooLong += "line\r\n";
    data.Put(kLevelPack, kEvilEpilogueFile, tooLong);
    // The win is set up afresh, so the second call does not depend on what the failed one left
    // behind.
    f->CampaignArc = kEvilArc, f->CampaignLevel = 6, f->LevelWon = true;
    EXPECT_THAT([&] { ProcessVictory(*f, data); },
                ThrowsMessage<FatalError>(HasSubstr("epilogueevil.txt, line 22")));
}

} // namespace

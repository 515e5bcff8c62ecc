#include "../shell/temp_dir.h"
#include "level_fixtures.h"
#include "pack/power_packer.h"
#include "world/clear_map.h"
#include "world/level_loading.h"
#include "world/save_game.h"
#include "world/text_lines.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace zelk;
using fixtures::Join;
namespace fs = std::filesystem;

namespace {

// An installation with a "\leveldata.PCK" holding the two files of level 2 of the opening arc.
class LevelLoadingTest : public TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        for (auto* g : {f.get(), fresh.get()}) {
            g->AppPath = dir_;
            g->Packer.SetAppDirectory(dir_);
            g->LevelFiles[kOpeningArc][2] = "FIRESTORM.txt";
            g->UnitFiles[kOpeningArc][2] = "firestorm2.txt";
            g->CampaignArc = kOpeningArc;
            g->CampaignLevel = 2;
        }
        Pack(Join(fixtures::LevelLines()), Join(fixtures::UnitLines()));
    }
    void Pack(const std::string& level, const std::string& units,
              const std::string& messages = Join(fixtures::MessageLines())) {
        PowerPacker packer;
        ASSERT_TRUE(packer.ImportFromDisk(Write("level.txt", level), "FIRESTORM.txt"));
        ASSERT_TRUE(packer.ImportFromDisk(Write("units.txt", units), "firestorm2.txt"));
        ASSERT_TRUE(packer.ImportFromDisk(Write("messages.txt", messages), "messages_1_2.txt"));
        ASSERT_TRUE(packer.SavePack(dir_ / "leveldata.PCK"));
    }
    std::unique_ptr<Form1> f = std::make_unique<Form1>();
    std::unique_ptr<Form1> fresh = std::make_unique<Form1>();
};

TEST_F(LevelLoadingTest, ClearMapLoadsTheLevelAtTheCampaignPosition) {
    f->BriefingScroll = -300;
    f->TimeElapsed = 40;
    ClearMap(*f, true);
    EXPECT_EQ(f->LevelTitle, "EDGE OF THE STORM");
    EXPECT_EQ(f->oCitadelX, 100);
    EXPECT_EQ(f->oElementCount, 2);
    EXPECT_EQ(f->oElements[1].AnimFrame, 8);
    EXPECT_EQ(f->oElements[3].X, kClearedPosition);
    EXPECT_EQ(f->TimeElapsed, 0);
    EXPECT_EQ(f->BriefingScroll, 500);
}

TEST_F(LevelLoadingTest, ClearMapWithoutALevelOnlyResets) {
    ClearMap(*f, false);
    EXPECT_EQ(f->LevelTitle, "");
    EXPECT_EQ(f->oElementCount, 0);
    EXPECT_EQ(f->BriefingScroll, 500);
}

TEST_F(LevelLoadingTest, MissingOrDamagedLevelDataEndsTheProgramNamingFileAndLine) {
    EXPECT_EXIT(LoadLevel(*f, "NO SUCH LEVEL.txt"), ::testing::ExitedWithCode(1),
                "NO SUCH LEVEL.txt");
    fixtures::Lines level = fixtures::LevelLines();
    level[37] = "101";
    Pack(Join(level), Join(fixtures::UnitLines()));
    EXPECT_EXIT(ClearMap(*f, true), ::testing::ExitedWithCode(1), "FIRESTORM.txt, line 38");
    fixtures::Lines units = fixtures::UnitLines();
    units.resize(40);
    Pack(Join(fixtures::LevelLines()), Join(units));
    EXPECT_EXIT(LoadLevelUnits(*f, "firestorm2.txt"), ::testing::ExitedWithCode(1),
                "firestorm2.txt, line 41");
    f->CampaignLevel = 3; // no level there in this installation's tables
    EXPECT_EXIT(LoadCurrentLevel(*f), ::testing::ExitedWithCode(1), "no level 3 in arc 1");
}

// A battle in progress on level 2, as a player would save it.
void PlayABit(Form1& f) {
    ClearMap(f, true);
    f.Alignment = 3;
    f.oLifeCarry = 20, f.oDeathCarry = 70;
    f.TimeElapsed = 125;
    f.ManastonesDestroyed = 1;
    f.oCitadelLife = 10; // damaged: whole again after loading
    ElementRecord& e = f.oElements[2];
    e.Fighting = true;
    e.AttackFrame = 4;
    e.MeleeTarget = 1;
    e.X = 600;
    f.oElementCount = 3;
    f.oElements[3].ElType = 7;
    f.Manastones[1].Progress = 12.5f;
    f.Manastones[1].Building = true;
    f.oInvType[0] = 7, f.oInvCount[0] = 2;
    f.oMana = 1500.5f, f.oManaRate = 2.5f;
    f.ViewRect = Rect{300, 400, 1100, 1000};
}

TEST_F(LevelLoadingTest, SavedGameLoadsIntoTheLevelOfItsPosition) {
    PlayABit(*f);
    ASSERT_EQ(SaveGameData(*f), std::nullopt);

    fresh->CampaignLevel = 7; // somewhere else entirely
    fresh->oManaCap = 1;
    ASSERT_EQ(LoadGameData(*fresh), std::nullopt);
    EXPECT_EQ(fresh->CampaignArc, kOpeningArc);
    EXPECT_EQ(fresh->CampaignLevel, 2);
    EXPECT_EQ(fresh->Alignment, 3);
    EXPECT_EQ(fresh->TimeElapsed, 125); // the time limit continues from here
    EXPECT_EQ(fresh->ManastonesDestroyed, 1);
    EXPECT_TRUE(fresh->StartBattle);
    EXPECT_TRUE(fresh->BattleJoined);
    EXPECT_EQ(fresh->oLifePower, 20);
    EXPECT_EQ(fresh->oLifeMax, 20);
    EXPECT_EQ(fresh->oDeathPower, 70);
    EXPECT_EQ(fresh->oDeathMax, 70);
    // From the save file:
    ASSERT_EQ(fresh->oElementCount, 3);
    EXPECT_EQ(fresh->oElements[2], f->oElements[2]);
    EXPECT_TRUE(fresh->oElements[2].Fighting);
    EXPECT_EQ(fresh->oElements[3].ElType, 7);
    EXPECT_EQ(fresh->Manastones[1].Progress, 12.5f);
    EXPECT_EQ(fresh->oInvType[0], 7);
    EXPECT_EQ(fresh->oMana, 1500.0f);
    EXPECT_EQ(fresh->oManaRate, 2.0f);
    EXPECT_EQ(fresh->ViewRect, (Rect{300, 400, 1100, 1000}));
    // From the level's own files:
    EXPECT_EQ(fresh->oCitadelLife, 3000);
    EXPECT_EQ(fresh->oManaCap, 2500.0f);
    EXPECT_EQ(fresh->TimeLimit, 300);
    EXPECT_EQ(fresh->LevelTitle, "EDGE OF THE STORM");
    // The opponent plans afresh.
    EXPECT_EQ(fresh->AiFrameCounter, 1);
}

TEST_F(LevelLoadingTest, BadSaveLeavesTheRunningGameAsItWas) {
    PlayABit(*f);
    ASSERT_EQ(SaveGameData(*f), std::nullopt);
    fs::path file = dir_ / "Saves" / "save001.sav";
    std::vector<std::string> lines = SplitLines(*ReadWholeFile(file));

    PlayABit(*fresh);
    fresh->oElements[2].X = 777;
    struct {
        const char* name;
        std::string text; // empty: no file at all
        const char* says;
    } cases[] = {
        {"missing", "", "cannot be opened"},
        {"truncated", Join({lines.begin(), lines.begin() + 100}), "save001.sav, line 101"},
        {"count beyond the table", Join([&] {
             auto l = lines;
             l[9] = "45";
             return l;
         }()),
         "save001.sav, line 10"},
        {"position of no level", Join([&] {
             auto l = lines;
             l[0] = "5";
             return l;
         }()),
         "save001.sav, line 2"},
    };
    for (auto& c : cases) {
        fs::remove(file);
        if (!c.text.empty()) Write("Saves/save001.sav", c.text);
        auto error = LoadGameData(*fresh);
        ASSERT_TRUE(error) << c.name;
        EXPECT_NE(error->find(c.says), std::string::npos) << *error;
        EXPECT_NE(error->find("save001.sav"), std::string::npos) << *error;
        EXPECT_EQ(fresh->oElements[2].X, 777) << c.name;
        EXPECT_EQ(fresh->oElementCount, 3) << c.name;
        EXPECT_EQ(fresh->TimeElapsed, 125) << c.name;
        EXPECT_EQ(fresh->oCitadelLife, 10) << c.name;
        EXPECT_FALSE(fresh->StartBattle) << c.name;
    }
}

TEST_F(LevelLoadingTest, EveryLevelLoadStartsItsMessageScriptAfresh) {
    // The previous level's script half way through, its last block still on show.
    auto midScript = [](Form1& g) {
        g.MessageScript.fill("stale");
        g.MessageCursor = 40;
        g.MessageClock = 90;
        g.MessagesVisible = false;
        g.ShownMessages[1] = "Kesh: the last block of the level before";
        g.MessageLineCount = 1;
    };
    auto startsAfresh = [](const Form1& g, const char* how) {
        EXPECT_EQ(g.MessageScript[1], "1") << how;
        EXPECT_EQ(g.MessageScript[3], "Oriel: Wake, Ithren.") << how;
        EXPECT_EQ(g.MessageScript[12], "") << how;
        EXPECT_EQ(g.MessageCursor, 1) << how;
        EXPECT_EQ(g.MessageClock, 1) << how;
        EXPECT_TRUE(g.MessagesVisible) << how;
        EXPECT_EQ(g.ShownMessages[1], "") << how;
        EXPECT_EQ(g.MessageLineCount, 0) << how;
    };
    midScript(*f);
    ClearMap(*f, true);
    startsAfresh(*f, "a level load");

    PlayABit(*f);
    ASSERT_EQ(SaveGameData(*f), std::nullopt);
    midScript(*fresh);
    ASSERT_EQ(LoadGameData(*fresh), std::nullopt);
    startsAfresh(*fresh, "a game load");
}

TEST_F(LevelLoadingTest, AMessageScriptTheBoxCannotShowEndsTheProgramAtLevelLoad) {
    fixtures::Lines script = fixtures::MessageLines();
    script[5] = "12"; // the second block's count
    Pack(Join(fixtures::LevelLines()), Join(fixtures::UnitLines()), Join(script));
    EXPECT_EXIT(ClearMap(*f, true), ::testing::ExitedWithCode(1), "messages_1_2.txt, line 6");
    Pack(Join(fixtures::LevelLines()), Join(fixtures::UnitLines()),
         Join(fixtures::Lines(151, "1")));
    EXPECT_EXIT(ClearMap(*f, true), ::testing::ExitedWithCode(1), "messages_1_2.txt, line 151");
}

} // namespace

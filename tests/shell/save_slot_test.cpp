#include "../world/level_fixtures.h"
#include "file_size_limit.h"
#include "pack/pack_files.h"
#include "platform/whole_file.h"
#include "shell/save_slot.h"
#include "temp_dir.h"
#include "world/clear_map.h"
#include "world/save_game.h"
#include "world/text_lines.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace zelk;
using fixtures::Join;
namespace fs = std::filesystem;

namespace {

// An installation with a "\leveldata.PCK" holding the two files of level 2 of the opening
// arc, and two games at that position.
// A battle in progress on level 2, as a player would save it.
void PlayABit(Form1& f, DataSource& data) {
    ClearMap(f, data, true);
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
    f.oElements[3].X = 700, f.oElements[3].Y = 800;
    f.Manastones[1].Progress = 12.5f;
    f.Manastones[1].Building = true;
    f.oInvType[0] = 7, f.oInvCount[0] = 2;
    f.oMana = 1500.5f, f.oManaRate = 2.5f;
    f.ViewRect = Rect{300, 400, 1100, 1000};
}

class SaveSlotTest : public TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        files.SetAppPath(dir_);
        // Both games get the file names, because a load into fresh ends at this position and takes
        // the level's title and limits from its files.
        for (auto* g : {f.get(), fresh.get()}) {
            g->LevelFiles[kOpeningArc][2] = "FIRESTORM.txt";
            g->UnitFiles[kOpeningArc][2] = "firestorm2.txt";
            g->CampaignArc = kOpeningArc;
            g->CampaignLevel = 2;
        }
        PowerPacker packer;
        ASSERT_TRUE(packer.ImportFromDisk(Write("level.txt", Join(fixtures::LevelLines())),
                                          "FIRESTORM.txt"));
        ASSERT_TRUE(packer.ImportFromDisk(Write("units.txt", Join(fixtures::UnitLines())),
                                          "firestorm2.txt"));
        ASSERT_TRUE(packer.ImportFromDisk(Write("messages.txt", Join(fixtures::MessageLines())),
                                          "messages_1_2.txt"));
        ASSERT_TRUE(packer.SavePack(dir_ / "leveldata.PCK"));
        // Comes last because ClearMap is given files, which finds the level in the pack just
        // written.
        PlayABit(*f, files);
    }
    PackFiles files;
    std::unique_ptr<Form1> f = std::make_unique<Form1>();
    std::unique_ptr<Form1> fresh = std::make_unique<Form1>();
};

TEST_F(SaveSlotTest, SavedGameLoadsIntoTheLevelOfItsPosition) {
    PlayABit(*f, files);
    ASSERT_EQ(SaveGameData(*f, dir_), std::nullopt);

    fresh->CampaignLevel = 7; // somewhere else entirely
    // A value the load must replace; the level's own cap is 2500.
    fresh->oManaCap = 1;
    ASSERT_EQ(LoadGameData(*fresh, files), std::nullopt);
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

TEST_F(SaveSlotTest, TheGameJustSavedLoadsBesideAFolderOfAnotherLetterCase) {
    // F6 and F7 name one file: with both "Saves" and "saves" there, the save just written is
    // the one read.
    for (const char* other : {"saves", "SAVES"}) {
        fs::remove_all(dir_ / "Saves");
        Write(std::string(other) + "/save001.sav", "not a save");
        fs::create_directories(dir_ / "Saves");
        ASSERT_EQ(SaveGameData(*f, dir_), std::nullopt) << other;
        ASSERT_EQ(LoadGameData(*fresh, files), std::nullopt) << other;
        EXPECT_EQ(fresh->oElements[2], f->oElements[2]) << other;
        fs::remove_all(dir_ / other);
    }
}

TEST_F(SaveSlotTest, BadSaveLeavesTheRunningGameAsItWas) {
    PlayABit(*f, files);
    ASSERT_EQ(SaveGameData(*f, dir_), std::nullopt);
    fs::path file = dir_ / "Saves" / "save001.sav";
    std::vector<std::string> lines = SplitLines(*ReadWholeFile(file));

    PlayABit(*fresh, files);
    // Differs from the 600 in the save, so even a partly applied load would show.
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
        // Clears the file of the previous case; the "missing" case then writes none. The game
        // itself is not reset between cases, so each failed load must leave it fit for the next.
        fs::remove(file);
        if (!c.text.empty()) Write("Saves/save001.sav", c.text);
        auto error = LoadGameData(*fresh, files);
        ASSERT_TRUE(error) << c.name;
        EXPECT_NE(error->find(c.says), std::string::npos) << *error;
        // Checked apart from c.says, because the text expected for the missing file does not
        // include its name.
        EXPECT_NE(error->find("save001.sav"), std::string::npos) << *error;
        EXPECT_EQ(fresh->oElements[2].X, 777) << c.name;
        EXPECT_EQ(fresh->oElementCount, 3) << c.name;
        EXPECT_EQ(fresh->TimeElapsed, 125) << c.name;
        EXPECT_EQ(fresh->oCitadelLife, 10) << c.name;
        // A successful load sets this flag, so it must still be false after a failed one.
        EXPECT_FALSE(fresh->StartBattle) << c.name;
    }
}

TEST_F(SaveSlotTest, SavingCreatesTheDirectoryAndReplacesTheOldSave) {
    // SetUp makes no Saves directory, so this call has to create it.
    ASSERT_EQ(SaveGameData(*f, dir_), std::nullopt);
    fs::path file = dir_ / "Saves" / "save001.sav";
    EXPECT_EQ(ReadWholeFile(file), SaveGameText(*f));
    // A second, shorter save replaces the first whole, under the spelling already on disk.
    fs::rename(dir_ / "Saves", dir_ / "saves");
    fs::rename(dir_ / "saves" / "save001.sav", dir_ / "saves" / "SAVE001.SAV");
    f->oElementCount = 0;
    ASSERT_EQ(SaveGameData(*f, dir_), std::nullopt);
    // Comparing the whole text would also catch a tail of the longer first save left behind the
    // new one.
    EXPECT_EQ(ReadWholeFile(dir_ / "saves" / "SAVE001.SAV"), SaveGameText(*f));
    EXPECT_FALSE(fs::exists(dir_ / "Saves"));
    // One entry means neither a second spelling of the name nor a leftover temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "saves"), fs::directory_iterator()), 1);
}

TEST_F(SaveSlotTest, FailedSaveIsReportedAndLosesNothing) {
    // "Saves" is a file, so no save directory can be made.
    Write("Saves", "not a directory");
    auto error = SaveGameData(*f, dir_);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Saves"), std::string::npos) << *error;
    EXPECT_EQ(ReadWholeFile(dir_ / "Saves"), "not a directory");

    // The slot's name is taken by a directory: the new file cannot replace it, and no
    // half-written file is left behind.
    fs::remove(dir_ / "Saves");
    // Makes Saves a real directory this time, with a directory inside it where the save file would
    // go.
    fs::create_directories(dir_ / "Saves" / "save001.sav");
    error = SaveGameData(*f, dir_);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("save001.sav"), std::string::npos) << *error;
    // The single entry is the directory made above.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "Saves"), fs::directory_iterator()), 1);
}

TEST_F(SaveSlotTest, SaveThatCannotBeWrittenWholeKeepsThePreviousOne) {
    // A file size limit makes the writes fail part way, as a full disk would.
    fs::create_directories(dir_ / "Saves");
    Write("Saves/save001.sav", "the previous save\r\n");
    FileSizeLimit fullDisk(1000);
    ASSERT_TRUE(fullDisk.Set());
    auto error = SaveGameData(*f, dir_);
    fullDisk.Lift();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("cannot write"), std::string::npos) << *error;
    EXPECT_EQ(ReadWholeFile(dir_ / "Saves" / "save001.sav"), "the previous save\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "Saves"), fs::directory_iterator()), 1);
}

TEST_F(SaveSlotTest, ALoadedGameStartsItsMessagesWithoutABlockOfTheLevelBefore) {
    ASSERT_EQ(SaveGameData(*f, dir_), std::nullopt);
    // The level before was won: its follow-up stopped the messages with its last block on show.
    fresh->MessageCursor = 40;
    fresh->MessageClock = 90;
    fresh->MessagesVisible = false;
    fresh->ShownMessages[1] = "Kesh: the last block of the level before";
    fresh->MessageLineCount = 1;
    ASSERT_EQ(LoadGameData(*fresh, files), std::nullopt);
    EXPECT_EQ(fresh->ShownMessages[1], "");
    EXPECT_EQ(fresh->MessageLineCount, 0);
    EXPECT_EQ(fresh->MessageCursor, 1);
    EXPECT_EQ(fresh->MessageClock, 1);
    EXPECT_TRUE(fresh->MessagesVisible);
    // The script itself must come from the messages file packed in SetUp.
    EXPECT_EQ(fresh->MessageScript[3], "Oriel: Wake, Ithren.");
}

} // namespace

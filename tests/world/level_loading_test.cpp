#include "core/fatal_error.h"
#include "level_fixtures.h"
#include "memory_data.h"
#include "world/clear_map.h"
#include "world/difficulty.h"
#include "world/level_files.h"
#include "world/level_loading.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace zelk;
using fixtures::Join;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace {

// A "\leveldata.PCK" holding the two files of level 2 of the opening arc.
class LevelLoadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        f->LevelFiles[kOpeningArc][2] = "FIRESTORM.txt";
        f->UnitFiles[kOpeningArc][2] = "firestorm2.txt";
        f->CampaignArc = kOpeningArc;
        f->CampaignLevel = 2;
        Pack(Join(fixtures::LevelLines()), Join(fixtures::UnitLines()));
    }
    // Putting an entry again replaces it, so a test can call this after SetUp to swap in one
    // damaged text while passing the other texts whole.
    void Pack(const std::string& level, const std::string& units,
              const std::string& messages = Join(fixtures::MessageLines())) {
        data.Put(kLevelPack, "FIRESTORM.txt", level);
        data.Put(kLevelPack, "firestorm2.txt", units);
        data.Put(kLevelPack, "messages_1_2.txt", messages);
    }
    test_support::MemoryData data;
    std::unique_ptr<Form1> f = std::make_unique<Form1>();
};

TEST_F(LevelLoadingTest, ClearMapLoadsTheLevelAtTheCampaignPosition) {
    // Stale values from an earlier game: the load has to bring the scroll back to 500 and the
    // clock to 0.
    f->BriefingScroll = -300;
    f->TimeElapsed = 40;
    ClearMap(*f, data, true);
    EXPECT_EQ(f->LevelTitle, "EDGE OF THE STORM");
    EXPECT_EQ(f->oCitadelX, 100);
    EXPECT_EQ(f->oElementCount, 2);
    EXPECT_EQ(f->oElements[1].AnimFrame, 8);
    // The unit file places two own elements, so slot 3 has to hold the cleared position.
    EXPECT_EQ(f->oElements[3].X, kClearedPosition);
    EXPECT_EQ(f->TimeElapsed, 0);
    EXPECT_EQ(f->BriefingScroll, 500);
}

// Each difficulty scales the computer's mana rate, starting mana and inventory counts of the
// loaded level by its row of the table and leaves the player's side and the rest alone. The
// cap is the scaled starting mana, but a cap that lay above the 6000 mana the opponent sends a
// force with stays above it (else an Easy opponent with a small cap never attacks). Starting
// mana: the fixture's 3000 (below that already), 8000 (falls below it at Easy), 30000.
TEST_F(LevelLoadingTest, TheDifficultyScalesOnlyTheComputersNumbers) {
    for (const char* levelMana : {"3000", "8000", "30000"}) {
        SCOPED_TRACE(levelMana);
        fixtures::Lines level = fixtures::LevelLines();
        level[3] = levelMana;
        Pack(Join(level), Join(fixtures::UnitLines()));
        ClearMap(*f, data, true);
        const Form1 normal = *f;
        ASSERT_GT(normal.eManaRate, 0);
        ASSERT_EQ(normal.eMana, std::stof(levelMana));
        for (const DifficultyNumbers& n : kDifficultyTable) {
            auto loaded = std::make_unique<Form1>(normal);
            loaded->Difficulty = n.Level;
            // Loaded again at this difficulty: it survives the clearing of the map.
            ClearMap(*loaded, data, true);
            EXPECT_EQ(loaded->Difficulty, n.Level);
            SCOPED_TRACE(n.Name);
            EXPECT_FLOAT_EQ(loaded->eManaRate, normal.eManaRate * n.ManaRate / 100.0f);
            const long scaledMana = static_cast<long>(normal.eMana) * n.StartingMana / 100;
            EXPECT_EQ(loaded->eMana, static_cast<Single>(scaledMana));
            // The scaled starting mana; where that falls to 6000 or below, the level's own cap
            // up to 6001.
            EXPECT_EQ(loaded->eManaCap, std::max(loaded->eMana, std::min(normal.eManaCap, 6001.f)));
            if (normal.eManaCap > 6000) {
                EXPECT_GT(loaded->eManaCap, 6000);
            }
            for (size_t i = 0; i < normal.eInvCount.size(); ++i) {
                const long scaled = normal.eInvCount[i] * n.ForceSize / 100;
                EXPECT_EQ(loaded->eInvCount[i], normal.eInvCount[i] > 0 ? std::max(1L, scaled) : 0)
                    << i;
            }
            // The rest of the level is as at Normal.
            Form1 rest = *loaded;
            rest.Difficulty = normal.Difficulty;
            rest.eManaRate = normal.eManaRate;
            rest.eMana = normal.eMana;
            rest.eManaCap = normal.eManaCap;
            rest.eInvCount = normal.eInvCount;
            EXPECT_TRUE(rest == normal);
        }
        // Easy and Hard are really easier and harder on this level.
        auto easy = std::make_unique<Form1>(normal), hard = std::make_unique<Form1>(normal);
        easy->Difficulty = DifficultyLevel::Easy;
        hard->Difficulty = DifficultyLevel::Hard;
        ClearMap(*easy, data, true);
        ClearMap(*hard, data, true);
        EXPECT_LT(easy->eManaRate, normal.eManaRate);
        EXPECT_GT(hard->eManaRate, normal.eManaRate);
        EXPECT_LT(easy->eMana, normal.eMana);
        EXPECT_GT(hard->eMana, normal.eMana);
        EXPECT_LE(easy->eManaCap, normal.eManaCap);
        EXPECT_GT(hard->eManaCap, normal.eManaCap);
    }
}

TEST(Difficulty, NamesReadBackAndOthersAreRefused) {
    for (const DifficultyNumbers& n : kDifficultyTable) {
        EXPECT_EQ(DifficultyByName(n.Name), n.Level);
        EXPECT_STREQ(NumbersOf(n.Level).Name, n.Name);
    }
    EXPECT_EQ(NumbersOf(DifficultyLevel::Normal).ManaRate, 100);
    EXPECT_EQ(NumbersOf(DifficultyLevel::Normal).StartingMana, 100);
    EXPECT_EQ(NumbersOf(DifficultyLevel::Normal).ForceSize, 100);
    for (const char* bad : {"", "Easy", "medium", "hard "})
        EXPECT_FALSE(DifficultyByName(bad)) << bad;
}

TEST_F(LevelLoadingTest, ClearMapWithoutALevelOnlyResets) {
    ClearMap(*f, data, false);
    EXPECT_EQ(f->LevelTitle, "");
    EXPECT_EQ(f->oElementCount, 0);
    EXPECT_EQ(f->BriefingScroll, 500);
}

TEST_F(LevelLoadingTest, MissingOrDamagedLevelDataIsFatalNamingFileAndLine) {
    EXPECT_THAT([&] { LoadLevel(*f, data, "NO SUCH LEVEL.txt"); },
                ThrowsMessage<FatalError>(HasSubstr("NO SUCH LEVEL.txt")));
    fixtures::Lines level = fixtures::LevelLines();
    level[37] = "101";
    Pack(Join(level), Join(fixtures::UnitLines()));
    EXPECT_THAT([&] { ClearMap(*f, data, true); },
                ThrowsMessage<FatalError>(HasSubstr("FIRESTORM.txt, line 38")));
    fixtures::Lines units = fixtures::UnitLines();
    units.resize(40);
    Pack(Join(fixtures::LevelLines()), Join(units));
    EXPECT_THAT([&] { LoadLevelUnits(*f, data, "firestorm2.txt"); },
                ThrowsMessage<FatalError>(HasSubstr("firestorm2.txt, line 41")));
    f->CampaignLevel = 3; // no level there in this installation's tables
    EXPECT_THAT([&] { LoadCurrentLevel(*f, data); },
                ThrowsMessage<FatalError>(HasSubstr("no level 3 in arc 1")));
}

TEST_F(LevelLoadingTest, EveryLevelLoadStartsItsMessageScriptAfresh) {
    // The previous level's script half way through, its last block still on show.
    f->MessageScript.fill("stale");
    f->MessageCursor = 40;
    f->MessageClock = 90;
    f->MessagesVisible = false;
    f->ShownMessages[1] = "Kesh: the last block of the level before";
    f->MessageLineCount = 1;
    ClearMap(*f, data, true);
    EXPECT_EQ(f->MessageScript[1], "1");
    EXPECT_EQ(f->MessageScript[3], "Oriel: Wake, Ithren.");
    EXPECT_EQ(f->MessageScript[11], ".");
    EXPECT_EQ(f->MessageScript[12], "");
    EXPECT_EQ(f->MessageCursor, 1);
    EXPECT_EQ(f->MessageClock, 1);
    EXPECT_TRUE(f->MessagesVisible);
    EXPECT_EQ(f->ShownMessages[1], "");
    EXPECT_EQ(f->MessageLineCount, 0);
}

TEST_F(LevelLoadingTest, AMessageScriptTheBoxCannotShowIsFatalAtLevelLoad) {
    fixtures::Lines script = fixtures::MessageLines();
    script[5] = "12"; // the second block's count
    Pack(Join(fixtures::LevelLines()), Join(fixtures::UnitLines()), Join(script));
    EXPECT_THAT([&] { ClearMap(*f, data, true); },
                ThrowsMessage<FatalError>(HasSubstr("messages_1_2.txt, line 6")));
    // Read as a script, every three of these lines form a block: step 1, one text line, the text
    // "1". The first 150 lines make 50 whole blocks, and the error is expected on the line after
    // them.
    Pack(Join(fixtures::LevelLines()), Join(fixtures::UnitLines()),
         Join(fixtures::Lines(151, "1")));
    EXPECT_THAT([&] { ClearMap(*f, data, true); },
                ThrowsMessage<FatalError>(HasSubstr("messages_1_2.txt, line 151")));
}

} // namespace

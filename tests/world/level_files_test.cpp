/*
 * Checks the readers that turn the lines of a level file and a unit file into fields of Form1.
 * Both go strictly by position, so each test takes the good lines from the fixtures, alters a few,
 * joins them and reads the text. A reader returns nullopt on success, or else an error with the
 * file's name and the number of the faulty line, counted from 1. The level tests run on a fresh
 * form, while the unit tests clear the world first because a unit file fills only part of each
 * element.
 */
#include "level_fixtures.h"
#include "world/clear_map.h"
#include "world/level_files.h"

#include <gtest/gtest.h>

using namespace zelk;
using fixtures::Join;
using fixtures::Lines;

namespace {

class LevelFileTest : public ::testing::Test {
  protected:
    std::unique_ptr<Form1> f = std::make_unique<Form1>();
};

TEST_F(LevelFileTest, ReadsEveryValueInItsPlace) {
    ASSERT_EQ(ReadLevelText(*f, Join(fixtures::LevelLines()), "EDGE OF THE STORM.txt"),
              std::nullopt);
    EXPECT_EQ(f->LevelTitle, "EDGE OF THE STORM");
    EXPECT_EQ(f->MapFile, "edgeofthestorm.bmp");
    // Mana is rounded down and is also the cap; the rates keep their fraction.
    EXPECT_EQ(f->oMana, 2500.0f);
    EXPECT_EQ(f->oManaCap, 2500.0f);
    EXPECT_EQ(f->eMana, 3000.0f);
    EXPECT_EQ(f->eManaCap, 3000.0f);
    EXPECT_EQ(f->eStoneGoal, 4);
    EXPECT_EQ(f->eDefenceStrength, 120);
    EXPECT_EQ(f->oManaRate, 0.25f);
    EXPECT_EQ(f->eManaRate, 1.75f);
    // The file has ten lines for the types (9 to 18) and ten for the counts (19 to 28), but the
    // arrays hold eleven. Index 10 is not read and keeps its zero.
    EXPECT_EQ(f->eInvType, (InventoryTypes{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f->eInvCount, (InventoryCounts{5, 10, 15, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f->oFireStock, 6);
    EXPECT_EQ(f->oWaterStock, 7);
    EXPECT_EQ(f->oEarthStock, 8);
    EXPECT_EQ(f->MusicTrack, 3);
    EXPECT_EQ(f->ObjCitadel, 1);
    EXPECT_EQ(f->ObjStones, 0);
    EXPECT_EQ(f->StonesToDestroy, 0);
    EXPECT_EQ(f->ObjTimeLimit, 1);
    EXPECT_EQ(f->TimeLimit, 300);
    ASSERT_EQ(f->BriefingLineCount, 2);
    EXPECT_EQ(f->BriefingLines[1], "  The storm gathers.  "); // copied with its blanks
    EXPECT_EQ(f->BriefingLines[2], "");
}

TEST_F(LevelFileTest, NumbersFollowTheNumericValueRule) {
    // Rounding goes down, not towards zero, so -2.5 gives -3. Blanks inside a number are skipped,
    // text that is no number counts as 0 without a fault, and &H starts a hexadecimal number: 1F
    // is 16 + 15 = 31.
    struct {
        const char* line;
        Integer stoneGoal; // line 5, rounded down
        Single rate;       // line 7, as read
    } cases[] = {
        {"7.9", 7, 7.9f}, {"-2.5", -3, -2.5f}, {" 1 2 ", 12, 12.0f}, {"abc", 0, 0.0f},
        {"", 0, 0.0f},    {"&H1F", 31, 31.0f}, {"3e2", 300, 300.0f},
    };
    for (auto& c : cases) {
        Lines lines = fixtures::LevelLines();
        lines[4] = lines[6] = c.line;
        ASSERT_EQ(ReadLevelText(*f, Join(lines), "x.txt"), std::nullopt) << c.line;
        EXPECT_EQ(f->eStoneGoal, c.stoneGoal) << c.line;
        EXPECT_EQ(f->oManaRate, c.rate) << c.line;
    }
}

TEST_F(LevelFileTest, NoBriefingLinesMayEndTheFileAtLine38) {
    Lines lines = fixtures::LevelLines();
    // Keeps the lines up to and including the count, so a count of 0 must be accepted with nothing
    // after it.
    lines.resize(38);
    lines[37] = "0";
    f->BriefingLines[1] = "from before";
    ASSERT_EQ(ReadLevelText(*f, Join(lines), "x.txt"), std::nullopt);
    EXPECT_EQ(f->BriefingLineCount, 0);
    EXPECT_EQ(f->BriefingLines[1], "from before"); // nothing read, nothing overwritten
}

TEST_F(LevelFileTest, LeavesWhatItDoesNotReadUntouched) {
    // Index 10 lies past the ten inventory lines, and the citadel's place and the element count
    // come from the unit file. Reading a level must therefore leave all three alone.
    f->eInvType[10] = 9;
    f->oCitadelX = 77;
    f->oElementCount = 3;
    ASSERT_EQ(ReadLevelText(*f, Join(fixtures::LevelLines()), "x.txt"), std::nullopt);
    EXPECT_EQ(f->eInvType[10], 9);
    EXPECT_EQ(f->oCitadelX, 77);
    EXPECT_EQ(f->oElementCount, 3);
}

// One way to spoil a good file: change edits the lines in place, line is the number the error must
// give, and says is a piece of its message. Since change is a plain function pointer, the lambdas
// given for it cannot capture anything.
struct FaultCase {
    const char* name;
    void (*change)(Lines&);
    size_t line;
    const char* says;
};

TEST_F(LevelFileTest, FaultsNameTheLine) {
    FaultCase cases[] = {
        {"ends early", [](Lines& l) { l.resize(19); }, 20, "the file ends here"},
        {"no briefing count", [](Lines& l) { l.resize(37); }, 38, "briefing lines"},
        {"briefing short of its count", [](Lines& l) { l[37] = "4"; }, 41, "briefing line 3"},
        {"101 briefing lines",
         [](Lines& l) {
             // All 101 lines are really supplied, so the file is long enough and only the limit on
             // the count can cause the fault.
             l[37] = "101";
             l.resize(38 + 101, "text");
         },
         38, "from 0 to 100"},
        {"negative briefing count", [](Lines& l) { l[37] = "-1"; }, 38, "from 0 to 100"},
        {"Integer too large", [](Lines& l) { l[4] = "32768"; }, 5, "not a whole number"},
        {"Integer too small", [](Lines& l) { l[36] = "-32769"; }, 37, "not a whole number"},
        {"mana beyond a Single", [](Lines& l) { l[2] = "1e39"; }, 3, "range of a Single"},
        {"rate beyond a Single", [](Lines& l) { l[7] = "-4e38"; }, 8, "range of a Single"},
    };
    for (auto& c : cases) {
        // Each case starts from fresh lines, so one case's change does not reach the next.
        Lines lines = fixtures::LevelLines();
        c.change(lines);
        auto error = ReadLevelText(*f, Join(lines), "FIRESTORM.txt");
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->Line, c.line) << c.name;
        EXPECT_NE(error->Message().find(c.says), std::string::npos) << error->Message();
        EXPECT_NE(error->Message().find("FIRESTORM.txt, line " + std::to_string(c.line)),
                  std::string::npos)
            << error->Message();
    }
}

class UnitFileTest : public LevelFileTest {
  protected:
    // The reader leaves some element fields alone, so the tests need them at known cleared values,
    // such as kClearedPosition, beforehand.
    void SetUp() override { ClearWorld(*f); }
};

TEST_F(UnitFileTest, ReadsEveryValueInItsPlace) {
    ASSERT_EQ(ReadUnitText(*f, Join(fixtures::UnitLines()), "u.txt"), std::nullopt);
    EXPECT_EQ(f->oCitadelX, 100);
    EXPECT_EQ(f->oCitadelY, 1200);
    EXPECT_EQ(f->oCitadelLife, 3000);
    EXPECT_EQ(f->oCitadelMaxLife, 3500);
    // No line of the file gives this frame: the own citadel's block holds only place, life and
    // full life.
    EXPECT_EQ(f->oCitadelFrame, 1);
    EXPECT_EQ(f->eCitadelX, 1300);
    EXPECT_EQ(f->eCitadelY, 150);
    EXPECT_EQ(f->eCitadelLife, 4000);
    EXPECT_EQ(f->eCitadelMaxLife, 4500);
    // Only the enemy's block has this extra line, 11, which makes it one line longer than the
    // player's.
    EXPECT_EQ(f->eCitadelDefenceFactor, 1.25f);
    EXPECT_EQ(f->eCitadelFrame, 1);

    ASSERT_EQ(f->ManastoneCount, 2);
    const ManastoneRecord& s1 = f->Manastones[1];
    EXPECT_EQ((std::array{s1.X, s1.Y, s1.Life, s1.MaxLife, s1.Owner, Stored(s1.Standing)}),
              (std::array<Integer, 6>{400, 900, 300, 500, 1, 1}));
    // An empty slot is stored as the file gives it.
    const ManastoneRecord& s2 = f->Manastones[2];
    EXPECT_EQ((std::array{s2.X, s2.Y, s2.Life, s2.MaxLife, s2.Owner, Stored(s2.Standing)}),
              (std::array<Integer, 6>{700, 200, 0, 500, 0, 0}));

    ASSERT_EQ(f->oElementCount, 2);
    const ElementRecord& earth = f->oElements[1];
    EXPECT_EQ((std::array{earth.X, earth.Y, earth.Defence, earth.MaxDefence, earth.ElType,
                          earth.Life, earth.MaxLife, earth.Evasion}),
              (std::array<Integer, 8>{150, 1100, 480, 500, 3, 30, 32, 10}));
    ASSERT_EQ(f->eElementCount, 1);
    EXPECT_EQ(f->eElements[1].X, 1200);
    EXPECT_EQ(f->eElements[1].Evasion, 50);
    EXPECT_EQ(f->StartViewX, 120);
    EXPECT_EQ(f->StartViewY, 700);
}

TEST_F(UnitFileTest, ElementsAreCompletedFromTheirType) {
    ASSERT_EQ(ReadUnitText(*f, Join(fixtures::UnitLines()), "u.txt"), std::nullopt);
    struct {
        // A reference into the form, not a copy; the form must outlive the table.
        const ElementRecord& e;
        Integer animFrame, range;
        AttackStyle attackKind;
    } cases[] = {
        {f->oElements[1], 8, 0, AttackStyle::Melee},    // Earth stands at frame 8
        {f->oElements[2], 9, 400, AttackStyle::Ranged}, // Fire
        {f->eElements[1], 9, 0, AttackStyle::None},     // Creation keeps the cleared range and kind
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.e.AnimFrame, c.animFrame) << c.e.ElType;
        EXPECT_EQ(c.e.Range, c.range) << c.e.ElType;
        EXPECT_EQ(c.e.AttackKind, c.attackKind) << c.e.ElType;
        // Everything else keeps its cleared value.
        EXPECT_EQ(c.e.OldX, kClearedPosition);
        EXPECT_EQ(c.e.ProjX, kClearedPosition);
        EXPECT_EQ(c.e.AnimPhase, ElementPhase::None);
    }
    // Slot 3 is past the two elements in the file, so reading must leave it cleared.
    EXPECT_EQ(f->oElements[3].X, kClearedPosition);
}

TEST_F(UnitFileTest, EmptyFileStillHasEveryCountAndSkippedLine) {
    // The player's element count is on line 16, the opponent's on 19, the view on 22 and 23.
    Lines lines = {"999", "1",   "2",   "3", "4",   "999", "5", "6",   "7",   "8",  "1.5", "999",
                   "0",   "999", "999", "0", "999", "999", "0", "999", "999", "40", "50"};
    ASSERT_EQ(ReadUnitText(*f, Join(lines), "u.txt"), std::nullopt);
    EXPECT_EQ(f->ManastoneCount, 0);
    EXPECT_EQ(f->oElementCount, 0);
    EXPECT_EQ(f->eElementCount, 0);
    EXPECT_EQ(f->StartViewX, 40);
    EXPECT_EQ(f->StartViewY, 50);
    // Without its last line the file ends after 22, and the missing start view y is reported at
    // 23.
    lines.pop_back();
    auto error = ReadUnitText(*f, Join(lines), "u.txt");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Line, 23u);
}

TEST_F(UnitFileTest, FaultsNameTheLine) {
    FaultCase cases[] = {
        {"101 manastones", [](Lines& l) { l[12] = "101"; }, 13, "from 0 to 100"},
        {"negative manastones", [](Lines& l) { l[12] = "-1"; }, 13, "from 0 to 100"},
        {"31 own elements", [](Lines& l) { l[27] = "31"; }, 28, "from 0 to 30"},
        {"31 opponent elements", [](Lines& l) { l[48] = "31"; }, 49, "from 0 to 30"},
        {"short of its elements", [](Lines& l) { l.resize(45); }, 46, "the file ends here"},
        {"short of the view", [](Lines& l) { l.resize(60); }, 61, "start view x"},
        {"coordinate too large", [](Lines& l) { l[30] = "99999"; }, 31, "not a whole number"},
    };
    for (auto& c : cases) {
        Lines lines = fixtures::UnitLines();
        c.change(lines);
        // The form is not cleared between cases, so each one reads over what the case before it
        // left behind.
        auto error = ReadUnitText(*f, Join(lines), "firestorm2.txt");
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->Line, c.line) << c.name << ": " << error->Message();
        EXPECT_NE(error->Message().find(c.says), std::string::npos) << error->Message();
    }
    // No fault writes beyond the tables.
    EXPECT_EQ(f->ManastoneCount, 2);
}

} // namespace

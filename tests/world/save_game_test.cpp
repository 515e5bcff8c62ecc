/*
 * Checks how a game in progress becomes the text of a save file and comes back from it. FillWorld
 * builds a world of varied values, SaveGameText turns it into lines, ParseSavedGame reads those
 * into a SavedGame, and ApplySavedGame then writes that into a Form1. Parsing looks up the saved
 * arc and level in the campaign tables of the world it is given, so a test that loads into a fresh
 * world fills those tables first. The cases for damaged files go by line number, so changing the
 * element or stone counts in FillWorld moves the lines they aim at.
 */
#include "../shell/temp_dir.h"
#include "platform/paths.h"
#include "platform/whole_file.h"
#include "world/element_catalogue.h"
#include "world/save_game.h"
#include "world/text_lines.h"
#include "world/text_values.h"

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace zelk;
namespace fs = std::filesystem;

namespace {

// A fraction below one loses the zero before its point, so 0.25 gives .25 and -0.25 gives -.25,
// while zero itself stays 0. Whole values have no point, and 1e20 is written with an exponent.
TEST(SingleText, ShortestFormWithoutLeadingZero) {
    struct {
        Single value;
        const char* text;
    } cases[] = {
        {0.25f, ".25"},  {1.5f, "1.5"},       {500.0f, "500"},  {-0.25f, "-.25"},
        {0.0f, "0"},     {0.1f, ".1"},        {0.6f, ".6"},     {2.5f, "2.5"},
        {12.5f, "12.5"}, {-5000.0f, "-5000"}, {1e20f, "1e+20"}, {2500.0f, "2500"},
    };
    for (auto& c : cases)
        EXPECT_EQ(SingleText(c.value), c.text) << c.value;
}

// The list takes in the largest Single, the smallest normal one and 1e-45f, the smallest
// subnormal, where lost digits or a flush to zero would show. The comparison is made after
// narrowing to Single, because a short text need only name the same Single, not the same number in
// a wider type.
TEST(SingleText, ReadsBackToTheSameSingle) {
    for (Single v :
         {0.1f, 1.0f / 3, 123456.79f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, -7.0001f, 0.6f * 3})
        EXPECT_EQ(static_cast<Single>(NumericValue(SingleText(v))), v) << SingleText(v);
}

// A world in which every saved field of every record differs from the others.
void FillWorld(Form1& f) {
    // The reader refuses an arc and level that the campaign tables do not hold, so the pair set
    // below, kGoodArc and level 3, needs its file names here.
    f.LevelFiles[kGoodArc][3] = "TIME.txt";
    f.UnitFiles[kGoodArc][3] = "time2.txt";
    f.CampaignLevel = 3;
    f.CampaignArc = kGoodArc;
    f.Alignment = -4;
    f.oLifeCarry = 35;
    f.oDeathCarry = 65;
    f.ManastonesDestroyed = 2;
    f.TimeElapsed = 125;
    f.SelectionActive = true;
    // A record uses 28 numbers of this run, 27 for the fields and one for the flag bits, and the
    // run carries on into the next record. Own element 1 takes 1 to 28 and own element 2 takes 29
    // to 56, which helps a value read into the wrong field or record to show.
    int v = 1;
    auto fill = [&v](ElementRecord& e) {
        // The coded fields, numbered in the same run.
        Integer pulse = 0, attack = 0, phase = 0, explosion = 0;
        for (Integer* field :
             {&e.OldX,      &e.OldY,         &e.AttackFrame, &e.SndRising, &e.SndMelee,
              &e.SndRanged, &e.SndDestroyed, &e.SelectAnim,  &pulse,       &e.AnimFrame,
              &attack,      &phase,          &e.ElType,      &e.Life,      &e.Defence,
              &e.MaxLife,   &e.MaxDefence,   &e.Evasion,     &e.X,         &e.Y,
              &e.ProjX,     &e.ProjY,        &e.ExplX,       &e.ExplY,     &e.ExplFrame,
              &explosion,   &e.Range}) {
            // Odd numbers stay positive and even ones turn negative, so signs are tested too: own
            // element 1 gets OldX 1 and OldY -2.
            int n = v++;
            *field = static_cast<Integer>(n % 2 ? n : -n);
        }
        // The attack and explosion codes are replaced further down by values in range. The pulse
        // and phase keep their running numbers, 9 and -12 in own element 1.
        e.SelectFrame = static_cast<SelectionPulse>(pulse);
        e.AttackKind = static_cast<AttackStyle>(attack);
        e.AnimPhase = static_cast<ElementPhase>(phase);
        e.ExplKind = static_cast<ExplosionKind>(explosion);
        // This is past 32767, the most a 16-bit Integer holds, so the field has to be read as a
        // Long.
        e.ExplTimer = 100000 + v;
        // The remainders keep targets within 0 to 30 and stones within 0 to 100, the limits the
        // reader enforces. In own element 1, v is 28 here, which gives targets 28 and 29 and
        // stones 28 and 31.
        e.MeleeTarget = static_cast<Integer>(v % 31);
        e.RangedTarget = static_cast<Integer>((v + 1) % 31);
        e.MeleeStone = static_cast<Integer>(v % 101);
        e.RangedStone = static_cast<Integer>((v + 3) % 101);
        int bits = v++;
        bool* flags[] = {&e.Vanished,  &e.Fighting, &e.ProjectileSpent, &e.KeepTarget,
                         &e.Dead,      &e.Selected, &e.MeleeCitadel,    &e.RangedCitadel,
                         &e.RangedHit, &e.MeleeBlow};
        // The shift comes before the test, so bit 0 is not used and Dead takes bit 5. Own element
        // 1 has bits 28 (binary 11100), which set Fighting, ProjectileSpent and KeepTarget. Own
        // element 2 has 56 (binary 111000), which reaches Dead.
        for (bool* flag : flags)
            *flag = (bits >>= 1) & 1;
        // Within the ranges the world's invariants allow, which the save reader checks too.
        e.ElType = static_cast<Integer>(e.Dead ? 0 : 1 + v % 11);
        // The flags moved v on, so own element 1 uses 29 here: type 8, attack kind 2 and explosion
        // kind 1. The type has to wait until Dead is known, because a dead element must have type
        // 0.
        e.AttackKind = static_cast<AttackStyle>(v % 3);
        e.ExplKind = static_cast<ExplosionKind>(v % 4);
        // X and Y take neighbouring numbers, so the run made one of them negative, as with 19 and
        // -20 in own element 1.
        e.X = static_cast<Integer>(std::abs(e.X));
        e.Y = static_cast<Integer>(std::abs(e.Y));
    };
    f.oElementCount = 3;
    for (int i = 1; i <= 3; ++i)
        fill(f.oElements[i]);
    f.eElementCount = 2;
    for (int i = 1; i <= 2; ++i)
        fill(f.eElements[i]);
    f.ManastoneCount = 3;
    for (int i = 1; i <= 3; ++i) {
        // Stone 2 is Absent but still has an owner and a position, so the round trip also covers
        // the fields of an absent stone. Progress runs 12.5, 25, 37.5 to mix whole and broken
        // Singles.
        ManastoneRecord& s = f.Manastones[i];
        s.Building = i % 2;
        s.AttackNoticed = i == 2;
        s.Progress = 12.5f * i;
        s.DefenceFactor = i == 3 ? 0.6f : 0;
        s.X = 100 * i, s.Y = 200 * i, s.BuildFrame = i, s.Life = 300 + i, s.MaxLife = 500;
        s.Owner = i % 3, s.SndPlaced = 1, s.SndBuilt = i == 1, s.SndDestroyed = i == 3;
        s.Standing = i != 2 ? StonePresence::Standing : StonePresence::Absent;
    }
    for (int i = 0; i < kInventorySlots; ++i) {
        // The four inventories follow different rules, so mixing them up shows: slot 1 holds type
        // 1 and count 9 for the player, type 2 and count 2 for the opponent.
        f.oInvType[i] = static_cast<Integer>(i);
        f.oInvCount[i] = static_cast<Integer>(10 - i);
        f.eInvType[i] = static_cast<Integer>(i % 9 + 1);
        f.eInvCount[i] = static_cast<Integer>(2 * i);
    }
    // The reader wants the last slot to be the first plus 4, and the first to be no higher than 5.
    f.InvFirst = 2, f.InvLast = 6;
    f.oMana = 1234, f.oManaRate = 4, f.eMana = 987, f.eManaRate = 3;
    // The file holds only the left and top edges. The rectangle has to be 800 by 600, the size
    // loading gives back, or the round trip could not match.
    f.ViewRect = Rect{350, 420, 1150, 1020};
}

SavedGame Parse(const std::string& text, const Form1& world) {
    SavedGame game;
    auto error = ParseSavedGame(text, "save001.sav", world, game);
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one. After an error the caller still gets the game, and its own checks
    // run on it.
    EXPECT_EQ(error, std::nullopt) << (error ? error->Message() : "");
    return game;
}

class SaveGameTest : public TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // GoogleTest makes a new fixture for each test, so what one test changes in this world
        // does not reach the next.
        FillWorld(*f);
    }
    std::unique_ptr<Form1> f = std::make_unique<Form1>();
};

TEST_F(SaveGameTest, WritesTheLayoutInOrder) {
    // FillWorld's whole rate of 4 would not show whether the writer keeps fractions; 2.5 must come
    // out unrounded near the end.
    f->oManaRate = 2.5f;
    std::string text = SaveGameText(*f);
    std::vector<std::string> lines = SplitLines(text);
    // 10 + 3 x 42 + 1 + 2 x 42 + 1 + 3 x 14 + 4 x 11 + 2 + 21 + 4 + 2 lines, each ending CR LF.
    ASSERT_EQ(lines.size(), 10u + 126 + 1 + 84 + 1 + 42 + 44 + 2 + 21 + 4 + 2);
    size_t crlf = 0;
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
        ++crlf;
    EXPECT_EQ(crlf, lines.size());
    // A bare LF ahead of the first CR LF pair would break this equality.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    std::vector<std::string> head(lines.begin(), lines.begin() + 11);
    EXPECT_EQ(head,
              (std::vector<std::string>{"3", "2", "-4", "35", "65", "2", "125", "#TRUE#", "#FALSE#",
                                        "3", f->oElements[1].Fighting ? "#TRUE#" : "#FALSE#"}));
    EXPECT_EQ(lines[10 + 7], std::to_string(f->oElements[1].X));          // element line 8
    EXPECT_EQ(lines[10 + 20], std::to_string(f->oElements[1].ExplTimer)); // line 21, a Long
    // Ten lines and three elements of 42 put this count at index 136; two more elements of 42 put
    // the stone count at 221.
    EXPECT_EQ(lines[136], "2");                                           // opponent count
    EXPECT_EQ(lines[221], "3");                                           // manastone count
    EXPECT_EQ(lines[222], "#TRUE#");                                      // stone 1 Building
    EXPECT_EQ(lines[223], "12.5");                                        // its Progress
    // The stones take 3 x 14 lines, the inventories 4 x 11 and the ends of the inventory strip 2,
    // so the plans start at index 310.
    size_t plans = 222 + 42 + 44 + 2;
    EXPECT_EQ(lines[plans + 4], "#FALSE#"); // the reserved values
    EXPECT_EQ(lines[plans + 5], "#FALSE#");
    EXPECT_EQ(lines[plans + 7], "#FALSE#");
    std::vector<std::string> tail(lines.end() - 6, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"1234", "2.5", "987", "3", "350", "420"}));
}

TEST_F(SaveGameTest, RoundTripRestoresEverySavedField) {
    std::unique_ptr<Form1> g = std::make_unique<Form1>();
    // The file names the level by arc and number alone, so without these tables the new world
    // would make the reader refuse the save.
    g->LevelFiles = f->LevelFiles;
    g->UnitFiles = f->UnitFiles;
    ApplySavedGame(*g, Parse(SaveGameText(*f), *g));
    EXPECT_EQ(g->CampaignLevel, 3);
    EXPECT_EQ(g->CampaignArc, kGoodArc);
    EXPECT_EQ(g->Alignment, -4);
    EXPECT_EQ(g->oLifeCarry, 35);
    EXPECT_EQ(g->oDeathCarry, 65);
    EXPECT_EQ(g->ManastonesDestroyed, 2);
    EXPECT_EQ(g->TimeElapsed, 125);
    EXPECT_FALSE(g->SelectionActive); // saved but not restored
    ASSERT_EQ(g->oElementCount, 3);
    ASSERT_EQ(g->eElementCount, 2);
    ASSERT_EQ(g->ManastoneCount, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(g->oElements[i], f->oElements[i]) << i;
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(g->eElements[i], f->eElements[i]) << i;
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(g->Manastones[i], f->Manastones[i]) << i;
    EXPECT_EQ(g->oInvType, f->oInvType);
    EXPECT_EQ(g->oInvCount, f->oInvCount);
    EXPECT_EQ(g->eInvType, f->eInvType);
    EXPECT_EQ(g->eInvCount, f->eInvCount);
    EXPECT_EQ(g->InvFirst, 2);
    EXPECT_EQ(g->InvLast, 6);
    EXPECT_EQ(g->oMana, 1234);
    EXPECT_EQ(g->oManaRate, 4);
    EXPECT_EQ(g->eMana, 987);
    EXPECT_EQ(g->eManaRate, 3);
    EXPECT_EQ(g->ViewRect, (Rect{350, 420, 1150, 1020}));
    // Writing the restored world again gives the same file.
    g->SelectionActive = f->SelectionActive;
    EXPECT_EQ(SaveGameText(*g), SaveGameText(*f));
}

TEST_F(SaveGameTest, TheSavedTablesReplaceWhatTheLevelPlacedBeyondTheirCounts) {
    // The level's files placed more than the save holds (the level was changed since the
    // game was saved): what lies beyond the saved counts is emptied.
    std::unique_ptr<Form1> g = std::make_unique<Form1>();
    g->LevelFiles = f->LevelFiles;
    g->UnitFiles = f->UnitFiles;
    // The save holds 3, 2 and 3, which leaves own slots 4 and 5, the opponent's slots 3 and 4, and
    // stones 4 to 6 to be emptied.
    g->oElementCount = 5;
    g->eElementCount = 4;
    g->ManastoneCount = 6;
    for (int i = 1; i <= 5; ++i)
        g->oElements[i].ElType = kFire;
    for (int i = 1; i <= 4; ++i)
        g->eElements[i].ElType = kWater;
    for (int i = 1; i <= 6; ++i)
        g->Manastones[i].Standing = StonePresence::Standing, g->Manastones[i].Owner = 2;
    ApplySavedGame(*g, Parse(SaveGameText(*f), *g));
    for (int i = 4; i <= 5; ++i) {
        EXPECT_EQ(g->oElements[i].ElType, 0) << i;
        EXPECT_EQ(g->oElements[i].X, kClearedPosition) << i;
    }
    for (int i = 3; i <= 4; ++i)
        EXPECT_EQ(g->eElements[i].ElType, 0) << i;
    for (int i = 4; i <= 6; ++i) {
        EXPECT_EQ(g->Manastones[i].Standing, StonePresence::Absent) << i;
        EXPECT_EQ(g->Manastones[i].Owner, 0) << i;
    }
    // The last saved slot shows that the emptying does not start one slot too early.
    EXPECT_EQ(g->oElements[3], f->oElements[3]);
}

TEST_F(SaveGameTest, ManaIsRoundedDownButStoneSinglesKeepTheirFraction) {
    f->oManaRate = 2.5f;
    f->oMana = 99.75f;
    // The negative value tells rounding down from cutting off the fraction: the first gives -1,
    // the second would give 0.
    f->eMana = -0.5f;
    f->Manastones[1].Progress = 12.5f;
    f->Manastones[3].DefenceFactor = 0.6f;
    std::string text = SaveGameText(*f);
    // The writer kept the fraction, so the rounding happens on reading.
    EXPECT_NE(text.find("\r\n2.5\r\n"), std::string::npos);
    SavedGame game = Parse(text, *f);
    EXPECT_EQ(game.oManaRate, 2.0f);
    EXPECT_EQ(game.oMana, 99.0f);
    EXPECT_EQ(game.eMana, -1.0f);
    EXPECT_EQ(game.Manastones[1].Progress, 12.5f);
    EXPECT_EQ(game.Manastones[3].DefenceFactor, 0.6f);
}

TEST_F(SaveGameTest, FightingElementAndTimeComeBack) {
    // FillWorld leaves this element not fighting and with melee target 25, so the values set here
    // are new to it.
    f->oElements[2].Fighting = true;
    f->oElements[2].AttackFrame = 5;
    f->oElements[2].MeleeTarget = 1;
    SavedGame game = Parse(SaveGameText(*f), *f);
    EXPECT_TRUE(game.oElements[2].Fighting);
    EXPECT_EQ(game.oElements[2].AttackFrame, 5);
    EXPECT_EQ(game.oElements[2].MeleeTarget, 1);
    EXPECT_EQ(game.TimeElapsed, 125);
}

TEST_F(SaveGameTest, FlagIsTrueOnlyForExactlyTRUE) {
    std::vector<std::string> lines = SplitLines(SaveGameText(*f));
    struct {
        const char* text;
        bool value;
    } cases[] = {
        {"#TRUE#", true}, {"#true#", false}, {" #TRUE#", false}, {"-1", false}, {"#FALSE#", false}};
    for (auto& c : cases) {
        // FillWorld makes this element fight, so a false result comes from the text put here.
        // Other spellings are read as false, not refused.
        lines[10] = c.text; // Fighting of own element 1
        std::string text;
        for (auto& l : lines)
            text += l + "\r\n";
        EXPECT_EQ(Parse(text, *f).oElements[1].Fighting, c.value) << c.text;
    }
}

// A save file written by hand in the layout: leading zeros before the point, a blank before a
// number, and a fraction where an Integer stands.
constexpr const char* kHandWritten = R"(2
1
0
50
50
1
125
#FALSE#
#FALSE#
1
#TRUE#
8
1
1
0
0
#FALSE#
 400
450
#FALSE#
8
500
#FALSE#
#FALSE#
3
10.7
0
0
0
0
115
1
#FALSE#
32
500
32
0
#FALSE#
1
400
450
#TRUE#
#FALSE#
0
0
0
0
450
500
0
#FALSE#
80
1
#FALSE#
0
0
0
0
0
#FALSE#
1200
30
#FALSE#
0
0
#TRUE#
#FALSE#
0
0
0
0
0
0
0
0
#FALSE#
0
0
0
0
#FALSE#
0
1200
30
#FALSE#
#FALSE#
0
0
0
0
0
0
0
#FALSE#
0
1
#FALSE#
0
900
300
0
#FALSE#
500
0.6
500
2
0
0
0
1
3
0
0
0
0
0
0
0
0
0
0
4
0
0
0
0
0
0
0
0
0
0
1
2
0
0
0
0
0
0
0
0
0
5
5
0
0
0
0
0
0
0
0
0
0
4
#FALSE#
#FALSE#
#FALSE#
0
#FALSE#
#FALSE#
1
#FALSE#
#FALSE#
#FALSE#
#FALSE#
#FALSE#
#FALSE#
#FALSE#
0
0
0
0
0
#FALSE#
0
1500.75
0.25
2000
2.5
100
600
)";

std::string WithCrLf(std::string_view text) {
    std::string out;
    // The raw string ends its lines with a bare LF, while the game's own writer uses CR LF.
    for (char c : text)
        c == '\n' ? out += "\r\n" : out += c;
    return out;
}

TEST_F(SaveGameTest, HandWrittenFileLoads) {
    // The text asks for level 2 of arc 1, and FillWorld names files for kGoodArc only.
    f->LevelFiles[kOpeningArc][2] = "FIRESTORM.txt";
    f->UnitFiles[kOpeningArc][2] = "firestorm2.txt";
    SavedGame game = Parse(WithCrLf(kHandWritten), *f);
    EXPECT_EQ(game.CampaignLevel, 2);
    EXPECT_EQ(game.CampaignArc, kOpeningArc);
    EXPECT_EQ(game.TimeElapsed, 125);
    ASSERT_EQ(game.oElementCount, 1);
    const ElementRecord& e = game.oElements[1];
    EXPECT_TRUE(e.Fighting);
    EXPECT_EQ(e.AttackFrame, 8);
    EXPECT_EQ(e.MeleeTarget, 1);
    EXPECT_EQ(e.X, 400);
    EXPECT_EQ(e.Y, 450);
    EXPECT_EQ(e.ElType, 3);
    EXPECT_EQ(e.ExplTimer, 115);
    EXPECT_EQ(e.Life, 32);
    EXPECT_EQ(e.OldX, 400);
    EXPECT_TRUE(e.KeepTarget);
    EXPECT_EQ(e.SelectAnim, 80);
    ASSERT_EQ(game.eElementCount, 1);
    EXPECT_EQ(game.eElements[1].X, 1200);
    EXPECT_EQ(game.eElements[1].Y, 30);
    EXPECT_TRUE(game.eElements[1].Dead);
    EXPECT_EQ(game.eElements[1].OldX, 1200);
    // The file has 10.7 here, and an Integer drops the fraction.
    EXPECT_EQ(game.oElements[1].Evasion, 10);
    ASSERT_EQ(game.ManastoneCount, 1);
    EXPECT_EQ(game.Manastones[1].DefenceFactor, 0.6f);
    EXPECT_EQ(game.Manastones[1].Owner, 2);
    EXPECT_EQ(game.Manastones[1].Standing, StonePresence::Standing);
    EXPECT_EQ(game.oInvType[0], 3);
    EXPECT_EQ(game.oInvCount[0], 4);
    EXPECT_EQ(game.eInvType[0], 1);
    EXPECT_EQ(game.eInvCount[1], 5);
    EXPECT_EQ(game.InvFirst, 0);
    EXPECT_EQ(game.InvLast, 4);
    // The file's 1500.75, 0.25 and 2.5 all lose their fractions, so the player's mana rate ends at
    // 0.
    EXPECT_EQ(game.oMana, 1500);
    EXPECT_EQ(game.oManaRate, 0);
    EXPECT_EQ(game.eManaRate, 2);
    EXPECT_EQ(game.ViewLeft, 100);
    EXPECT_EQ(game.ViewTop, 600);
}

// Each case changes a good file in one way, so the error comes from that change. The left edge of
// 2147483000 is so near the 32-bit limit that adding the view's width of 800 to it would overflow.
TEST_F(SaveGameTest, DamagedFilesAreRefusedAtTheLine) {
    // Line numbers of the world of FillWorld: own elements from line 11, the opponent's count
    // on line 137, the manastone count on 222, the inventories from 265, the mana from 332, the
    // view on 336/337.
    struct {
        const char* name;
        size_t line; // 1-based line to change; 0 cuts the file after `cut` lines
        const char* text;
        size_t cut;
        size_t errorLine;
        const char* says;
    } cases[] = {
        {"empty file", 0, "", 0, 1, "the file ends here"},
        {"cut in an element", 0, "", 50, 51, "of own element 1"},
        {"cut in the plans", 0, "", 320, 321, "opponent's plans"},
        {"cut before the view", 0, "", 336, 337, "view's top"},
        {"31 own elements", 10, "31", 0, 10, "from 0 to 30"},
        {"negative opponent count", 137, "-1", 0, 137, "from 0 to 30"},
        {"101 manastones", 222, "101", 0, 222, "from 0 to 100"},
        {"melee target beyond the table", 13, "31", 0, 13, "MeleeTarget of own element 1"},
        {"stone beyond the table", 15, "101", 0, 15, "MeleeStone"},
        {"no such arc", 2, "4", 0, 2, "no level of the campaign"},
        {"no such level", 1, "9", 0, 2, "no level of the campaign"},
        {"Integer too large", 3, "40000", 0, 3, "not a whole number"},
        {"Long too large", 7, "3000000000", 0, 7, "fits 32 bits"},
        {"strip beyond slot 9", 309, "6", 0, 309, "from 0 to 5"},
        {"strip end apart", 310, "7", 0, 310, "first plus 4"},
        {"view beyond the map", 336, "2147483000", 0, 336, "from 0 to 700"},
        {"view before the map", 336, "-2147483648", 0, 336, "left edge is -2147483648"},
        {"view top beyond the map", 337, "901", 0, 337, "from 0 to 900"},
        {"view top before the map", 337, "-1", 0, 337, "from 0 to 900"},
        // What the world's invariants reject, named at the line of the value at fault.
        {"attack kind", 14, "3", 0, 14, "attack kind 3"},
        {"opponent attack kind", 141, "-1", 0, 141, "opponent element 1 has attack kind -1"},
        {"explosion kind", 30, "4", 0, 30, "explosion kind 4"},
        {"element type", 25, "12", 0, 25, "has type 12"},
        {"dead with a type", 23, "#TRUE#", 0, 23, "dead but keeps its type"},
        {"element right of the map", 18, "1600", 0, 18, "off the map at 1600"},
        {"element above the map", 19, "-5000", 0, 19, "off the map"},
        {"stone owner", 232, "3", 0, 232, "manastone 1 has owner 3"},
        {"standing stone off the map", 225, "-201", 0, 225, "manastone 1 stands off the map"},
        {"mana beyond a Single", 332, "1e40", 0, 332, "range of a Single"},
    };
    std::vector<std::string> good = SplitLines(SaveGameText(*f));
    // The line numbers in the table hold for this layout alone, so a file of another length stops
    // the test before a wrong line is edited.
    ASSERT_EQ(good.size(), 337u);
    for (auto& c : cases) {
        std::vector<std::string> lines = good;
        if (c.line)
            lines[c.line - 1] = c.text;
        else
            lines.resize(c.cut);
        std::string text;
        for (auto& l : lines)
            text += l + "\r\n";
        SavedGame game;
        auto error = ParseSavedGame(text, "/game/Saves/save001.sav", *f, game);
        // The checks below read through the error, so a file that was accepted has to end the test
        // here.
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->Line, c.errorLine) << c.name << ": " << error->Message();
        EXPECT_NE(error->Message().find(c.says), std::string::npos) << error->Message();
        EXPECT_NE(error->Message().find("/game/Saves/save001.sav, line"), std::string::npos);
    }
}

} // namespace

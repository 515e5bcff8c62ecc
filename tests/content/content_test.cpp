// Checks the campaign's content as the game will read it: every level and unit file goes
// through the game's own readers, and the values are held against the rules the game and
// its opponent rely on (counts and capacities, reachable objectives, room on the map, the
// opponent's staging area, the reach of its set-up guards, the start view), the message
// scripts against their block layout, and the screen texts against the room they are drawn in.
#include "content_files.h"
#include "screens/menu.h"
#include "shell/campaign.h"
#include "world/difficulty.h"
#include "world/element_catalogue.h"
#include "world/form1.h"
#include "world/level_files.h"
#include "world/text_lines.h"
#include "world/text_values.h"
#if ZELK_CONTENT_FROM_PACK
#include "pack/power_packer.h"
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zelk::content {
namespace {

// Width and height of the square map in pixels.
constexpr int kMap = 1500;

// ---------------------------------------------------------------------------------------------
// Footprints the layouts are designed for. The widths are those of the standing sprites; the
// heights are the largest the pictures may have, so a layout that fits here fits the game.
struct Size {
    int W, H;
};
constexpr Size kCitadel{234, 224};
constexpr Size kStone{189, 190};
// An unknown type gets a 0 x 0 footprint instead of an error.
Size ElementSize(int type) {
    static const std::map<int, Size> sizes = {
        {kFire, {74, 120}},   {kWater, {195, 170}}, {kEarth, {160, 160}},
        {kLava, {120, 140}},  {kIce, {122, 150}},   {kMetal, {115, 150}},
        {kSpirit, {59, 110}}, {kMist, {59, 110}},   {kQuake, {155, 140}},
    };
    auto it = sizes.find(type);
    return it == sizes.end() ? Size{0, 0} : it->second;
}

#if ZELK_CONTENT_FROM_PACK
// The size of a picture in one of the installed packs, from its bitmap header; {0, 0} when the
// picture is missing.
Size PictureSize(const char* pack, const char* name) {
    PowerPacker packer;
    std::string bmp = ReadText(packer.LoadFromPack(fs::path(ZELK_GAME_DIR) / pack, name));
    // The 26 bytes reach just past the height field, which occupies bytes 22 to 25, so the reads
    // below stay inside the string.
    if (bmp.size() < 26 || bmp.compare(0, 2, "BM") != 0) return {0, 0};
    // Assembles a little-endian number byte by byte. The cast to uint8_t keeps a byte above 127
    // from being sign-extended and spilling into the higher bits.
    auto int32At = [&](size_t at) {
        return int32_t(uint32_t(uint8_t(bmp[at])) | uint32_t(uint8_t(bmp[at + 1])) << 8 |
                       uint32_t(uint8_t(bmp[at + 2])) << 16 | uint32_t(uint8_t(bmp[at + 3])) << 24);
    };
    // A bitmap stored top-down has a negative height, so only its magnitude counts.
    return {int32At(18), std::abs(int32At(22))};
}

// The standing pictures of the element types 1 to 9.
constexpr const char* kStanding[] = {"",         "Fire.bmp", "Water.bmp", "Earth.bmp",
                                     "Lava.bmp", "Ice.bmp",  "Metal.bmp", "Spirit.bmp",
                                     "Mist.bmp", "Quake.bmp"};

// The drawn size of an element type's standing picture, as the rules measure by: {0, 0} for
// the types without one.
Size DrawnSize(int type) {
    static const std::vector<Size> sizes = [] {
        std::vector<Size> s(kElementTypeCount + 1, Size{0, 0});
        for (int t = kFire; t <= kQuake; ++t)
            s[t] = PictureSize("elements.pck", kStanding[t]);
        return s;
    }();
    return type >= kFire && type <= kQuake ? sizes[type] : Size{0, 0};
}

TEST(Footprints, TheDrawnPicturesFitTheFootprintsTheLayoutsAssume) {
    struct Case {
        const char *Pack, *Picture;
        Size Assumed;
    };
    std::vector<Case> cases = {{"buildings.PCK", "PlayerCitadel1.bmp", kCitadel},
                               {"buildings.PCK", "EnemyCitadel1.bmp", kCitadel},
                               {"buildings.PCK", "manastone.bmp", kStone}};
    for (int type = kFire; type <= kQuake; ++type)
        cases.push_back({"elements.pck", kStanding[type], ElementSize(type)});
    for (const Case& c : cases) {
        Size drawn = PictureSize(c.Pack, c.Picture);
        EXPECT_EQ(drawn.W, c.Assumed.W) << c.Picture;
        EXPECT_GT(drawn.H, 0) << c.Picture;
        EXPECT_LE(drawn.H, c.Assumed.H) << c.Picture << " is taller than the layouts allow for";
    }
}

// The menu answers on a button's picture by the size its table gives it: each strip is two
// frames of that size.
TEST(Footprints, MenuButtonPicturesHaveTheSizeTheMenuAnswersOn) {
    for (MenuScreenPage page : {MenuScreenPage::Main, MenuScreenPage::Load, MenuScreenPage::Save,
                                MenuScreenPage::Options})
        for (const MenuButton& b : MenuButtons(page)) {
            Size drawn = PictureSize("interface2.pck", b.Picture);
            EXPECT_EQ(drawn.W, 2 * b.FrameWidth) << b.Picture;
            EXPECT_EQ(drawn.H, b.Height) << b.Picture;
        }
}
#endif

// A named rectangle on the map; the name is there for the failure messages.
struct Box {
    std::string What;
    int X, Y, W, H;
    int Right() const { return X + W; }
    int Bottom() const { return Y + H; }
};

// Rectangles with exclusive right and bottom edges, `gap` pixels apart at least.
bool Overlap(const Box& a, const Box& b, int gap = 0) {
    // With a gap of 20, a box ending at x 100 and another starting at 120 are far enough apart,
    // since 120 - 20 < 100 is false. Starting at 119 they would count as overlapping. Both axes
    // must be too close for an overlap.
    return a.X - gap < b.Right() && b.X - gap < a.Right() && a.Y - gap < b.Bottom() &&
           b.Y - gap < a.Bottom();
}

// ---------------------------------------------------------------------------------------------
// The objectives each level must have, with its message script's block count and objective line.
enum class Goal { Citadel, Stones, StonesInTime, Survive };
struct Expected {
    int Arc, Level;
    Goal Kind;
    int Stones, Seconds, Blocks;
    const char* Objective;
};
const Expected kExpected[] = {
    {1, 1, Goal::Citadel, 0, 0, 24, "Objective - Destroy enemy Citadel"},
    {1, 2, Goal::Citadel, 0, 0, 3, "Objective - Destroy enemy Citadel"},
    {1, 3, Goal::Survive, 0, 420, 4, "Objective - Survive for 420 seconds (7 minutes)"},
    {1, 4, Goal::Stones, 6, 0, 3, "Objective - Destroy 6 manastones"},
    {1, 5, Goal::Citadel, 0, 0, 3, "Objective - Destroy the enemy Citadel"},
    {1, 6, Goal::Citadel, 0, 0, 4, "Objective - Destroy the enemy Citadel"},
    {1, 7, Goal::Citadel, 0, 0, 4, "Objective - Destroy the enemy Citadel"},
    {1, 8, Goal::StonesInTime, 10, 1200, 4,
     "Objective - Destroy 10 Manastones in 20 minutes (1200 seconds)"},
    {2, 1, Goal::Survive, 0, 300, 3, "Objective - Survive for 5 minutes"},
    {2, 2, Goal::Citadel, 0, 0, 4, "Objective - Destroy the enemy Citadel"},
    {2, 3, Goal::Citadel, 0, 0, 5, "Objective - Destroy the enemy Citadel"},
    {2, 4, Goal::Citadel, 0, 0, 5, "Objective - Destroy the enemy Citadel"},
    {2, 5, Goal::Survive, 0, 420, 5, "Objective - Survive for 7 minutes (420 seconds)"},
    {2, 6, Goal::Citadel, 0, 0, 6, "Objective - Destroy the enemy Citadel"},
    {3, 1, Goal::Citadel, 0, 0, 4, "Objective - Destroy enemy Citadel"},
    {3, 2, Goal::Citadel, 0, 0, 5, "Objective - Destroy enemy Citadel"},
    {3, 3, Goal::Citadel, 0, 0, 6, "Objective - Destroy the enemy Citadel"},
    {3, 4, Goal::Citadel, 0, 0, 5, "Objective - Destroy the enemy Citadel"},
    {3, 5, Goal::Citadel, 0, 0, 3, "Objective - Destroy the enemy Citadel"},
    {3, 6, Goal::Survive, 0, 900, 5, "Objective - Survive for 15 minutes (900 seconds)"},
};

const Expected& ExpectedFor(int arc, int level) {
    for (const Expected& e : kExpected)
        if (e.Arc == arc && e.Level == level) return e;
    // A level missing from the table gets a record with Arc 0, which no real level has. The
    // fixture's set-up compares the arc and fails on it.
    static const Expected none{};
    return none;
}

// ---------------------------------------------------------------------------------------------
TEST(Campaign, FilesMatchTheCampaignTables) {
    auto f = std::make_unique<Form1>();
    SetUpCampaign(*f);
    std::vector<LevelEntry> entries = Campaign();
    ASSERT_EQ(entries.size(), 20u) << "campaign.txt must list the twenty levels";
    std::set<std::string> maps;
    for (const LevelEntry& e : entries) {
        SCOPED_TRACE(Name(e));
        // Fatal on purpose: the numbers index the game's tables in the next lines, so a bad arc or
        // level must stop the test here.
        ASSERT_TRUE(e.Arc >= 1 && e.Arc <= 3 && e.Level >= 1 && e.Level <= 8);
        EXPECT_EQ(e.LevelFile, f->LevelFiles[e.Arc][e.Level]);
        EXPECT_EQ(e.UnitFile, f->UnitFiles[e.Arc][e.Level]);
        EXPECT_EQ(e.Messages,
                  "messages_" + std::to_string(e.Arc) + "_" + std::to_string(e.Level) + ".txt");
        // The map is named after the unit file without its four-character extension and without
        // one trailing 2. A unit file "river2.txt" would thus expect "map_river.jpg".
        std::string stem = e.UnitFile.substr(0, e.UnitFile.size() - 4);
        if (!stem.empty() && stem.back() == '2') stem.pop_back();
        EXPECT_EQ(e.Map, "map_" + stem + ".jpg");
        // Minimaps are numbered straight through the arcs, which have eight, six and six levels.
        // Arc 2 level 1 is therefore 9, arc 3 level 1 is 15 and arc 3 level 6 is 20.
        int minimap = e.Arc == 1 ? e.Level : e.Arc == 2 ? 8 + e.Level : 14 + e.Level;
        EXPECT_EQ(e.Minimap, "minimap" + std::to_string(minimap) + ".bmp");
        EXPECT_TRUE(maps.insert(e.Map).second) << "map used twice";
        for (const std::string& file : {e.LevelFile, e.UnitFile, e.Messages})
            EXPECT_FALSE(Entry(file).empty()) << file << " is not in leveldata.PCK";
    }
    // The loop above checks that every listed level is known to the game. This one goes the other
    // way and finds levels the game knows but campaign.txt leaves out.
    for (int arc = 1; arc <= 3; ++arc)
        for (int level = 1; level <= kLevelTableSize; ++level)
            if (!f->LevelFiles[arc][level].empty()) {
                EXPECT_TRUE(std::any_of(
                    entries.begin(), entries.end(),
                    [&](const LevelEntry& e) { return e.Arc == arc && e.Level == level; }))
                    << "no content for arc " << arc << " level " << level;
            }
}

TEST(Campaign, EveryFileEndsItsLinesInCarriageReturnLineFeed) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const std::string& name : PackedEntryNames())
        texts.emplace_back(name, Entry(name));
    for (const auto& file : fs::directory_iterator(kDescriptionDir))
        texts.emplace_back(file.path().string(), ReadText(file.path()));
    // The 62 are three files for each of twenty levels plus two epilogues. The 17 are the
    // descriptions 0 to 15 and buttons.txt. A new file in either place has to be counted here.
    ASSERT_EQ(texts.size(), 62u + 17u);
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n");
        // Both directions are needed: an LF must follow a CR, and a CR must be followed by an LF.
        // The bounds are tested first so that neither end of the text is overrun.
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at " << i;
            }
            if (text[i] == '\r') {
                ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at " << i;
            }
        }
    }
}

#if ZELK_CONTENT_FROM_PACK
TEST(Campaign, ThePackHoldsExactlyTheCampaignsEntries) {
    PowerPacker packer;
    packer.GetPackFileList(fs::path(ZELK_GAME_DIR) / "leveldata.PCK");
    ASSERT_TRUE(packer.Errors.empty()) << packer.Errors.front();
    // A multiset keeps duplicates, so an entry packed twice fails the comparison even though every
    // name is present.
    std::multiset<std::string> held;
    for (int16_t i = 1; i <= packer.NOFInPack(); ++i)
        held.insert(packer.PackageList(i).Filename);
    std::vector<std::string> names = PackedEntryNames();
    EXPECT_EQ(held, std::multiset<std::string>(names.begin(), names.end()));
}
#endif

// ---------------------------------------------------------------------------------------------
// One level read through the game's readers.
class Level : public ::testing::TestWithParam<LevelEntry> {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a fully read
    // level. The level text is read before the unit text, into the same form.
    void SetUp() override {
        const LevelEntry& e = GetParam();
        f = std::make_unique<Form1>();
        auto error = ReadLevelText(*f, Entry(e.LevelFile), e.LevelFile);
        ASSERT_FALSE(error) << error->Message();
        error = ReadUnitText(*f, Entry(e.UnitFile), e.UnitFile);
        ASSERT_FALSE(error) << error->Message();
        expected = ExpectedFor(e.Arc, e.Level);
        ASSERT_EQ(expected.Arc, e.Arc);
    }

    int EnemyStandingStones() const {
        int n = 0;
        for (int i = 1; i <= f->ManastoneCount; ++i)
            n += f->Manastones[i].Owner == kComputerSide &&
                 f->Manastones[i].Standing == StonePresence::Standing;
        return n;
    }

    // Every footprint on the map at the start of the battle.
    std::vector<Box> Footprints() const {
        // The order is part of the contract: two citadels, then the manastones, then the elements.
        // The map-room test tells buildings from elements by their index in this list.
        std::vector<Box> boxes;
        boxes.push_back(
            {"the player's citadel", f->oCitadelX, f->oCitadelY, kCitadel.W, kCitadel.H});
        boxes.push_back({"the enemy citadel", f->eCitadelX, f->eCitadelY, kCitadel.W, kCitadel.H});
        for (int i = 1; i <= f->ManastoneCount; ++i)
            boxes.push_back({"manastone " + std::to_string(i), f->Manastones[i].X,
                             f->Manastones[i].Y, kStone.W, kStone.H});
        for (int side : {kPlayerSide, kComputerSide})
            for (int i = 1; i <= f->ElementCount(side); ++i) {
                const ElementRecord& el = f->Elements(side)[i];
                Size s = ElementSize(el.ElType);
                boxes.push_back({std::string(side == kPlayerSide ? "player" : "enemy") +
                                     " element " + std::to_string(i),
                                 el.X, el.Y, s.W, s.H});
            }
        return boxes;
    }

    std::unique_ptr<Form1> f;
    Expected expected{};
};

TEST_P(Level, TitleMapMusicAndBriefingFitTheScreens) {
    const LevelEntry& e = GetParam();
    // Letters are drawn 40 pixels apart from x 210; fourteen fit on the 800-pixel screen.
    EXPECT_FALSE(f->LevelTitle.empty());
    // The fourteenth letter starts at 210 + 13 x 40 = 730 and its cell ends at 770. A fifteenth
    // would end at 810, beyond the screen.
    EXPECT_LE(f->LevelTitle.size(), 14u) << f->LevelTitle;
    for (char c : f->LevelTitle)
        EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == ' ') << f->LevelTitle;
    EXPECT_EQ(f->MapFile, e.Map);
    EXPECT_GE(f->MusicTrack, 1);
    EXPECT_LE(f->MusicTrack, 10);
    EXPECT_GE(f->BriefingLineCount, 3);
    for (int i = 1; i <= f->BriefingLineCount; ++i)
        EXPECT_LE(f->BriefingLines[i].size(), 58u) << "briefing line " << i;
    // Blank lines are allowed inside a briefing to separate paragraphs, but not as its first or
    // last line.
    EXPECT_FALSE(f->BriefingLines[1].empty());
    EXPECT_FALSE(f->BriefingLines[f->BriefingLineCount].empty());
}

TEST_P(Level, ObjectivesAreTheLevelsAndReachable) {
    switch (expected.Kind) {
    case Goal::Citadel:
        EXPECT_EQ(f->ObjCitadel, 1);
        EXPECT_EQ(f->ObjStones, 0);
        EXPECT_EQ(f->ObjTimeLimit, 0);
        break;
    case Goal::Stones:
    case Goal::StonesInTime:
        EXPECT_EQ(f->ObjCitadel, 0);
        EXPECT_EQ(f->ObjStones, 1);
        EXPECT_EQ(f->StonesToDestroy, expected.Stones);
        EXPECT_EQ(f->ObjTimeLimit, expected.Kind == Goal::StonesInTime ? 1 : 0);
        if (expected.Kind == Goal::StonesInTime) {
            EXPECT_EQ(f->TimeLimit, expected.Seconds);
        }
        break;
    case Goal::Survive:
        EXPECT_EQ(f->ObjCitadel, 0);
        EXPECT_EQ(f->ObjStones, 0);
        EXPECT_EQ(f->ObjTimeLimit, 1);
        EXPECT_EQ(f->TimeLimit, expected.Seconds);
        break;
    }
    if (f->ObjStones == 1) {
        // The opponent must have that many stones, or build them: it places stones while it
        // has fewer than its goal and 8000 mana to pay.
        int standing = EnemyStandingStones();
        // A mana cap below 8000 can never pay for a stone, so nothing is buildable then.
        // Otherwise, with 3 standing and a goal of 5, two more can be built. A goal already met
        // gives 0 and not a negative number.
        int buildable = f->eManaCap >= 8000 ? std::max(0, f->eStoneGoal - standing) : 0;
        EXPECT_GE(standing + buildable, f->StonesToDestroy);
        // The stones still to be built need free records too, so the capacity is checked with them
        // included.
        EXPECT_LE(f->ManastoneCount + buildable, kMaxManastones);
    }
}

TEST_P(Level, SidesStayWithinThirtyElementsAndTheOpponentCanAct) {
    int playerStock = f->oFireStock + f->oWaterStock + f->oEarthStock;
    EXPECT_GT(playerStock, 0);
    // Counts the stock as if all of it were summoned while every starting element is still alive,
    // which is the fullest the side's table can get from these sources.
    EXPECT_LE(f->oElementCount + playerStock, kMaxElements);
    EXPECT_EQ(f->eInvType[0], 0) << "the opponent never summons from inventory slot 0";
    EXPECT_EQ(f->eInvCount[0], 0);
    int enemyInventory = 0;
    for (int slot = 1; slot < 10; ++slot) {
        EXPECT_GE(f->eInvCount[slot], 0);
        // The type is only checked in slots that hold something; an empty slot may carry any type.
        if (f->eInvCount[slot] > 0) {
            EXPECT_TRUE(f->eInvType[slot] >= kFire && f->eInvType[slot] <= kCreation)
                << "slot " << slot;
        }
        enemyInventory += f->eInvCount[slot];
    }
    EXPECT_GT(enemyInventory, 0);
    // The same worst case for the opponent: starting elements plus its whole inventory have to
    // fit.
    EXPECT_LE(f->eElementCount + enemyInventory, kMaxElements);
    EXPECT_LE(f->ManastoneCount, kMaxManastones);
    // The opponent sends a gathered force only above 6000 mana; a player's manastone costs 8000.
    EXPECT_GT(f->eManaCap, 6000);
    EXPECT_GT(f->oManaCap, 8000);
    EXPECT_GT(f->oManaRate, 0);
    EXPECT_GT(f->eManaRate, 0);
    EXPECT_GE(f->eStoneGoal, 0);
    EXPECT_GT(f->eDefenceStrength, 0);
}

// Each difficulty scales the opponent's numbers as the level is loaded; at every one it can
// still send a force (above 6000 mana), field elements and meet a manastone objective.
TEST_P(Level, TheOpponentCanActAtEveryDifficulty) {
    for (const DifficultyNumbers& n : kDifficultyTable) {
        SCOPED_TRACE(n.Name);
        auto scaled = std::make_unique<Form1>(*f);
        scaled->Difficulty = n.Level;
        ApplyDifficulty(*scaled);
        EXPECT_GT(scaled->eManaCap, 6000);
        EXPECT_GT(scaled->eManaRate, 0);
        int inventory = 0;
        for (int slot = 1; slot < 10; ++slot)
            inventory += scaled->eInvCount[slot];
        EXPECT_GT(inventory, 0);
        if (f->ObjStones == 1) {
            int buildable =
                scaled->eManaCap >= 8000 ? std::max(0, f->eStoneGoal - EnemyStandingStones()) : 0;
            EXPECT_GE(EnemyStandingStones() + buildable, f->StonesToDestroy);
        }
    }
}

TEST_P(Level, RecordsHoldWholeBuildingsAndElements) {
    EXPECT_GT(f->oCitadelLife, 0);
    EXPECT_EQ(f->oCitadelLife, f->oCitadelMaxLife);
    EXPECT_GT(f->eCitadelLife, 0);
    EXPECT_EQ(f->eCitadelLife, f->eCitadelMaxLife);
    EXPECT_GT(f->eCitadelDefenceFactor, 0.f);
    EXPECT_LE(f->eCitadelDefenceFactor, 2.f);
    for (int i = 1; i <= f->ManastoneCount; ++i) {
        const ManastoneRecord& s = f->Manastones[i];
        SCOPED_TRACE("manastone " + std::to_string(i));
        EXPECT_TRUE(s.Owner == kPlayerSide || s.Owner == kComputerSide);
        EXPECT_EQ(s.Standing, StonePresence::Standing);
        EXPECT_GT(s.Life, 0);
        EXPECT_EQ(s.Life, s.MaxLife);
    }
    for (int side : {kPlayerSide, kComputerSide})
        for (int i = 1; i <= f->ElementCount(side); ++i) {
            const ElementRecord& el = f->Elements(side)[i];
            SCOPED_TRACE("side " + std::to_string(side) + " element " + std::to_string(i));
            ASSERT_TRUE(el.ElType >= kFire && el.ElType <= kQuake) << el.ElType;
            const ElementStats& stats = kElementCatalogue[el.ElType];
            EXPECT_EQ(el.Life, stats.Life);
            EXPECT_EQ(el.MaxLife, stats.Life);
            EXPECT_EQ(el.Defence, stats.Defence);
            EXPECT_EQ(el.MaxDefence, stats.Defence);
            EXPECT_EQ(el.Evasion, stats.Evasion);
        }
}

TEST_P(Level, EverythingHasRoomOnTheMap) {
    std::vector<Box> boxes = Footprints();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        // Buildings keep 40 pixels from the edges, elements 10.
        int margin = i < 2 + size_t(f->ManastoneCount) ? 40 : 10;
        EXPECT_TRUE(b.X >= margin && b.Y >= margin && b.Right() <= kMap - margin &&
                    b.Bottom() <= kMap - margin)
            << b.What << " at " << b.X << ", " << b.Y;
        // Starting at i + 1 checks each pair once and never a box against itself. Neighbours must
        // be at least 20 pixels apart.
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(b, boxes[j], 20)) << b.What << " and " << boxes[j].What;
    }
}

TEST_P(Level, TheOpponentFindsAStagingAreaOnTheMap) {
    // The opponent gathers its forces in the first free 500 x 300 area at y 1000 found walking
    // left from its citadel's x, and summons into it with the Water size: that must stay on
    // the map.
    std::vector<Box> boxes = Footprints();
    std::optional<int> found;
    // Moves one pixel left at a time and stops at the first free place, as the position nearest
    // the citadel is the one that counts. Testing only whether some free area exists would miss a
    // first hit that lies too far right.
    for (int c = f->eCitadelX; c >= 0 && !found; --c) {
        Box area{"staging", c, 1000, 500, 300};
        if (std::none_of(boxes.begin(), boxes.end(),
                         [&](const Box& b) { return Overlap(area, b); }))
            found = c;
    }
    ASSERT_TRUE(found) << "no free staging area";
    // A Water summoned at the area's right edge still needs its 195 pixels, so the area may start
    // at x 805 at most. Downwards 1300 + 170 = 1470 fits as well.
    EXPECT_LE(*found + 500 + ElementSize(kWater).W, kMap) << "staging area at x " << *found;
    EXPECT_LE(1300 + ElementSize(kWater).H, kMap);
}

TEST_P(Level, GuardZonesLeaveRoomToDeployIn) {
    // The opponent summons its guards at free random points of the zone around its citadel,
    // and sends its forces to free points of the same-sized zone around the player's citadel
    // (half-size nearest(factor x 500) / 2, pulled in from the edges). Both keep room: at
    // least a fifth of the zone's points take an element of that size.
    std::vector<Box> boxes = Footprints();
    // A factor of 1 gives 500 / 2 = 250 pixels to each side of the citadel's centre, and 1.5 gives
    // 750 / 2 = 375. The division is done in whole numbers.
    int half = static_cast<int>(Nearest(f->eCitadelDefenceFactor * 500.0)) / 2;
    auto freeShare = [&](int x, int y, Size size) {
        int left = x + kCitadel.W / 2 - half, top = y + kCitadel.H / 2 - half;
        int right = x + kCitadel.W / 2 + half, bottom = y + kCitadel.H / 2 + half;
        Size water = ElementSize(kWater);
        // Edges near the border are replaced, not shifted: a left edge below 200 becomes 195 and a
        // right edge above 1300 becomes 1500 - 195 = 1305. At that limit a Water still lies wholly
        // on the map.
        if (top < 200) top = water.H;
        if (left < 200) left = water.W;
        if (right > 1300) right = kMap - water.W;
        if (bottom > 1300) bottom = kMap - water.H;
        int all = 0, free = 0;
        // Samples every 15 pixels instead of each point, which is enough for a share. A point is
        // free when an element with its top left corner there touches no footprint.
        for (int px = left; px <= right; px += 15)
            for (int py = top; py <= bottom; py += 15) {
                Box at{"point", px, py, size.W, size.H};
                ++all;
                free += std::none_of(boxes.begin(), boxes.end(),
                                     [&](const Box& b) { return Overlap(at, b); });
            }
        // A zone without any points counts as full, so it fails the check instead of dividing by
        // zero.
        return all ? double(free) / all : 0.0;
    };
    EXPECT_GE(freeShare(f->eCitadelX, f->eCitadelY, ElementSize(kWater)), 0.2)
        << "the enemy citadel's guard zone";
    EXPECT_GE(freeShare(f->oCitadelX, f->oCitadelY, ElementSize(kEarth)), 0.2)
        << "the zone around the player's citadel";
}

TEST_P(Level, NoElementStartsInReachOfTheOtherSide) {
    // Idle elements pick targets by themselves: the opponent's within 450 pixels of their
    // centre, the player's ranged ones within that box and their range. A battle starts
    // without either: the first blow is a choice.
    struct Target {
        std::string What;
        int X, Y;
    };
    auto targets = [&](int side) {
        std::vector<Target> t;
        t.push_back({"citadel", side == kPlayerSide ? f->oCitadelX : f->eCitadelX,
                     side == kPlayerSide ? f->oCitadelY : f->eCitadelY});
        for (int i = 1; i <= f->ManastoneCount; ++i)
            if (f->Manastones[i].Owner == side)
                t.push_back(
                    {"manastone " + std::to_string(i), f->Manastones[i].X, f->Manastones[i].Y});
        for (int i = 1; i <= f->ElementCount(side); ++i)
            t.push_back(
                {"element " + std::to_string(i), f->Elements(side)[i].X, f->Elements(side)[i].Y});
        return t;
    };
    for (int side : {kPlayerSide, kComputerSide}) {
        int other = side == kPlayerSide ? kComputerSide : kPlayerSide;
        for (int i = 1; i <= f->ElementCount(side); ++i) {
            const ElementRecord& el = f->Elements(side)[i];
            if (side == kPlayerSide && el.AttackKind != AttackStyle::Ranged) continue;
            Size s = ElementSize(el.ElType);
            int cx = el.X + s.W / 2, cy = el.Y + s.H / 2;
            for (const Target& t : targets(other)) {
                bool inBox = std::abs(t.X - cx) <= 450 && std::abs(t.Y - cy) <= 450;
                double distance = std::hypot(double(t.X - el.X), double(t.Y - el.Y));
                bool inReach = el.AttackKind == AttackStyle::Melee || distance <= el.Range;
                EXPECT_FALSE(inBox && inReach)
                    << (side == kPlayerSide ? "player" : "enemy") << " element " << i
                    << " starts with the other side's " << t.What << " in reach";
            }
        }
    }
}

#if ZELK_CONTENT_FROM_PACK
// Distance from v to the interval [a, b]; 0 inside.
int OutsideBy(int v, int a, int b) {
    return v < a ? a - v : v > b ? v - b : 0;
}

// A rectangle of map points, bounds included.
struct Area {
    int Left, Top, Right, Bottom;
};

// Whether an element of `size` and `range` (0 for a melee one) standing at some point of
// `points` (its top-left corner) would strike at (x, y): the point lies in its scan box (450
// pixels around its centre) and, for a ranged one, within its range of the corner. Ranged
// reach is judged from the nearest point of the area, so the check errs towards reach.
bool Reaches(const Area& points, Size size, int range, int x, int y) {
    bool inBox = OutsideBy(x, points.Left + size.W / 2, points.Right + size.W / 2) <= 450 &&
                 OutsideBy(y, points.Top + size.H / 2, points.Bottom + size.H / 2) <= 450;
    return inBox && (range == 0 || std::hypot(OutsideBy(x, points.Left, points.Right),
                                              OutsideBy(y, points.Top, points.Bottom)) <= range);
}

// Whether a ranged element at (x, y) of `size` and `range` would shoot at some point of
// `points`.
bool ShootsInto(int x, int y, Size size, int range, const Area& points) {
    bool inBox = OutsideBy(x + size.W / 2, points.Left, points.Right) <= 450 &&
                 OutsideBy(y + size.H / 2, points.Top, points.Bottom) <= 450;
    return inBox && std::hypot(OutsideBy(x, points.Left, points.Right),
                               OutsideBy(y, points.Top, points.Bottom)) <= range;
}

TEST_P(Level, NothingOfThePlayersLiesInTheReachOfTheSetUpGuards) {
    // At the start the opponent summons guards at random points of its citadel's guard zone
    // (half-size nearest(factor x 500) / 2 around the centre, pulled in from the edges by the
    // Water's size), and places manastones within 500 pixels of the centre (pulled in by the
    // stone's size) while it has fewer than its goal. Guards strike what lies in their scan box
    // (a ranged one also within its range) and the player's ranged elements shoot at what lies
    // in theirs and their range: nothing of this may hold anywhere in those zones, so the
    // first blow is the player's choice or the opponent's first force. Centres are those of
    // the drawn pictures, as the rules measure them.
    Size water = DrawnSize(kWater);
    Size citadel = PictureSize("buildings.PCK", "EnemyCitadel1.bmp");
    Size stone = PictureSize("buildings.PCK", "manastone.bmp");
    ASSERT_GT(water.H, 0);
    ASSERT_GT(citadel.H, 0);
    ASSERT_GT(stone.H, 0);
    auto zoneAround = [&](int half, Size margin) {
        int cx = f->eCitadelX + citadel.W / 2, cy = f->eCitadelY + citadel.H / 2;
        Area z{cx - half, cy - half, cx + half, cy + half};
        if (z.Top < 200) z.Top = margin.H;
        if (z.Left < 200) z.Left = margin.W;
        if (z.Right > 1300) z.Right = kMap - margin.W;
        if (z.Bottom > 1300) z.Bottom = kMap - margin.H;
        return z;
    };
    const Area guards =
        zoneAround(static_cast<int>(Nearest(f->eCitadelDefenceFactor * 500.0)) / 2, water);
    const Area newStones = zoneAround(500, stone);
    bool placesStones = f->eManaCap >= 8000 && EnemyStandingStones() < f->eStoneGoal;

    // Every type the set-up may summon as a guard: all but Earth and Spirit.
    std::vector<int> guardTypes;
    for (int slot = 1; slot < 10; ++slot) {
        int t = f->eInvType[slot];
        if (f->eInvCount[slot] > 0 && t != kEarth && t != kSpirit) guardTypes.push_back(t);
    }
    struct Target {
        std::string What;
        int X, Y;
        const ElementRecord* Element;
    };
    std::vector<Target> targets = {{"the player's citadel", f->oCitadelX, f->oCitadelY, nullptr}};
    for (int i = 1; i <= f->ManastoneCount; ++i)
        if (f->Manastones[i].Owner == kPlayerSide)
            targets.push_back({"player's manastone " + std::to_string(i), f->Manastones[i].X,
                               f->Manastones[i].Y, nullptr});
    for (int i = 1; i <= f->oElementCount; ++i)
        targets.push_back({"player element " + std::to_string(i), f->oElements[i].X,
                           f->oElements[i].Y, &f->oElements[i]});

    for (const Target& t : targets) {
        for (int g : guardTypes) {
            const ElementStats& stats = kElementCatalogue[g];
            int range = stats.AttackKind == AttackStyle::Ranged ? stats.Range : 0;
            EXPECT_FALSE(Reaches(guards, DrawnSize(g), range, t.X, t.Y))
                << t.What << " at " << t.X << ", " << t.Y << " lies in the reach of a "
                << stats.Name << " guard";
        }
        const ElementRecord* e = t.Element;
        if (e == nullptr || e->AttackKind != AttackStyle::Ranged) continue;
        EXPECT_FALSE(ShootsInto(e->X, e->Y, DrawnSize(e->ElType), e->Range, guards))
            << t.What << " shoots into the guard zone";
        if (placesStones) {
            EXPECT_FALSE(ShootsInto(e->X, e->Y, DrawnSize(e->ElType), e->Range, newStones))
                << t.What << " shoots where the opponent places its manastones";
        }
    }
}
#endif

TEST_P(Level, TheBattleOpensOnThePlayersCitadel) {
    EXPECT_GE(f->StartViewX, 0);
    // The view is 800 x 600, so its corner can go no further than 700, 900 without showing
    // something beyond the map.
    EXPECT_LE(f->StartViewX, kMap - 800);
    EXPECT_GE(f->StartViewY, 0);
    EXPECT_LE(f->StartViewY, kMap - 600);
    // Wholly in view, above the interface panel (which starts 473 rows down the screen).
    EXPECT_GE(f->oCitadelX, f->StartViewX);
    EXPECT_LE(f->oCitadelX + kCitadel.W, f->StartViewX + 800);
    EXPECT_GE(f->oCitadelY, f->StartViewY);
    // With the citadel's height of 224, its top may lie at most 473 - 224 = 249 rows below the top
    // of the view.
    EXPECT_LE(f->oCitadelY + kCitadel.H, f->StartViewY + 473);
}

// ---------------------------------------------------------------------------------------------
TEST_P(Level, MessageScriptHasItsBlocksObjectiveAndClosing) {
    const LevelEntry& e = GetParam();
    std::string problem;
    std::vector<Block> blocks = ReadScript(Entry(e.Messages), problem);
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_EQ(blocks.size(), size_t(expected.Blocks));
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].Step, i == 0 ? 1 : int(15 * i)) << "block " << i + 1;
        for (const std::string& line : blocks[i].Lines) {
            EXPECT_LE(line.size(), 88u) << line;
            EXPECT_FALSE(line.empty()) << "block " << i + 1;
        }
    }
    const Block& objective = blocks[blocks.size() - 2];
    ASSERT_EQ(objective.Lines.size(), 2u);
    EXPECT_EQ(objective.Lines[0], expected.Objective);
    bool firstFive = e.Arc == 1 && e.Level <= 5;
    EXPECT_EQ(objective.Lines[1],
              firstFive ? "Click the checkmark to Close." : "Click the checkmark to Close");
    EXPECT_EQ(blocks.back().Lines, std::vector<std::string>{"."});
    // Story and tutorial lines name their speaker when the speaker changes: a block's first
    // line names one, and a line that goes on with the same speaker's words does not name
    // them again.
    static const std::set<std::string> speakers = {"Oriel", "Ithren", "Vhal", "Kesh"};
    for (size_t i = 0; i + 2 < blocks.size(); ++i) {
        std::string speaking;
        for (const std::string& line : blocks[i].Lines) {
            size_t colon = line.find(": ");
            std::string named = colon == std::string::npos ? "" : line.substr(0, colon);
            if (!speakers.count(named)) named.clear();
            EXPECT_FALSE(!named.empty() && named == speaking)
                << "names its speaker again: " << line;
            EXPECT_FALSE(named.empty() && speaking.empty()) << "names no speaker: " << line;
            if (!named.empty()) speaking = named;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, Level, ::testing::ValuesIn(Campaign()),
                         [](const ::testing::TestParamInfo<LevelEntry>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique; arc and level together make them
                             // so.
                             return "Arc" + std::to_string(info.param.Arc) + "Level" +
                                    std::to_string(info.param.Level);
                         });

// ---------------------------------------------------------------------------------------------
TEST(Messages, TheTutorialTeachesEveryControl) {
    std::string text = Entry("messages_1_1.txt");
    const char* controls[] = {"Left-click", "SHIFT",  "right-click",
                              "inventory",  "summon", "manastone",
                              "press M",    "mana",   "three for each pixel",
                              "small map",  "Space",  "Press L",
                              "Esc",        "F6",     "F7",
                              "arrows"};
    // The search is case-sensitive and literal, so rewording the tutorial, even "Press" to
    // "press", can fail this test.
    for (const char* control : controls)
        EXPECT_NE(text.find(control), std::string::npos)
            << "the tutorial never mentions " << control;
}

TEST(Story, EpiloguesFillTheirEntriesAndFitTheScreen) {
    struct Case {
        Integer Arc;
        std::string_view File;
        int Lines;
    };
    for (Case c : {Case{kGoodArc, kGoodEpilogueFile, kGoodEpilogueLines},
                   Case{kEvilArc, kEvilEpilogueFile, kEvilEpilogueLines}}) {
        SCOPED_TRACE(std::string(c.File));
        std::string text = Entry(std::string(c.File));
        auto f = std::make_unique<Form1>();
        auto error = FillEpilogue(*f, c.Arc, text, c.File);
        // Fatal because the line count and contents checked below mean nothing if the text was
        // refused.
        ASSERT_FALSE(error) << error->Message();
        // Every entry the arc fills comes from the text: no line is missing at the end.
        ASSERT_EQ(SplitLines(text).size(), size_t(c.Lines));
        int empty = 0;
        for (int i = 1; i <= c.Lines; ++i) {
            EXPECT_LE(f->EpilogueLines[i].size(), 56u) << f->EpilogueLines[i];
            empty += f->EpilogueLines[i].empty();
        }
        // Some blank lines must separate the paragraphs, but fewer than half of all entries may be
        // blank. The first and last must hold text.
        EXPECT_GT(empty, 0);
        EXPECT_LT(empty, c.Lines / 2);
        EXPECT_FALSE(f->EpilogueLines[1].empty());
        EXPECT_FALSE(f->EpilogueLines[c.Lines].empty());
    }
}

TEST(Story, DescriptionsAreInstalledAndFitTheirArea) {
    for (int i = 0; i <= 15; ++i) {
        fs::path file = kDescriptionDir / (std::to_string(i) + ".txt");
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(fs::exists(file));
        std::vector<std::string> lines = SplitLines(ReadText(file));
        // The screen never draws the last line read.
        ASSERT_GE(lines.size(), 2u);
        // The file therefore ends in a "." that is read but not shown. Without it the last real
        // line of the description would be lost, and for the same reason the row count below
        // leaves it out.
        EXPECT_EQ(lines.back(), ".");
        EXPECT_LE(lines.size() - 1, 5u); // the description panel holds five rows
        for (size_t k = 0; k + 1 < lines.size(); ++k)
            EXPECT_LE(lines[k].size(), 30u) << lines[k];
    }
}

TEST(Story, ElementButtonLinesTellTheCataloguesStrengths) {
    std::vector<std::string> lines = SplitLines(ReadText(kDescriptionDir / "buttons.txt"));
    ASSERT_EQ(lines.size(), 18u);
    // Indexes 3..11: Lava, Ice, Metal, Spirit, Mist, Quake, Fire, Water, Earth.
    const int types[] = {kLava, kIce, kMetal, kSpirit, kMist, kQuake, kFire, kWater, kEarth};
    for (int k = 0; k < 9; ++k) {
        const ElementStats& s = kElementCatalogue[types[k]];
        const std::string& line = lines[2 * k];
        SCOPED_TRACE(line);
        EXPECT_EQ(line.rfind(std::string(s.Name) + " - ", 0), 0u);
        EXPECT_NE(line.find("Life " + std::to_string(s.Life) + ","), std::string::npos);
        EXPECT_NE(line.find("Defence " + std::to_string(s.Defence) + ","), std::string::npos);
        EXPECT_NE(line.find("Evasion " + std::to_string(s.Evasion) + "%"), std::string::npos);
        EXPECT_NE(line.find(s.AttackKind == AttackStyle::Ranged
                                ? "ranged " + std::to_string(s.Range)
                                : "melee"),
                  std::string::npos);
        EXPECT_LE(line.size(), 80u);
        EXPECT_LE(lines[2 * k + 1].size(), 80u);
    }
}

TEST(Story, CreditsNameEveryLibraryAndLicence) {
    std::string text = ReadText(kSourceDir / "credits.txt");
    for (const char* name :
         {"SDL2", "zlib licence", "Fontconfig", "FFmpeg", "Lesser General Public", "DejaVu",
          "Bitstream Vera", "Blankenburg", "Junicode", "SIL Open Font License", "TimGM6mb",
          "FluidSynth", "General Public License 2", "GoogleTest", "BSD", "Google Benchmark",
          "Apache License 2.0"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    for (const std::string& line : SourceLines(kSourceDir / "credits.txt"))
        EXPECT_LE(line.size(), 48u) << line;
}

} // namespace
} // namespace zelk::content

// Every campaign level played headless with an idle player: the opponent's trace must show
// it setting up, gathering and attacking within the rules' limits.
#include "run_game.h"
#include "world/form1.h"
#include "world/level_files.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace zelk::test_support {
namespace {

constexpr int kFrames = 6000;
constexpr int kSeeds[] = {1, 2, 3};

struct Level {
    int Arc, Number;
    std::string LevelFile, UnitFile;
};
void PrintTo(const Level& level, std::ostream* os) {
    *os << level.Arc << ":" << level.Number << " " << level.LevelFile;
}

std::vector<Level> CampaignLevels() {
    std::vector<Level> levels;
    std::ifstream in(std::string(ZELK_SOURCE_DIR) + "/content/levels/campaign.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        std::string cell;
        while (std::getline(s, cell, '|'))
            cells.push_back(cell);
        if (cells.size() >= 4)
            levels.push_back({std::stoi(cells[0]), std::stoi(cells[1]), cells[2], cells[3]});
    }
    return levels;
}

// What the level gives the computer: can any type of its attack lists be fielded?
bool ComputerCanGather(const Level& level) {
    auto f = std::make_unique<Form1>();
    std::ifstream in(std::string(ZELK_CONTENT_BUILD_DIR) + "/leveldata/" + level.LevelFile,
                     std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (ReadLevelText(*f, text, level.LevelFile)) return false;
    for (int k = 1; k < kInventorySlots; ++k) {
        Integer t = f->eInvType[k];
        bool onList = t == 1 || t == 2 || (t >= 4 && t <= 8) || t == 10;
        if (onList && f->eInvCount[k] > 0) return true;
    }
    return false;
}

// One line of the trace.
struct Pass {
    long Frame = 0;
    std::string Phase;
    long Mana = 0;
    int Elements = 0;
    int Stock = 0; // elements left that an attack force could take
    long PlayerCitadel = 0;
    std::vector<std::string> Events;
};

std::vector<Pass> ReadTrace(const std::string& path) {
    static const std::regex head(
        R"(frame (\d+): (\S+) mana (-?\d+) elements (\d+) force \d+ target \S+( \d+)? stock (\d+) citadel (-?\d+))");
    std::vector<Pass> passes;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        EXPECT_TRUE(std::regex_search(line, m, head)) << line;
        if (m.empty()) continue;
        Pass p{std::stol(m[1]), m[2], std::stol(m[3]), std::stoi(m[4]), std::stoi(m[6]),
               std::stol(m[7]), {}};
        size_t bar = line.find(" | ");
        while (bar != std::string::npos) {
            size_t next = line.find(" | ", bar + 3);
            p.Events.push_back(
                line.substr(bar + 3, next == std::string::npos ? next : next - bar - 3));
            bar = next;
        }
        passes.push_back(std::move(p));
    }
    return passes;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

struct Summary {
    int Guards = 0, Stones = 0, Sends = 0, NoStagingArea = 0;
    long FirstSend = 0, CitadelLife = 0;
};

class OpponentLevelsTest : public GameRunTest,
                           public ::testing::WithParamInterface<std::tuple<Level, int>> {};

TEST_P(OpponentLevelsTest, TheOpponentPlaysWithinTheRules) {
    auto [level, seed] = GetParam();
    std::string trace = Path("trace.txt");
    RunResult run =
        RunGame("--headless --virtual-clock --battle " + std::to_string(level.Arc) + ":" +
                std::to_string(level.Number) + " --seed " + std::to_string(seed) + " --frames " +
                std::to_string(kFrames) + " --trace-opponent '" + trace + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<Pass> passes = ReadTrace(trace);
    // The first battle only: with the player idle nothing pauses it, so a longer gap means
    // the level was decided and the next one is on its way.
    for (size_t i = 1; i < passes.size(); ++i) {
        EXPECT_GE(passes[i].Frame - passes[i - 1].Frame, 16) << "frame " << passes[i].Frame;
        if (passes[i].Frame - passes[i - 1].Frame > 16) {
            passes.resize(i);
            break;
        }
    }
    ASSERT_FALSE(passes.empty());
    // Decided before the run's end: the idle player's citadel fell.
    bool decided = passes.back().Frame < kFrames - 16;
    if (decided) {
        EXPECT_LT(passes.back().PlayerCitadel, passes.front().PlayerCitadel);
    }

    Summary sum;
    int quiet = 0, passesWithMana = 0;
    for (size_t i = 0; i < passes.size(); ++i) {
        const Pass& p = passes[i];
        EXPECT_LE(p.Elements, kMaxElements);
        // The set-up is over by its 26th pass; passes without mana end before it.
        bool ran = std::find(p.Events.begin(), p.Events.end(), "no mana") == p.Events.end();
        if (ran) ++passesWithMana;
        if (passesWithMana >= 26) {
            EXPECT_NE(p.Phase.substr(0, 5), "setup") << "frame " << p.Frame;
        }
        for (const std::string& e : p.Events) {
            std::smatch m;
            static const std::regex at(R"(@(-?\d+),(-?\d+))");
            if (std::regex_search(e, m, at)) {
                int x = std::stoi(m[1]), y = std::stoi(m[2]);
                EXPECT_TRUE(x >= 0 && x < 1500 && y >= 0 && y < 1500)
                    << e << " at frame " << p.Frame;
            }
            if (StartsWith(e, "deploy") && p.Phase.rfind("setup", 0) == 0) ++sum.Guards;
            if (StartsWith(e, "stone@")) ++sum.Stones;
            if (StartsWith(e, "send slot")) {
                if (sum.Sends == 0) sum.FirstSend = p.Frame;
                ++sum.Sends;
            }
        }
        bool afterSetUp = p.Phase.rfind("setup", 0) != 0;
        // A map whose staging band holds no free area at all is the level's to mend (the
        // table counts those passes); every other wait is the opponent's.
        bool mapBound = std::find(p.Events.begin(), p.Events.end(),
                                  "waiting: no staging area is free") != p.Events.end();
        if (mapBound) ++sum.NoStagingArea;
        bool nothing =
            !mapBound && std::all_of(p.Events.begin(), p.Events.end(),
                                     [](const std::string& e) { return StartsWith(e, "waiting"); });
        quiet = afterSetUp && p.Mana > 6000 && p.Stock > 0 && nothing ? quiet + 1 : 0;
        if (quiet == 20)
            ADD_FAILURE() << "the opponent idles with mana to spare at frame " << p.Frame;
    }
    sum.CitadelLife = passes.back().PlayerCitadel;
    if (ComputerCanGather(level) && !decided) {
        EXPECT_GT(sum.Sends, 0) << "no force was ever sent";
    }

    // One row of the per-level table: build/opponent-levels/*.txt, one file a run.
    std::filesystem::path rows = std::filesystem::path(ZELK_BUILD_DIR) / "opponent-levels";
    std::filesystem::create_directories(rows);
    std::ofstream(rows / (std::to_string(level.Arc) + "-" + std::to_string(level.Number) + "-" +
                          std::to_string(seed) + ".txt"))
        << level.Arc << ":" << level.Number << " " << level.LevelFile << " | seed " << seed
        << " | guards " << sum.Guards << " | stones " << sum.Stones << " | sends " << sum.Sends
        << " | first send frame " << sum.FirstSend << " | player citadel " << sum.CitadelLife
        << " | passes without a staging area " << sum.NoStagingArea << "\n";
}

// The opponent's set-up guards rise at random points of its guard zone and strike whatever
// of the player's comes within their reach; the levels place the player's start beyond it.
// With the player idle, nobody strikes while the guards rise, nor on the pass after the set-up
// ends, when the last guard looks around for the first time: the first blow is the first
// attack force's, gathered and sent once the set-up is over.
TEST_P(OpponentLevelsTest, TheSetUpGuardsLeaveAnIdlePlayersStartAlone) {
    auto [level, seed] = GetParam();
    std::string trace = Path("trace.txt");
    RunResult run = RunGame("--headless --virtual-clock --battle " + std::to_string(level.Arc) +
                            ":" + std::to_string(level.Number) + " --seed " + std::to_string(seed) +
                            " --frames 1000 --trace-opponent '" + trace + "'");
    ASSERT_EQ(run.status, 0) << run.output;

    static const std::regex line(R"(frame (\d+): (\S+) .* alive (\d+) (\d+) joined (yes|no))");
    std::ifstream in(trace);
    std::string text;
    int passes = 0, afterSetUp = -1, playerAlive = -1, opponentAlive = -1;
    while (afterSetUp < 1 && std::getline(in, text)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, line)) << text;
        ++passes;
        int player = std::stoi(m[3]), opponent = std::stoi(m[4]);
        if (playerAlive < 0) playerAlive = player;
        if (afterSetUp >= 0 || m[2].str().rfind("setup", 0) != 0) ++afterSetUp;
        EXPECT_EQ(m[5], "no") << "a blow was struck at " << text;
        EXPECT_EQ(player, playerAlive) << "the player lost an element at " << text;
        // The opponent's count grows with every guard it summons, and must never fall.
        EXPECT_GE(opponent, opponentAlive) << "the opponent lost an element at " << text;
        opponentAlive = opponent;
        if (HasFailure()) break;
    }
    EXPECT_EQ(afterSetUp, 1) << "the set-up did not end within " << passes << " passes";
}

std::string Name(const ::testing::TestParamInfo<std::tuple<Level, int>>& info) {
    auto [level, seed] = info.param;
    return "Arc" + std::to_string(level.Arc) + "Level" + std::to_string(level.Number) + "Seed" +
           std::to_string(seed);
}

INSTANTIATE_TEST_SUITE_P(Campaign, OpponentLevelsTest,
                         ::testing::Combine(::testing::ValuesIn(CampaignLevels()),
                                            ::testing::ValuesIn(kSeeds)),
                         Name);

} // namespace
} // namespace zelk::test_support

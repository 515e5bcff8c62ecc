// Every campaign level played for many frames with seeded random input (pointer moves,
// clicks, SHIFT drags, the right button, the game's keys and the debug keys), the real
// program checking the world's invariants after every frame. ZELK_SOAK_FRAMES sets the
// length (scripts/soak runs the long form under the sanitizers); a failing run keeps its
// script in build/soak-failures/ so that `zelk --input` replays it.
#include "run_game.h"

#include <cstdlib>
#include <random>
#include <sstream>

namespace zelk::test_support {
namespace {

namespace fs = std::filesystem;

int SoakFrames() {
    const char* v = std::getenv("ZELK_SOAK_FRAMES");
    return v && std::atoi(v) > 0 ? std::atoi(v) : 2500;
}

// A random player: mostly pointer moves and clicks over the map and the panel, now and then
// a drag, a held right button or a key.
std::string RandomScript(uint32_t seed, int frames) {
    std::mt19937 rng(seed);
    auto chance = [&rng](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };
    auto pick = [&rng](int n) { return std::uniform_int_distribution<>(0, n - 1)(rng); };
    static const char* kKeys[] = {"F6", "F7", "Escape", "Space", "M", "L",      "C",   "S",
                                  "F",  "V",  "Y",      "G",     "E", "Return", "F12", "A"};
    std::ostringstream s;
    int x = 400, y = 300;
    int rightUntil = 0, shiftUntil = 0;
    bool left = false;
    for (int n = 1; n <= frames; ++n) {
        if (chance(0.4)) {
            if (chance(0.1)) {
                x = pick(800);
                y = pick(600);
            } else {
                x = std::clamp(x + pick(121) - 60, 0, 799);
                y = std::clamp(y + pick(121) - 60, 0, 599);
            }
            s << n << " mouse " << x << " " << y << "\n";
        }
        // Never a press on the menu's Exit button: the run is to play all its frames.
        const bool onExit = x >= 160 && x <= 408 && y >= 428 && y <= 475;
        if (!left && !onExit && chance(0.15)) {
            s << n << " button left down\n";
            left = true;
        } else if (left && chance(0.5)) {
            s << n << " button left up\n";
            left = false;
        }
        if (rightUntil == 0 && chance(0.03)) {
            s << n << " button right down\n";
            rightUntil = n + 1 + pick(4);
        } else if (rightUntil != 0 && n >= rightUntil) {
            s << n << " button right up\n";
            rightUntil = 0;
        }
        if (shiftUntil == 0 && chance(0.01)) {
            s << n << " key Left Shift down\n";
            shiftUntil = n + 5 + pick(20);
        } else if (shiftUntil != 0 && n >= shiftUntil) {
            s << n << " key Left Shift up\n";
            shiftUntil = 0;
        }
        if (chance(0.004)) {
            const char* key = kKeys[pick(std::size(kKeys))];
            s << n << " key " << key << " down\n" << n + 1 << " key " << key << " up\n";
        }
        if (chance(0.002)) s << n << " char x\n";
    }
    return s.str();
}

// A copy of the installation that a run may write into (saves, screenshots, settings): the
// program itself and the settings are copied, everything else is linked.
void CopyInstallation(const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(ZELK_GAME_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name == "Saves" || name == "Screenshots" || name == "Dcp.ZPR") continue;
        if (name == "zelk" || name == "zelk.ini" || name == "cinematics.ini")
            fs::copy_file(entry.path(), to / name);
        else
            fs::create_symlink(entry.path(), to / name);
    }
}

struct SoakLevel {
    int Arc, Level;
};
void PrintTo(const SoakLevel& level, std::ostream* os) {
    *os << level.Arc << ":" << level.Level;
}

class SoakTest : public GameRunTest, public ::testing::WithParamInterface<SoakLevel> {};

TEST_P(SoakTest, RandomInputBreaksNothing) {
    const SoakLevel level = GetParam();
    const int frames = SoakFrames();
    const uint32_t seed = static_cast<uint32_t>(level.Arc * 100 + level.Level);
    const fs::path game = dir_ / "game";
    CopyInstallation(game);
    const std::string script = Write("random.txt", RandomScript(seed, frames));
    const std::string command = "'" + (game / "zelk").string() +
                                "' --headless --virtual-clock --check-invariants --battle " +
                                std::to_string(level.Arc) + ":" + std::to_string(level.Level) +
                                " --seed " + std::to_string(seed) + " --frames " +
                                std::to_string(frames) + " --input '" + script + "' --screenshot " +
                                std::to_string(frames) + ":'" + Path("last.png") + "' 2>&1";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (run.status != 0) {
        const fs::path kept = fs::path(ZELK_BUILD_DIR) / "soak-failures";
        fs::create_directories(kept);
        fs::copy_file(script,
                      kept / ("soak-" + std::to_string(level.Arc) + "-" +
                              std::to_string(level.Level) + ".txt"),
                      fs::copy_options::overwrite_existing);
    }
    EXPECT_EQ(run.status, 0) << "level " << level.Arc << ":" << level.Level << ", seed " << seed
                             << ", " << frames << " frames:\n"
                             << run.output.substr(0, 4000);
    // The picture of the last frame shows that every frame was played.
    EXPECT_TRUE(fs::exists(Path("last.png"))) << "the run ended before frame " << frames;
}

// Found by the soak: the debug key V after the good ending (G in the last level) asked for a
// level after the campaign's last one, and the program ended with "The campaign has no
// level 7 in arc 2". The keys that decide a level now act only in a battle.
TEST_F(GameRunTest, DebugKeysAfterTheCampaignsEndLoadNoMissingLevel) {
    std::string keys;
    auto press = [&keys](int frame, const char* key) {
        keys += std::to_string(frame) + " key " + key + " down\n" + std::to_string(frame + 1) +
                " key " + key + " up\n";
    };
    press(3, "C");
    press(6, "G"); // the good ending: the last level of the good arc is won
    for (int frame = 40; frame < 400; frame += 40) {
        press(frame, "V");
        press(frame + 10, "Y");
    }
    const std::string script = Write("keys.txt", keys);
    RunResult run =
        RunGame("--headless --virtual-clock --check-invariants --battle 2:6 --frames 450 "
                "--input '" +
                script + "'");
    EXPECT_EQ(run.status, 0) << run.output;
}

std::vector<SoakLevel> Levels() {
    std::vector<SoakLevel> levels;
    for (int level = 1; level <= 8; ++level)
        levels.push_back({1, level});
    for (int arc : {2, 3})
        for (int level = 1; level <= 6; ++level)
            levels.push_back({arc, level});
    return levels;
}

INSTANTIATE_TEST_SUITE_P(Campaign, SoakTest, ::testing::ValuesIn(Levels()), [](const auto& info) {
    return "Arc" + std::to_string(info.param.Arc) + "Level" + std::to_string(info.param.Level);
});

} // namespace
} // namespace zelk::test_support

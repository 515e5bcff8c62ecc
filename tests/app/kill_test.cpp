// A game killed at any moment (SIGKILL: nothing of it runs any more) leaves files behind: its
// private temporary directory, its lines in the temporary-file list and, when a save was under
// way, the save's new file. The next game removes them at its start, and never what a game
// still running holds.
#include "platform/temp_directory.h"
#include "run_game.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <spawn.h>
#include <thread>

extern char** environ;

using namespace zelk::test_support;
namespace fs = std::filesystem;

namespace {

class KillTest : public GameRunTest {
  protected:
    // An installation of the test's own: the game program copied, the other files of the real
    // installation linked (the settings copied, as a game writes them).
    fs::path Install() {
        fs::path app = dir_ / "app";
        fs::create_directories(app);
        fs::create_directories(dir_ / "tmp");
        for (const auto& e : fs::directory_iterator(ZELK_GAME_DIR)) {
            std::string name = e.path().filename().string();
            if (name == "Saves" || name == "Screenshots" || name == "Dcp.ZPR") continue;
            if (name == "zelk" || name.ends_with(".ini"))
                fs::copy_file(e.path(), app / name);
            else
                fs::create_symlink(e.path(), app / name);
        }
        return app;
    }
    // Starts the game in the background with the private temporary directory under "tmp".
    pid_t Start(const fs::path& app, std::vector<std::string> args) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (!std::string_view(*e).starts_with("TMPDIR=")) env.emplace_back(*e);
        env.push_back("TMPDIR=" + Path("tmp"));
        args.insert(args.begin(), (app / "zelk").string());
        std::vector<char*> argv, envp;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&quiet);
        return pid;
    }
    static void Kill(pid_t pid) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    // Waits (at most 60 s) until `ready` holds; false when it never did.
    static bool WaitFor(const std::function<bool()>& ready) {
        for (int i = 0; i < 6000; ++i) {
            if (ready()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // The private temporary directories (or, with `all`, everything there: their lock files
    // too).
    std::vector<std::string> TempDirectories(bool all = false) {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir_ / "tmp"))
            if (all || e.is_directory()) found.push_back(e.path().filename().string());
        return found;
    }
    // What a killed game may leave: its temporary directory, the list, new files of writes.
    std::vector<std::string> LeftBehind(const fs::path& app) {
        std::vector<std::string> left = TempDirectories(true);
        if (fs::exists(app / "Dcp.ZPR")) left.push_back("Dcp.ZPR");
        for (const fs::path& d : {app, app / "Saves"}) {
            if (!fs::is_directory(d)) continue;
            for (const auto& e : fs::directory_iterator(d)) {
                std::string name = e.path().filename().string();
                if (name.find(".sav.") != std::string::npos ||
                    name.find(".ini.") != std::string::npos ||
                    name.find(".ZPR.") != std::string::npos)
                    left.push_back(name);
            }
        }
        return left;
    }
    // A whole run of another game: it starts, plays a frame and ends.
    void RunAnother(const fs::path& app) {
        RunResult r = RunGame("--headless --virtual-clock --battle 1:1 --frames 2",
                              "TMPDIR='" + Path("tmp") + "'", (app / "zelk").string());
        ASSERT_EQ(r.status, 0) << r.output;
    }
};

std::string SavingScript(int frames) {
    std::string s;
    for (int n = 2; n <= frames; n += 2)
        s += std::to_string(n) + " key F6 down\n" + std::to_string(n + 1) + " key F6 up\n";
    return s;
}

// What a game killed while it held a private temporary directory leaves there: the directory
// with an extracted file, its lock file (which nothing holds any more) and the file's line in
// the temporary-file list.
void LeaveWhatAKilledGameHeld(const fs::path& tmp, const fs::path& app, const std::string& name) {
    fs::create_directories(tmp / name);
    std::ofstream(tmp / name / "extracted.bmp") << "half a picture";
    std::ofstream(tmp / (name + ".lock")) << "";
    std::ofstream(app / "Dcp.ZPR", std::ios::app)
        << (tmp / name / "extracted.bmp").string() << "\r\n";
}

TEST_F(KillTest, AGameKilledDuringASaveOrWhileLoadingLeavesNothingAfterTheNext) {
    const fs::path app = Install();
    const std::string script = Write("save.txt", SavingScript(100000));
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool whileLoading = round % 2 == 1;
        fs::remove(app / "Saves" / "save001.sav");
        pid_t pid =
            Start(app, {"--headless", "--virtual-clock", "--battle", "1:1", "--input", script});
        if (whileLoading) {
            // Soon after its start: it is reading the level.
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + 15 * round));
        } else {
            // In the battle, saving every other frame.
            ASSERT_TRUE(WaitFor([&] { return fs::exists(app / "Saves" / "save001.sav"); }));
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * round));
        }
        Kill(pid);
        // What a kill leaves besides: a write cut short leaves its new file, and a game that
        // held a temporary directory leaves it; one of each stands here in every round.
        fs::create_directories(app / "Saves");
        std::ofstream(app / "Saves" / "save001.sav.k1LLed") << "half a save";
        std::ofstream(app / "zelk.ini.Cut0ff") << "\"//ZELK";
        LeaveWhatAKilledGameHeld(dir_ / "tmp", app, "zelk-K1lled");

        RunAnother(app);
        EXPECT_EQ(LeftBehind(app), std::vector<std::string>{});
        EXPECT_TRUE(fs::exists(app / "zelk.ini"));
        if (!whileLoading) {
            EXPECT_TRUE(fs::exists(app / "Saves" / "save001.sav"));
        }
    }
}

TEST_F(KillTest, WhatARunningGameHoldsIsNeverTouched) {
    const fs::path app = Install();
    const std::string script = Write("save.txt", SavingScript(100000));
    pid_t running =
        Start(app, {"--headless", "--virtual-clock", "--battle", "1:1", "--input", script});
    ASSERT_TRUE(WaitFor([&] { return fs::exists(app / "Saves" / "save001.sav"); }));
    // A program that holds its private temporary directory, with a listed file in it.
    std::optional<std::string> oldTmp;
    if (const char* t = std::getenv("TMPDIR")) oldTmp = t;
    ::setenv("TMPDIR", Path("tmp").c_str(), 1);
    std::optional<zelk::TempDirectory> held(std::in_place);
    oldTmp ? ::setenv("TMPDIR", oldTmp->c_str(), 1) : ::unsetenv("TMPDIR");
    ASSERT_TRUE(held->Valid()) << held->Error();
    std::ofstream(held->Path() / "in-use.bmp") << "in use";
    const std::string line = (held->Path() / "in-use.bmp").string() + "\r\n";
    std::ofstream(app / "Dcp.ZPR", std::ios::binary) << line;

    RunAnother(app);
    EXPECT_TRUE(fs::exists(held->Path() / "in-use.bmp"));
    EXPECT_TRUE(fs::exists(held->Path().string() + ".lock"));
    std::ifstream list(app / "Dcp.ZPR", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(list), {}), line);
    // Still saving: a save gets through after the other game ran.
    fs::remove(app / "Saves" / "save001.sav");
    EXPECT_TRUE(WaitFor([&] { return fs::exists(app / "Saves" / "save001.sav"); }));
    Kill(running);
    held.reset();
    fs::remove(app / "Dcp.ZPR");
    RunAnother(app);
    EXPECT_EQ(LeftBehind(app), std::vector<std::string>{});
}

} // namespace

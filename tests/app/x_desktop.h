#pragma once
// The real game on a real X server: a private Xvfb (and a window manager when asked), the
// game run from a private copy of the installation directory with a private $TMPDIR, the
// pointer and keyboard driven with xdotool, the screen captured with ImageMagick's import.
#include "platform/image_file.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zelk::test_support {

namespace fs = std::filesystem;

// A child process with its own environment; its output goes to a file.
class Child {
  public:
    Child() = default;
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          const fs::path& output) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        for (const std::string& e : env) {
            auto eq = e.find('=');
            if (eq == std::string::npos)
                ::unsetenv(e.c_str());
            else
                ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (Running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Running() {
        if (pid_ <= 0 || status_) return false;
        int s = 0;
        if (::waitpid(pid_, &s, WNOHANG) == pid_) status_ = s;
        return !status_;
    }
    // The wait status once the process has ended within `seconds`; nullopt while it runs.
    std::optional<int> Wait(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Running() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Running();
        return status_;
    }
    void Signal(int sig) {
        if (Running()) ::kill(pid_, sig);
    }
    pid_t Pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Waits until `ready` holds, up to `seconds`; returns whether it did.
template <typename F> bool WaitUntil(double seconds, F ready) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A test with its own X server, installation copy and temporary directory.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir_ =
            fs::temp_directory_path() / ("desktop-test-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        for (const char* sub : {"install", "tmp", "home", "out"})
            fs::create_directories(dir_ / sub);
        // The installation: the program itself (a hard link, or a copy on another file system,
        // so that its directory is this one) and links to everything it reads.
        for (const fs::directory_entry& e : fs::directory_iterator(ZELK_GAME_DIR)) {
            std::string file = e.path().filename().string();
            if (file == "Saves" || file == "Screenshots" || file == "Dcp.ZPR") continue;
            fs::path to = Install() / file;
            if (file == "zelk") {
                std::error_code ec;
                fs::create_hard_link(e.path(), to, ec);
                if (ec) fs::copy_file(e.path(), to);
            } else if (file.ends_with(".ini")) {
                fs::copy_file(e.path(), to);
            } else {
                fs::create_symlink(e.path(), to);
            }
        }
    }
    void TearDown() override {
        // A game that is still running when a test failed may be stuck: its threads' stacks
        // are kept with the test's files, where gdb is there to take them.
        if (HasFailure() && game_ && game_->Running())
            X("gdb -p " + std::to_string(game_->Pid()) + " -batch -ex 'thread apply all bt' > " +
              (dir_ / "game-stacks.txt").string() + " 2>&1 < /dev/null");
        game_.reset();
        windowManager_.reset();
        server_.reset();
        // A failed test keeps its files (logs, captures, screenshots) to be looked at.
        if (HasFailure())
            std::printf("The files of this test are in %s\n", dir_.c_str());
        else
            fs::remove_all(dir_);
    }

    fs::path Install() const { return dir_ / "install"; }
    fs::path Tmp() const { return dir_ / "tmp"; }
    fs::path Out(const std::string& name) const { return dir_ / "out" / name; }

    // Starts an X server of the given size, with a window manager when `managed`.
    void StartX(int width, int height, bool managed) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        server_ = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     screen, "-nolisten", "tcp", "-noreset"},
            std::vector<std::string>{}, dir_ / "xvfb.log");
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        ASSERT_FALSE(number.empty())
            << "Xvfb did not start (is the package xvfb installed?): " << Log("xvfb.log");
        display_ = ":" + number;
        screenWidth_ = width;
        screenHeight_ = height;
        if (managed) {
            windowManager_ =
                std::make_unique<Child>(std::vector<std::string>{"openbox", "--sm-disable"},
                                        Environment(), dir_ / "openbox.log");
            // Ready once it has claimed the screen: it then names itself on the root window.
            ASSERT_TRUE(
                WaitUntil(10,
                          [&] {
                              return X("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
                                     std::string::npos;
                          }))
                << "openbox did not start: " << Log("openbox.log");
        }
    }

    // The environment of the programs this test starts.
    std::vector<std::string> Environment() const {
        return {"DISPLAY=" + display_, "TMPDIR=" + Tmp().string(),
                "HOME=" + (dir_ / "home").string(), "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "WAYLAND_DISPLAY",
                // A sanitizer build: what system libraries keep is not the game's leak.
                std::string("LSAN_OPTIONS=fast_unwind_on_malloc=0:suppressions=") +
                    ZELK_SOURCE_DIR + "/tests/app/system_leaks.supp"};
    }

    // Runs an X client such as xdotool on this test's server; returns its output.
    std::string X(const std::string& command) const {
        std::string line = "DISPLAY=" + display_ + " " + command + " 2>&1";
        std::string out;
        if (FILE* pipe = ::popen(line.c_str(), "r")) {
            char buffer[4096];
            size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
                out.append(buffer, n);
            ::pclose(pipe);
        }
        return out;
    }

    // Starts the game from the installation copy with `args`; `env` adds to or overrides the
    // test's environment (NAME=value, or NAME alone to unset it).
    void StartGame(const std::vector<std::string>& args, std::vector<std::string> env = {}) {
        std::vector<std::string> argv{(Install() / "zelk").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> all = Environment();
        all.insert(all.end(), env.begin(), env.end());
        game_ = std::make_unique<Child>(argv, all, dir_ / "game.log");
    }
    Child& Game() { return *game_; }
    std::string GameOutput() const { return Log("game.log"); }

    // The game's window as the X server has it: the client area in screen coordinates.
    struct Geometry {
        int X = 0, Y = 0, Width = 0, Height = 0;
    };
    std::optional<Geometry> GameWindow() const {
        std::string out = X("xwininfo -name zelk");
        Geometry g;
        int found = 0;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string key = line.substr(0, colon);
            int value = std::atoi(line.c_str() + colon + 1);
            if (key.ends_with("Absolute upper-left X")) g.X = value, ++found;
            if (key.ends_with("Absolute upper-left Y")) g.Y = value, ++found;
            if (key.ends_with("Width")) g.Width = value, ++found;
            if (key.ends_with("Height")) g.Height = value, ++found;
        }
        if (found < 4 || out.find("Map State: IsViewable") == std::string::npos)
            return std::nullopt;
        return g;
    }

    // The windows on the screen's root, as xwininfo lists them.
    struct TopWindow {
        std::string Id, Name;
        int Width = 0, Height = 0;
    };
    std::vector<TopWindow> TopWindows() const {
        std::vector<TopWindow> windows;
        std::istringstream lines(X("xwininfo -root -children"));
        for (std::string line; std::getline(lines, line);) {
            // "     0x200002 "zelk cannot start": ()  684x222+298+267  +298+267"
            auto id = line.find("0x"), open = line.find('"'), close = line.rfind("\":");
            if (id == std::string::npos || open == std::string::npos || close == std::string::npos)
                continue;
            TopWindow w;
            w.Id = line.substr(id, line.find(' ', id) - id);
            w.Name = line.substr(open + 1, close - open - 1);
            std::sscanf(line.c_str() + line.find(')', close) + 1, "%dx%d", &w.Width, &w.Height);
            windows.push_back(w);
        }
        return windows;
    }

    // The whole screen as it is now.
    RgbImage Capture(const std::string& name = "screen.png") const {
        X("import -window root " + Out(name).string());
        RgbImage image;
        std::optional<std::string> error = ReadImageFile(Out(name), image);
        EXPECT_FALSE(error) << *error;
        return image;
    }

    std::string Log(const std::string& name) const {
        std::ifstream in(dir_ / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // What the game left behind: its private temporary directories ("zelk-*"; the libraries
    // it uses may keep their own there) and the temporary-file list in its installation.
    std::vector<std::string> LeftBehind() const {
        std::vector<std::string> left;
        for (const fs::directory_entry& e : fs::directory_iterator(Tmp()))
            if (e.path().filename().string().starts_with("zelk-"))
                left.push_back(e.path().string());
        if (fs::exists(Install() / "Dcp.ZPR")) left.push_back((Install() / "Dcp.ZPR").string());
        return left;
    }

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    fs::path dir_;
    std::string display_;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::unique_ptr<Child> server_, windowManager_, game_;
};

} // namespace zelk::test_support

#pragma once
// Runs the real game program from the installation directory and collects what it wrote.
#include "../shell/temp_dir.h"
#include "platform/image_file.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zelk::test_support {

struct RunResult {
    int status = -1;    // the exit status
    std::string output; // standard output and standard error
};

// Runs a shell command and collects its exit status and its standard output.
inline RunResult RunCommand(const std::string& command) {
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        r.output.append(buffer.data(), n);
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs the game program `program` (the installation's by default) with ARGS, with the
// environment settings in `env` (NAME=value words) in front.
inline RunResult RunGame(const std::string& args, const std::string& env = "",
                         const std::string& program = ZELK_GAME_DIR "/zelk") {
    return RunCommand((env.empty() ? "" : "env " + env + " ") + "'" + program + "' " + args +
                      " 2>&1");
}

// A fresh directory per test for scripts and screenshots, removed afterwards.
class GameRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_.emplace("zelk-app");
        dir_ = scratch_->Path();
    }
    void TearDown() override { scratch_.reset(); }
    std::string Write(const std::string& name, const std::string& text) {
        return scratch_->Write(name, text).string();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    RgbImage Picture(const std::string& name) const {
        RgbImage image;
        std::optional<std::string> error = ReadImageFile(dir_ / name, image);
        EXPECT_FALSE(error) << *error;
        return image;
    }
    std::filesystem::path dir_;

  private:
    std::optional<TestDir> scratch_;
};

} // namespace zelk::test_support

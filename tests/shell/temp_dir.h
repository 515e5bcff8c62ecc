#pragma once
// The tests' one temporary directory: every test that writes files writes them here.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

// A fresh directory for the running test under the system's temporary directory, named by
// the process, `kind` and the test, so that concurrent runs never share one; removed with
// everything in it when this object ends.
class TestDir {
  public:
    explicit TestDir(std::string_view kind = "zelk") {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string(kind) + "-" + std::to_string(::getpid()) + "-" +
            (info ? std::string(info->test_suite_name()) + "-" + info->name() : "suite");
        // Parameterised tests are named "Instance/Suite.Test/N": one directory, not a tree.
        std::replace(name.begin(), name.end(), '/', '-');
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TestDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes `text` as the file `name` (directories included) and returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

  private:
    std::filesystem::path path_;
};

// A test with a fresh directory of its own, `dir_`.
class TempDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_.emplace();
        dir_ = scratch_->Path();
    }
    void TearDown() override { scratch_.reset(); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        return scratch_->Write(name, text);
    }
    std::filesystem::path dir_;

  private:
    std::optional<TestDir> scratch_;
};

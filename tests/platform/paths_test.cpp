/*
 * Checks the path functions that let the game's backslash-separated names find files on a
 * case-sensitive file system, along with the choice of installation directories and whole-file
 * reading. The PathsTest cases build small trees under a scratch directory of their own and
 * resolve names against it; the others need no files of their own.
 */
#include "../shell/temp_dir.h"
#include "platform/paths.h"
#include "platform/whole_file.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace zelk;

namespace {

class PathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_.emplace("zelk-paths");
        root_ = scratch_->Path();
    }
    void TearDown() override { scratch_.reset(); }
    void Touch(const fs::path& p, const std::string& text = "x") {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Optional so that SetUp can create the directory and TearDown can destroy it, instead of
    // tying it to the fixture's own lifetime.
    std::optional<TestDir> scratch_;
    fs::path root_;
};

TEST(PathComponents, BothSeparatorsAndEmptyParts) {
    EXPECT_EQ(PathComponents("\\Descriptions\\12.txt"),
              (std::vector<std::string>{"Descriptions", "12.txt"}));
    EXPECT_EQ(PathComponents("/cinematics.ini"), (std::vector<std::string>{"cinematics.ini"}));
    // Splitting gives "a", "", "b", "." and "c"; the empty part and the dot are dropped.
    EXPECT_EQ(PathComponents("a//b\\./c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(PathComponents("").empty());
}

TEST_F(PathsTest, FindsEveryComponentInAnyCase) {
    Touch(root_ / "descriptions" / "12.TXT");
    // Folder and file both differ in case from the request, and the result carries the spelling on
    // disk.
    EXPECT_EQ(ResolvePath(root_, "\\Descriptions\\12.txt"), root_ / "descriptions" / "12.TXT");
}

TEST_F(PathsTest, ExactSpellingWinsOverAnotherCase) {
    Touch(root_ / "Map.bmp", "upper");
    // Both files match when case is ignored, and directory order is unspecified, so the exact name
    // must take precedence.
    Touch(root_ / "map.bmp", "lower");
    EXPECT_EQ(ResolvePath(root_, "/map.bmp"), root_ / "map.bmp");
}

TEST_F(PathsTest, WritingReusesAnExistingFolderSpelledOtherwise) {
    fs::create_directories(root_ / "Saves");
    fs::path written = ResolvePath(root_, "\\Saves\\save001.sav");
    std::ofstream(written) << "saved";
    // The file did not exist at the first call, so its name came from the request. Asking through
    // "saves" must now reach the same file and not a second folder.
    EXPECT_EQ(ResolvePath(root_, "/saves/save001.sav"), written);
    EXPECT_EQ(written, root_ / "Saves" / "save001.sav");
}

TEST_F(PathsTest, MissingPartsKeepTheCallersSpelling) {
    EXPECT_EQ(ResolvePath(root_, "\\Saves\\save001.sav"), root_ / "Saves" / "save001.sav");
}

TEST(EqualsIgnoreCase, Cases) {
    EXPECT_TRUE(EqualsIgnoreCase("leveldata.PCK", "LevelData.pck"));
    EXPECT_FALSE(EqualsIgnoreCase("maps.pck", "maps.pc"));
    // '[' and '{' differ by 0x20, just as 'A' and 'a' do, so folding by that bit alone would make
    // them equal.
    EXPECT_FALSE(EqualsIgnoreCase("a[", "A{")); // only letters fold
}

// The system layout is taken only where its data directory lies beside the program; a build
// tree or a prefix installation keeps everything in the program's own directory.
TEST_F(PathsTest, FindInstallationTakesTheSystemLayoutOnlyWhereItsDataLies) {
    fs::path games = root_ / "usr" / "games";
    fs::create_directories(games);
    EXPECT_EQ(FindInstallation(games), (Installation{games, games, false}));
    fs::create_directories(root_ / "usr" / "share" / "games" / "zelk");
    // The test never creates usr/lib/games/zelk, so the choice rests on the share directory alone.
    EXPECT_EQ(FindInstallation(games),
              (Installation{root_ / "usr/share/games/zelk", root_ / "usr/lib/games/zelk", true}));
    // A directory of another name beside the program is not the game's data.
    fs::path other = root_ / "opt" / "bin";
    fs::create_directories(root_ / "opt" / "share" / "games" / "other");
    fs::create_directories(other);
    EXPECT_EQ(FindInstallation(other), (Installation{other, other, false}));
}

TEST(ProgramDirectory, IsTheDirectoryOfThisExecutable) {
    // Ties the test to its executable's name: renaming the platform_tests binary makes this fail.
    EXPECT_TRUE(fs::exists(ProgramDirectory() / "platform_tests"));
}

} // namespace

TEST(ReadWholeFile, MissingFileIsNotAnEmptyFile) {
    // An empty string would fail this comparison, so callers can tell a missing file from one with
    // no contents.
    EXPECT_EQ(ReadWholeFile("/nonexistent/zelk/file.txt"), std::nullopt);
}

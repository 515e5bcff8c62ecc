/*
 * Checks where a player's settings and data go and how those folders are prepared.
 * ChoosePlayerFiles picks the folders from an environment lookup, so the tests pass in a map
 * instead of changing the process's variables. PreparePlayerFiles then makes the folders and
 * copies in the settings the player does not have yet, returning nullopt on success or a message.
 */
#include "../shell/temp_dir.h"
#include "platform/player_files.h"

#include <gtest/gtest.h>
#include <map>

namespace fs = std::filesystem;
using namespace zelk;

namespace {

// Answers like getenv, with nullptr for an unset variable. The lambda owns the map, so the
// pointers it returns last only as long as the lambda does.
EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(PlayerFiles, ChosenByTheDesktopsConventions) {
    const fs::path install = "/opt/zelk";
    struct Case {
        const char* what;
        bool writable;
        std::map<std::string, std::string> env;
        PlayerFiles expected;
    };
    // A writable installation is used for both folders even when an XDG variable is set. Otherwise
    // each folder is settled by itself: an absolute XDG value gets /zelk added, and an unset,
    // empty or relative one falls back to the default under HOME.
    const Case cases[] = {
        {"writable installation",
         true,
         {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/x/c"}},
         {install, install, true}},
        {"XDG directories",
         false,
         {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/x/c"}, {"XDG_DATA_HOME", "/x/d"}},
         {"/x/c/zelk", "/x/d/zelk", false}},
        {"defaults under HOME",
         false,
         {{"HOME", "/home/p"}},
         {"/home/p/.config/zelk", "/home/p/.local/share/zelk", false}},
        {"relative and empty values are ignored",
         false,
         {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "rel/c"}, {"XDG_DATA_HOME", ""}},
         {"/home/p/.config/zelk", "/home/p/.local/share/zelk", false}},
        {"one variable set",
         false,
         {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/x/d"}},
         {"/home/p/.config/zelk", "/x/d/zelk", false}},
    };
    for (const Case& c : cases) {
        auto chosen = ChoosePlayerFiles(install, c.writable, Environment(c.env));
        ASSERT_TRUE(chosen) << c.what;
        EXPECT_EQ(*chosen, c.expected) << c.what << ": " << chosen->Settings << " " << chosen->Data;
    }
}

TEST(PlayerFiles, WithoutHomeTheUserDatabaseNamesIt) {
    // An empty HOME counts as unset.
    auto home = HomeDirectory(Environment({{"HOME", ""}}));
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->is_absolute()) << *home;
}

using PreparePlayerFilesTest = TempDirTest;

TEST_F(PreparePlayerFilesTest, CopiesTheInstallationsSettingsOnceAndKeepsThePlayers) {
    fs::path install = dir_ / "install";
    fs::create_directories(install);
    std::ofstream(install / "zelk.ini") << "installed";
    std::ofstream(install / "cinematics.ini") << "installed";
    // The copy has to be writable by its owner even though the installed file is read-only, so
    // carrying the permissions over unchanged would fail the check below.
    fs::permissions(install / "cinematics.ini", fs::perms::owner_read);
    PlayerFiles files{dir_ / "config" / "zelk", dir_ / "data" / "zelk", false};
    fs::create_directories(files.Settings);
    std::ofstream(files.Settings / "zelk.ini") << "mine";

    // Names may start with either slash, and one the installation lacks is skipped without an
    // error.
    ASSERT_EQ(PreparePlayerFiles(files, install, {"\\zelk.ini", "/cinematics.ini", "/absent.ini"}),
              std::nullopt);
    auto text = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(text(files.Settings / "zelk.ini"), "mine");
    EXPECT_EQ(text(files.Settings / "cinematics.ini"), "installed");
    EXPECT_NE(fs::status(files.Settings / "cinematics.ini").permissions() & fs::perms::owner_write,
              fs::perms::none);
    EXPECT_FALSE(fs::exists(files.Settings / "absent.ini"));
    EXPECT_TRUE(fs::is_directory(files.Data));
}

TEST_F(PreparePlayerFilesTest, AFolderThatCannotBeMadeIsNamed) {
    // A plain file as the parent makes creating the folder fail even for root, which a permission
    // bit would not.
    std::ofstream(dir_ / "blocker") << "a file where a folder must go";
    PlayerFiles files{dir_ / "blocker" / "zelk", dir_ / "data", false};
    auto error = PreparePlayerFiles(files, dir_, {"\\zelk.ini"});
    ASSERT_TRUE(error);
    EXPECT_NE(error->find((dir_ / "blocker" / "zelk").string() + ", cannot be created"),
              std::string::npos)
        << *error;
}

TEST_F(PreparePlayerFilesTest, AWritableInstallationCopiesNothing) {
    std::ofstream(dir_ / "zelk.ini") << "installed";
    PlayerFiles files{dir_, dir_, true};
    EXPECT_EQ(PreparePlayerFiles(files, dir_, {"\\zelk.ini"}), std::nullopt);
    // One entry: the zelk.ini written above and nothing new.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

} // namespace

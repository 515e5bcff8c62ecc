// The errors the game cannot go on from, as a player can provoke them: the program ends with
// status 1 and a message naming what is wrong, and leaves no private temporary directory.
#include "pack/power_packer.h"
#include "run_game.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;
namespace fs = std::filesystem;

namespace {

class FatalRun : public GameRunTest {
  protected:
    // An installation of the test's own: the game program copied, every other file of the
    // real installation linked, except `leaveOut`.
    fs::path Install(const std::string& leaveOut) {
        fs::path app = dir_ / "app";
        fs::create_directories(app);
        fs::create_directories(dir_ / "tmp");
        for (const auto& e : fs::directory_iterator(ZELK_GAME_DIR)) {
            std::string name = e.path().filename().string();
            if (name == leaveOut || name == "Screenshots" || name == "Dcp.ZPR") continue;
            if (name == "zelk")
                fs::copy_file(e.path(), app / name);
            else
                fs::create_symlink(e.path(), app / name);
        }
        return app;
    }
    RunResult Run(const fs::path& app, const std::string& env) {
        return RunGame("--headless --virtual-clock --battle 1:1 --frames 3",
                       "TMPDIR='" + Path("tmp") + "' " + env, (app / "zelk").string());
    }
};

TEST_F(FatalRun, EachFatalErrorEndsWithItsMessageAndNoTemporaryDirectory) {
    struct {
        const char* name;
        std::string leaveOut;                  // a file of the installation not there
        std::function<void(fs::path)> prepare; // then changes to the installation
        std::string env;                       // environment settings
        const char* says;
    } cases[] = {
        {"missing pack", "interface.pck", nullptr, "", "interface.pck"},
        {"damaged level file", "leveldata.PCK",
         [&](const fs::path& app) {
             PowerPacker packer;
             ASSERT_TRUE(packer.ImportFromDisk(Write("level.txt", "EDGE OF THE STORM\r\n"),
                                               "EDGE OF THE STORM.txt"));
             ASSERT_TRUE(packer.SavePack(app / "leveldata.PCK"));
         },
         "", "EDGE OF THE STORM.txt, line 2"},
        // Read at start-up, not in the middle of a campaign when the screen first shows it.
        {"missing description", "Descriptions",
         [&](const fs::path& app) {
             fs::create_directories(app / "Descriptions");
             for (const auto& e : fs::directory_iterator(fs::path(ZELK_GAME_DIR) / "Descriptions"))
                 if (e.path().filename() != "7.txt")
                     fs::create_symlink(e.path(), app / "Descriptions" / e.path().filename());
         },
         "", "Descriptions/7.txt\" cannot be read"},
        {"missing font", "", nullptr,
         "FONTCONFIG_FILE='" + Write("fonts.conf", "<?xml version=\"1.0\"?><fontconfig/>\n") + "'",
         "font"},
    };
    for (auto& c : cases) {
        fs::remove_all(dir_ / "app");
        fs::path app = Install(c.leaveOut);
        if (c.prepare) c.prepare(app);
        RunResult r = Run(app, c.env);
        EXPECT_EQ(r.status, 1) << c.name << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << ": " << r.output;
        EXPECT_TRUE(fs::is_empty(dir_ / "tmp")) << c.name;
    }
}

} // namespace

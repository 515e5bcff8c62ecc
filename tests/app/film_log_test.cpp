// The video library's failure log goes to the game's own folder (here the installation, which
// can be written), not to the directory the game was started from.
#include "run_game.h"

using namespace zelk::test_support;
namespace fs = std::filesystem;

namespace {

class FilmLogTest : public GameRunTest {};

TEST_F(FilmLogTest, ADamagedFilmIsLoggedInTheGamesFolderNotWhereItWasStarted) {
    const fs::path app = dir_ / "app", started = dir_ / "elsewhere";
    fs::create_directories(app);
    fs::create_directories(started);
    fs::create_directories(dir_ / "tmp");
    for (const auto& e : fs::directory_iterator(ZELK_GAME_DIR)) {
        std::string name = e.path().filename().string();
        if (name == "Saves" || name == "Screenshots" || name == "Dcp.ZPR" ||
            name.ends_with(".err") || name == "zelkintroduction.avi")
            continue;
        if (name == "zelk")
            fs::copy_file(e.path(), app / name);
        else
            fs::create_symlink(e.path(), app / name);
    }
    std::ofstream(app / "zelkintroduction.avi") << "RIFF, but no film after it";
    RunResult r =
        RunCommand("cd '" + started.string() + "' && env TMPDIR='" + Path("tmp") + "' '" +
                   (app / "zelk").string() + "' --headless --virtual-clock --frames 30 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(app / "DirectShow.err"));
    EXPECT_TRUE(fs::is_empty(started)) << "the log went to where the game was started";
}

} // namespace

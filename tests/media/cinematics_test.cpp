// The cinematics player on a fake video library.
#include "fake_library.h"
#include "media/cinematics.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace zelk;
namespace fs = std::filesystem;

namespace {

// Remembers the middle pixel and the corner of every picture shown.
class RecordingScreen : public Presenter {
  public:
    // Two probe points are enough: if the middle and the far corner (799, 599) hold the same
    // value, the frame covers the 800 x 600 surface and not just a smaller centred area.
    void Present(const Surface& frame, bool) override {
        middles.push_back(frame.At(400, 300));
        corners.push_back(frame.At(799, 599));
    }
    std::vector<uint16_t> middles, corners;
};

// Sets up a display whose frames go to the recording screen, with a separate directory per test
// for the library file. The base yield just counts its calls; a test that needs more passes its
// own.
class CinematicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests running at the same time out of each
        // other's directories.
        dir = fs::temp_directory_path() /
              ("zelk-media-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a directory left by an aborted run may already have this name
        // and must go first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        InitDisplay(display, &screen, nullptr);
        // 0x4444 is far above any frame number used here, so a film drawn into the back buffer by
        // mistake would be noticed.
        FillArea(display.BackBuffer, 0, 0, 800, 600, 0x4444);
    }
    void TearDown() override { fs::remove_all(dir); }

    bool Play(ZarnCinematics& player, std::string& error) {
        // No film.avi exists on disk. The fake notes the name and opens nothing.
        return player.PlayCinematic(
            display, 800, 600, dir / "film.avi", VideoPlaying, [this] { ++yields; }, error);
    }

    fs::path dir;
    DisplayDevice display;
    RecordingScreen screen;
    bool VideoPlaying = false;
    int yields = 0;
};

TEST_F(CinematicsTest, EveryFrameIsShownOnItsOwnSurfaceAfterTheBlackFill) {
    test_support::FakeVideoLibrary fake(dir);
    fake.SetUp(3);
    ZarnCinematics player(fake.file);
    std::string error;
    ASSERT_TRUE(Play(player, error)) << error;
    const FakeVistrelRecord& r = fake.Record();
    EXPECT_EQ(r.inits, 1);
    EXPECT_EQ(std::string(r.lastFile), (dir / "film.avi").string());
    EXPECT_EQ(r.initBitsPerPixel, 16);
    EXPECT_EQ(r.sizes, 1);
    EXPECT_EQ(r.starts, 1);
    EXPECT_EQ(r.draws, 4); // the fourth call finds the end
    EXPECT_EQ(r.stops, 1);
    EXPECT_EQ(r.uninits, 1);
    EXPECT_EQ(r.uninitBitsPerPixel, 16);
    // As many yields as draw calls, the one that finds the end included.
    EXPECT_EQ(yields, 4);
    EXPECT_FALSE(VideoPlaying);
    EXPECT_FALSE(player.Playing());
    // The 0 is the black fill, shown before the first frame; 1 to 3 are the frame numbers the fake
    // paints. The draw call that finds the end adds no picture, hence four entries and not five.
    EXPECT_EQ(screen.middles, (std::vector<uint16_t>{0, 1, 2, 3}));
    EXPECT_EQ(screen.corners, (std::vector<uint16_t>{0, 1, 2, 3}));
    // The game's own picture is left as it was, and there was no flip.
    EXPECT_EQ(display.BackBuffer.At(400, 300), 0x4444);
    EXPECT_EQ(display.Flips, 0u);
}

// The film has 100 frames, so the count of 5 can come only from the cleared flag. Leaving early
// must still stop the film and uninitialise it once.
TEST_F(CinematicsTest, ClearingVideoPlayingInTheYieldEndsTheFilmAfterThatFrame) {
    test_support::FakeVideoLibrary fake(dir);
    fake.SetUp(100);
    ZarnCinematics player(fake.file);
    std::string error;
    ASSERT_TRUE(player.PlayCinematic(
        display, 800, 600, dir / "film.avi", VideoPlaying,
        [&] {
            EXPECT_TRUE(player.Playing());
            if (++yields == 5) VideoPlaying = false;
        },
        error));
    EXPECT_EQ(fake.Record().draws, 5);
    EXPECT_EQ(fake.Record().stops, 1);
    EXPECT_EQ(fake.Record().uninits, 1);
    // The library stays bound for the next film.
    fake.SetUp(1);
    // SetUp(1) has zeroed the record, so these counts belong to the second film alone: one frame
    // plus the call that finds the end makes 2 draws.
    ASSERT_TRUE(Play(player, error));
    EXPECT_EQ(fake.Record().inits, 1);
    EXPECT_EQ(fake.Record().draws, 2);
}

TEST_F(CinematicsTest, WithoutAPresenterTheFilmStillPlays) {
    test_support::FakeVideoLibrary fake(dir);
    fake.SetUp(2);
    display.Screen = nullptr;
    ZarnCinematics player(fake.file);
    std::string error;
    ASSERT_TRUE(Play(player, error));
    EXPECT_EQ(fake.Record().draws, 3);
    // With nothing presented, the surface itself is read. It still holds frame 2, because the
    // third draw call returns before it writes a pixel.
    EXPECT_EQ(player.CinematicSurface().At(400, 300), 2);
}

TEST_F(CinematicsTest, UnpacedTheFilmsClockIsNeverStarted) {
    test_support::FakeVideoLibrary fake(dir);
    fake.SetUp(2);
    // With false as the second argument StartVideo is skipped, yet StopVideo and UninitAVI7 are
    // still called once each.
    ZarnCinematics player(fake.file, false);
    std::string error;
    ASSERT_TRUE(Play(player, error));
    EXPECT_EQ(fake.Record().starts, 0);
    EXPECT_EQ(fake.Record().draws, 3);
    EXPECT_EQ(fake.Record().stops, 1);
    EXPECT_EQ(fake.Record().uninits, 1);
}

TEST_F(CinematicsTest, AMissingLibraryOrOperationIsNamed) {
    std::string error;
    {
        // This case has to come before the fake is constructed, as its constructor creates this
        // very file.
        ZarnCinematics player(dir / "libvistrel.so");
        EXPECT_FALSE(Play(player, error));
        EXPECT_NE(error.find((dir / "libvistrel.so").string()), std::string::npos) << error;
        EXPECT_FALSE(VideoPlaying);
    }
    // The incomplete build lacks GetVideoSize. Binding must fail before InitAVI7 is called and
    // before the black fill is shown, which the last two checks confirm.
    test_support::FakeVideoLibrary fake(dir, false);
    ZarnCinematics player(fake.file);
    EXPECT_FALSE(Play(player, error));
    EXPECT_NE(error.find("GetVideoSize"), std::string::npos) << error;
    EXPECT_NE(error.find(fake.file.string()), std::string::npos) << error;
    EXPECT_EQ(fake.Record().inits, 0);
    EXPECT_TRUE(screen.middles.empty());
}

} // namespace

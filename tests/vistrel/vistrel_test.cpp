// The video library through its six exports, on films made for each test.
#include "test_films.h"
#include "vistrel/vistrel.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using test_films::Colour;

namespace {

// In 8 bits this is about (16, 68, 164), outside Near's tolerance for all ten film colours, so a
// drawn pixel cannot pass for an untouched one.
constexpr uint16_t kMarker = 0x1234; // what the target holds where nothing was drawn
const int kDisplayHandle = 1;        // any non-null display

// A file that cannot be opened reads as an empty string, so comparing a log with its expected text
// also fails when the log was not written.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A 5-6-5 pixel near an 8-bit colour (the film went through 4:2:0 pictures and back).
bool Near(uint16_t pixel, Colour c) {
    // One step of red or blue is about 8 and one of green about 4, so 14 allows roughly one step
    // of error in red: for 230, a stored 27 widens to 222 and passes, while 26 widens to 213 and
    // does not.
    int r = (pixel >> 11) * 255 / 31, g = (pixel >> 5 & 63) * 255 / 63, b = (pixel & 31) * 255 / 31;
    return std::abs(r - c.r) <= 14 && std::abs(g - c.g) <= 14 && std::abs(b - c.b) <= 14;
}

// The caller's surface: 800 x 600 with a pitch wider than a row, so that rows are found by it.
struct Target {
    explicit Target(int w = 800, int h = 600) : pixels(static_cast<size_t>(w + 16) * h, kMarker) {
        // The pitch is in bytes, two for a pixel: 800 columns and 16 spare ones make 1632. The
        // surface points into this object's own vector, so a Target must not be copied or its
        // vector resized while the surface is in use.
        surface = {w, h, (w + 16) * 2, pixels.data()};
    }
    // Steps by the padded row, not the visible width: (1, 1) is element 817 of the default target.
    // There is no range check, so callers keep x and y inside the surface.
    uint16_t At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * (surface.Width + 16) + x];
    }
    std::vector<uint16_t> pixels;
    VistrelSurface surface;
};

// Gives each test a directory and a marked target of its own. The library keeps its state between
// calls, so TearDown releases whatever a test left open.
class VistrelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sound goes to SDL's silent device; the tests run in a directory of their own,
        // where the logs are written.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test runs going on side by side apart, and the test's name keeps
        // the tests of one run apart.
        dir = fs::temp_directory_path() /
              ("zelk-" + std::to_string(::getpid()) + "-vistrel-" + info->name());
        // A directory left under the same name would bring old logs with it, and several tests
        // check that a log does not exist.
        fs::remove_all(dir);
        fs::create_directories(dir);
        previous = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        // Comes first, while the target and the directory for the logs still exist. Tests that
        // have already released the video reach this as a second release, which is allowed.
        UninitAVI7(&target.surface, 16);
        // Leaves the directory before it is deleted, so that the process does not stay in one that
        // is gone.
        fs::current_path(previous);
        fs::remove_all(dir);
    }
    // Writes one frame for each colour, so the default film has ten frames and lasts 0.4 seconds.
    // A failed write is reported but does not stop the test; the path returned is the full one.
    std::string Film(const std::string& name, int w, int h,
                     const std::vector<Colour>& colours = test_films::kTenColours, int fps = 25) {
        std::string error;
        EXPECT_TRUE(test_films::WriteSolidFilm((dir / name).string(), w, h, colours, fps, error))
            << error;
        return (dir / name).string();
    }
    // Empty when there is no log. It looks in the test's directory, which is also the current one,
    // where the library writes unless SetLogDirectory says otherwise.
    std::string StepLog() { return ReadFile(dir / "DirectShow.err"); }

    fs::path dir, previous;
    Target target;
};

TEST_F(VistrelTest, EachCallLeavesTheNextFrameCentredAndTheLastStaysAfterTheEnd) {
    std::string film = Film("colours.avi", 320, 240);
    EXPECT_EQ(InitAVI7(film.c_str(), &kDisplayHandle, &target.surface, 16), 0);
    int32_t w = -1, h = -1;
    EXPECT_EQ(GetVideoSize(&w, &h), 0);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    StartVideo();
    for (const Colour& c : test_films::kTenColours) {
        ASSERT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_TRUE);
        // The frame's corner is at (800 - 320) / 2 = 240 and (600 - 240) / 2 = 180, so its last
        // pixel is (559, 419). The three markers checked after these lie just left of, right of
        // and below it.
        EXPECT_TRUE(Near(target.At(240, 180), c)) << std::hex << target.At(240, 180);
        EXPECT_TRUE(Near(target.At(559, 419), c));
        EXPECT_EQ(target.At(239, 180), kMarker);
        EXPECT_EQ(target.At(560, 419), kMarker);
        EXPECT_EQ(target.At(240, 420), kMarker);
    }
    // The eleventh call finds no frame and leaves the target as it was, with the tenth colour
    // still in it.
    EXPECT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_FALSE);
    EXPECT_TRUE(Near(target.At(400, 300), test_films::kTenColours.back()));
    EXPECT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_FALSE);
    StopVideo();
    EXPECT_EQ(UninitAVI7(&target.surface, 16), VISTREL_TRUE);
    EXPECT_FALSE(fs::exists(dir / "DirectShow.err"));
}

TEST_F(VistrelTest, FramesAreCentredInTheGivenAreaWithHalvesRoundedDown) {
    // x and y are the expected corner. In the third case (801 - 322) / 2 = 239.5 gives 239 and
    // (601 - 242) / 2 = 179.5 gives 179. The last case fills its area, which is still smaller than
    // the target.
    struct Case {
        int w, h, areaW, areaH, x, y;
    } cases[] = {{640, 480, 800, 600, 80, 60},
                 {320, 240, 800, 600, 240, 180},
                 {322, 242, 801, 601, 239, 179},
                 {320, 240, 320, 240, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " in " +
                     std::to_string(c.areaW) + "x" + std::to_string(c.areaH));
        // A new target each time, since the first film is the largest and its pixels would
        // otherwise lie where later cases look for the marker.
        Target t;
        std::string film = Film("size.avi", c.w, c.h, {{230, 30, 30}});
        InitAVI7(film.c_str(), &kDisplayHandle, &t.surface, 16);
        StartVideo();
        ASSERT_EQ(DrawVideoFrame7(&t.surface, c.areaW, c.areaH), VISTREL_TRUE);
        EXPECT_TRUE(Near(t.At(c.x, c.y), {230, 30, 30}));
        EXPECT_TRUE(Near(t.At(c.x + c.w - 1, c.y + c.h - 1), {230, 30, 30}))
            << std::hex << t.At(c.x + c.w - 1, c.y + c.h - 1);
        EXPECT_EQ(t.At(c.x + c.w, c.y), kMarker);
        // At (0, 0) there is no pixel to the left or above, and the index would fall outside the
        // vector.
        if (c.x > 0) {
            EXPECT_EQ(t.At(c.x - 1, c.y), kMarker);
        }
        if (c.y > 0) {
            EXPECT_EQ(t.At(c.x, c.y - 1), kMarker);
        }
        StopVideo();
        // Released inside the loop because the library was given the surface of t, which ends with
        // this pass.
        UninitAVI7(&t.surface, 16);
    }
}

TEST_F(VistrelTest, AFrameThatDoesNotFitTheTargetIsNotCopiedButStillCounts) {
    Target small(300, 200);
    std::string film = Film("big.avi", 320, 240, {{230, 30, 30}, {30, 200, 40}});
    InitAVI7(film.c_str(), &kDisplayHandle, &small.surface, 16);
    StartVideo();
    // Centred in 800 x 600 it would run past the 300 x 200 target; in 300 x 200 it starts left
    // of and above it.
    EXPECT_EQ(DrawVideoFrame7(&small.surface, 800, 600), VISTREL_TRUE);
    // Here the corner would be (300 - 320) / 2 = -10 and (200 - 240) / 2 = -20. The call still
    // returns true and uses up the second frame.
    EXPECT_EQ(DrawVideoFrame7(&small.surface, 300, 200), VISTREL_TRUE);
    // Goes through the spare columns of each row as well, so a partial copy or a write beyond the
    // width would show.
    for (uint16_t p : small.pixels)
        ASSERT_EQ(p, kMarker);
    EXPECT_EQ(DrawVideoFrame7(&small.surface, 300, 200), VISTREL_FALSE);
}

TEST_F(VistrelTest, AMissingFileLogsCall24AndThenNothingIsDrawn) {
    std::string missing = (dir / "nothing here.avi").string();
    // The result is 0 even though nothing opened; the failure shows only in the log and in the
    // calls that follow.
    EXPECT_EQ(InitAVI7(missing.c_str(), &kDisplayHandle, &target.surface, 16), 0);
    EXPECT_EQ(StepLog(), "Error in libvistrel.so at function call 24 \nNo DirectDraw Error!");
    // Removed so that the last check can tell that no later call wrote it again.
    fs::remove(dir / "DirectShow.err");
    StartVideo();
    EXPECT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_FALSE);
    for (uint16_t p : target.pixels)
        ASSERT_EQ(p, kMarker);
    // Starting from -1 shows that the failing call itself sets both sizes to 0.
    int32_t w = -1, h = -1;
    EXPECT_NE(GetVideoSize(&w, &h), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    StopVideo();
    EXPECT_EQ(UninitAVI7(&target.surface, 16), VISTREL_TRUE);
    EXPECT_FALSE(fs::exists(dir / "DirectShow.err"));
}

TEST_F(VistrelTest, TheLogsGoWhereTheCallerSaysUnderTheirNamesAndWithTheirText) {
    fs::create_directories(dir / "player data");
    SetLogDirectory((dir / "player data").c_str());
    std::string missing = (dir / "nothing here.avi").string();
    EXPECT_EQ(InitAVI7(missing.c_str(), &kDisplayHandle, &target.surface, 16), 0);
    EXPECT_EQ(ReadFile(dir / "player data" / "DirectShow.err"),
              "Error in libvistrel.so at function call 24 \nNo DirectDraw Error!");
    // Without a display the failure goes to a second file, which has to follow the same directory
    // setting.
    EXPECT_EQ(InitAVI7(missing.c_str(), nullptr, &target.surface, 16), 0);
    EXPECT_TRUE(fs::exists(dir / "player data" / "DLLShow.err"));
    EXPECT_FALSE(fs::exists(dir / "DirectShow.err")); // not in the current directory
    EXPECT_FALSE(fs::exists(dir / "DLLShow.err"));
    // Null: the current directory again.
    SetLogDirectory(nullptr);
    EXPECT_EQ(InitAVI7(missing.c_str(), &kDisplayHandle, &target.surface, 16), 0);
    EXPECT_EQ(StepLog(), "Error in libvistrel.so at function call 24 \nNo DirectDraw Error!");
}

TEST_F(VistrelTest, ANamedPipeInTheFilmsPlaceIsRefusedAtOnce) {
    const fs::path pipe = dir / "pipe.avi";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Without a writer an open that blocks would never return.
    EXPECT_EQ(InitAVI7(pipe.c_str(), &kDisplayHandle, &target.surface, 16), 0);
    // Reported under the same call number as a missing file.
    EXPECT_NE(StepLog().find("at function call 24"), std::string::npos) << StepLog();
    EXPECT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_FALSE);
}

TEST_F(VistrelTest, TwoFailuresLeaveOnlyTheSecondInTheLog) {
    std::string film = Film("colours.avi", 64, 48);
    InitAVI7("missing.avi", &kDisplayHandle, &target.surface, 16);
    ASSERT_NE(StepLog().find("call 24 "), std::string::npos);
    // A display of 8 bits needs a palette, which a 5-6-5 target cannot take: call 5.
    InitAVI7(film.c_str(), &kDisplayHandle, &target.surface, 8);
    // The whole text is compared, so the first failure's lines must have been replaced and not
    // added to.
    EXPECT_EQ(StepLog(),
              "Error in libvistrel.so at function call 5 \nThe operation is not supported. ");
    // The palette cannot be removed either: call 7, and the state stays.
    EXPECT_EQ(UninitAVI7(&target.surface, 8), VISTREL_FALSE);
    EXPECT_EQ(StepLog(),
              "Error in libvistrel.so at function call 7 \nThe operation is not supported. ");
    // The film opened in spite of call 5 and outlived the refused release, so its first frame can
    // still be drawn. TearDown then releases it at 16 bits.
    EXPECT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_TRUE);
}

TEST_F(VistrelTest, AnUnusableTargetOrDisplayIsLoggedInItsOwnFile) {
    std::string film = Film("colours.avi", 64, 48);
    // Gives the bad surfaces a pointer that is not null, so that only their pitch or width is
    // wrong. At two bytes a pixel, 800 columns need 1600 bytes, and the short pitch has 800.
    uint16_t one = 0;
    VistrelSurface noPixels{800, 600, 1600, nullptr};
    VistrelSurface shortPitch{800, 600, 800, &one};
    VistrelSurface empty{0, 600, 1600, &one};
    for (const VistrelSurface* bad : {static_cast<const VistrelSurface*>(nullptr),
                                      static_cast<const VistrelSurface*>(&noPixels),
                                      static_cast<const VistrelSurface*>(&shortPitch),
                                      static_cast<const VistrelSurface*>(&empty)}) {
        // Each pass has to write the log itself; one left from the pass before would hide a
        // surface that was accepted.
        fs::remove(dir / "DirectShowEx7.err");
        InitAVI7(film.c_str(), &kDisplayHandle, bad, 16);
        EXPECT_EQ(ReadFile(dir / "DirectShowEx7.err"),
                  "QueryInterface has failed!\nvalue: -2147467262");
        // A good target does not help afterwards, as the refused call left no film to draw from.
        EXPECT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_FALSE);
        EXPECT_EQ(DrawVideoFrame7(bad, 800, 600), VISTREL_FALSE);
    }
    InitAVI7(film.c_str(), nullptr, &target.surface, 16);
    EXPECT_EQ(ReadFile(dir / "DLLShow.err"), "QueryInterface of DirectDraw7 failed!value: 0");
    EXPECT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_FALSE);
    EXPECT_FALSE(fs::exists(dir / "DirectShow.err"));
}

TEST_F(VistrelTest, LogsDoNotFollowSymbolicLinks) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the library runs.
    std::ofstream(dir / "victim.txt") << "keep me";
    fs::create_symlink(dir / "victim.txt", dir / "DirectShow.err");
    InitAVI7("missing.avi", &kDisplayHandle, &target.surface, 16);
    // Writing through the link would have replaced this text with the error for the missing film.
    EXPECT_EQ(ReadFile(dir / "victim.txt"), "keep me");
}

TEST_F(VistrelTest, ReleasingTwiceAndOpeningOverAnOpenVideoAreSafe) {
    // The first film has a frame left when the second opens. The second has only one, so the false
    // result after it shows that nothing of the first is still waiting.
    std::string first = Film("first.avi", 64, 48, {{230, 30, 30}, {230, 30, 30}});
    std::string second = Film("second.avi", 96, 64, {{30, 200, 40}});
    InitAVI7(first.c_str(), &kDisplayHandle, &target.surface, 16);
    StartVideo();
    ASSERT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_TRUE);
    // A second open without a release plays the second film from its start.
    InitAVI7(second.c_str(), &kDisplayHandle, &target.surface, 16);
    int32_t w = 0, h = 0;
    GetVideoSize(&w, &h);
    EXPECT_EQ(w, 96);
    StartVideo();
    ASSERT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_TRUE);
    // The centre of the area lies inside the 96 x 64 frame, which covers columns 352 to 447 and
    // rows 268 to 331.
    EXPECT_TRUE(Near(target.At(400, 300), {30, 200, 40}));
    EXPECT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_FALSE);
    StopVideo();
    EXPECT_EQ(UninitAVI7(&target.surface, 16), VISTREL_TRUE);
    EXPECT_EQ(UninitAVI7(&target.surface, 16), VISTREL_TRUE);
    // Stopping and drawing after the release must also do nothing, without a film to work on.
    StopVideo();
    EXPECT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_FALSE);
}

TEST_F(VistrelTest, NamesAreLocalFilesOnlyAndNeverCutShort) {
    Film("film.avi", 64, 48);
    // "file:" is no protocol here: only a file of that very name opens.
    InitAVI7("file:film.avi", &kDisplayHandle, &target.surface, 16);
    EXPECT_NE(StepLog().find("call 24 "), std::string::npos);
    EXPECT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_FALSE);
    fs::copy_file(dir / "film.avi", dir / "file:film.avi");
    InitAVI7("file:film.avi", &kDisplayHandle, &target.surface, 16);
    EXPECT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_TRUE);

    // Eight names of 40 letters, each with its separator, add 328 characters to the path, while
    // each single name stays within the usual limit of 255.
    fs::path deep = dir;
    for (int i = 0; i < 8; ++i)
        deep /= std::string(40, static_cast<char>('a' + i));
    fs::create_directories(deep);
    fs::copy_file(dir / "film.avi", deep / "film.avi");
    ASSERT_GT((deep / "film.avi").string().size(), 300u);
    // The refused name above left this log, and its absence below is the sign that the long path
    // opened.
    fs::remove(dir / "DirectShow.err");
    InitAVI7((deep / "film.avi").c_str(), &kDisplayHandle, &target.surface, 16);
    EXPECT_FALSE(fs::exists(dir / "DirectShow.err"));
    EXPECT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_TRUE);
}

TEST_F(VistrelTest, ADamagedFileEndsTheStreamWithoutHarm) {
    std::string film = Film("whole.avi", 160, 120);
    std::string whole = ReadFile(film);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut in the middle", whole.substr(0, whole.size() / 2)},
        {"garbage after the header", whole.substr(0, 4096) + std::string(whole.size(), '\x5A')},
        {"no film at all", std::string(20000, '\x01')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream empties the file on opening and closes at the end of the statement, so each
        // case is complete on disk with nothing left of the one before.
        std::ofstream(dir / "damaged.avi", std::ios::binary) << c.bytes;
        InitAVI7((dir / "damaged.avi").c_str(), &kDisplayHandle, &target.surface, 16);
        StartVideo();
        int frames = 0;
        // The limit of 20 ends the loop even if the library kept returning frames; the undamaged
        // film has ten.
        while (frames < 20 && DrawVideoFrame7(&target.surface, 800, 600) == VISTREL_TRUE)
            ++frames;
        // No frame at all is accepted, but the damage must cost at least one of the ten.
        EXPECT_LT(frames, 10);
        EXPECT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_FALSE);
        StopVideo();
        UninitAVI7(&target.surface, 16);
    }
}

TEST_F(VistrelTest, AFrameTooLargeToBeTrueIsRefusedAsCall3) {
    std::string film = Film("wide.avi", 4100, 16, {{230, 30, 30}});
    InitAVI7(film.c_str(), &kDisplayHandle, &target.surface, 16);
    EXPECT_EQ(StepLog(),
              "Error in libvistrel.so at function call 3 \nThe size requested is too large. ");
    // The film is refused as a whole, so the size reads 0 and not the 4100 in the file.
    int32_t w = -1, h = -1;
    EXPECT_NE(GetVideoSize(&w, &h), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(DrawVideoFrame7(&target.surface, 800, 600), VISTREL_FALSE);
}

TEST_F(VistrelTest, AFrameDueFarInTheFutureHoldsTheCallerForTwoFramePeriodsAtMost) {
    // Frames 0 and 1, then one claiming frame 200: 19 seconds later at 10 frames a second.
    forge::FilmFormat format;
    format.width = 64;
    format.height = 48;
    format.framesPerSecond = 10;
    // No sound track, so the pictures alone set the timing.
    format.channels = 0;
    forge::FilmWriter writer;
    std::string error;
    std::vector<uint8_t> rgb(64 * 48 * 3, 200);
    ASSERT_TRUE(writer.Open((dir / "gap.avi").string(), format, {}, error)) << error;
    ASSERT_TRUE(writer.AddFrame(rgb.data(), error));
    ASSERT_TRUE(writer.AddFrame(rgb.data(), error));
    ASSERT_TRUE(writer.AddFrame(rgb.data(), error, 200));
    ASSERT_TRUE(writer.Finish(error)) << error;
    InitAVI7((dir / "gap.avi").c_str(), &kDisplayHandle, &target.surface, 16);
    StartVideo();
    // Started just after the library's own clock, so the time measured can be a little short; the
    // lower limit of 0.28 for an expected 0.3 seconds allows for that.
    auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (DrawVideoFrame7(&target.surface, 800, 600) == VISTREL_TRUE)
        ++frames;
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The late frame is shown early, not dropped, and so it counts.
    EXPECT_EQ(frames, 3);
    // Frame 1 is due after 0.1 s; frame 200 may hold the caller 0.2 s more, not 19 s.
    EXPECT_GE(seconds, 0.28);
    EXPECT_LT(seconds, 3.0);
}

TEST_F(VistrelTest, FramesKeepTheirTimeFromStartVideoAndPlayWithoutAnAudioDevice) {
    std::string film = Film("paced.avi", 64, 48, test_films::kTenColours, 20);
    // No audio device at all: the picture plays silently.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    InitAVI7(film.c_str(), &kDisplayHandle, &target.surface, 16);
    StartVideo();
    auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (DrawVideoFrame7(&target.surface, 800, 600) == VISTREL_TRUE)
        ++frames;
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(frames, 10);
    // The tenth frame is due 9 periods of 50 ms after the start.
    EXPECT_GE(seconds, 0.44);
}

} // namespace

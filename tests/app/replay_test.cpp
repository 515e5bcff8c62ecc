// Replays through the real program: the kept replays of real games still verify, a recorded
// run verifies and its statistics print, and a replay that differs, or is damaged, is told
// apart from a good one with the file, the frame or the line.
#include "run_game.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace zelk::test_support;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps each byte as the game wrote it, so the offsets and line counts the tests work
// out on the text hold for the file as well. A file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The kept replays: bot games of each arc, a game saved with F6 and loaded with F7.
std::vector<fs::path> KeptReplays() {
    // A replay dropped into tests/replays becomes a test of its own with no change here. Files
    // with another extension are passed over.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(ZELK_SOURCE_DIR) / "tests/replays"))
        if (entry.path().extension() == ".replay") files.push_back(entry.path());
    // A directory is listed in no set order; sorting keeps the order of the tests the same from
    // run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Needs no scratch directory, unlike the fixture below, because it only reads the kept files.
class KeptReplay : public ::testing::TestWithParam<fs::path> {};

TEST_P(KeptReplay, VerifiesFrameForFrame) {
    RunResult r = RunGame("--replay '" + GetParam().string() + "' --headless --verify");
    EXPECT_EQ(r.status, 0) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Games, KeptReplay, ::testing::ValuesIn(KeptReplays()),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, so a stem such as "arc1-save" becomes "arc1_save". Names must
                             // also be unique: two stems that differ only in punctuation would
                             // clash.
                             std::string name = info.param.stem().string();
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Each test records its own battle, since the scratch directory goes away when the test ends.
class Replays : public GameRunTest {
  protected:
    // A short battle with clicks, a summoning and typed keys, recorded.
    std::string Record() {
        // The tests below search the recording for some of these lines word for word (frames 20,
        // 90 and 120), so a change here must be made there too.
        std::string script = Write("play.txt", "5 mouse 100 500\n"
                                               "8 button left down\n"
                                               "9 button left up\n"
                                               "20 mouse 400 300\n"
                                               "30 key M down\n"
                                               "31 key M up\n"
                                               "40 button left down\n"
                                               "41 button left up\n"
                                               "60 button right down\n"
                                               "61 button right up\n"
                                               "90 code 32\n"
                                               "120 key Escape down\n"
                                               "121 key Escape up\n"
                                               "150 key Escape down\n"
                                               "151 key Escape up\n");
        std::string replay = Path("battle.replay");
        RunResult r = RunGame("--battle 1:1 --seed 11 --headless --virtual-clock --frames 450 "
                              "--input '" +
                              script + "' --record '" + replay + "'");
        // EXPECT, since ASSERT cannot be used in a function that returns a value; the path is
        // returned even after a failed run.
        EXPECT_EQ(r.status, 0) << r.output;
        return replay;
    }
};

TEST_F(Replays, ARecordedRunVerifiesAndPrintsItsStatistics) {
    std::string replay = Record();
    std::string text = ReadText(replay);
    EXPECT_EQ(text.rfind("zelk replay 1\n", 0), 0u);
    // The leading newline ties the match to the start of a line, so "1400 digest" would not pass
    // for frame 400.
    EXPECT_NE(text.find("\n400 digest "), std::string::npos);
    EXPECT_NE(text.find("\n450 end "), std::string::npos);
    EXPECT_NE(text.find("\n120 key Escape down\n"), std::string::npos);
    EXPECT_NE(text.find("\n90 code 32\n"), std::string::npos);

    RunResult verify = RunGame("--replay '" + replay + "' --headless --verify");
    EXPECT_EQ(verify.status, 0) << verify.output;

    RunResult stats = RunGame("--replay '" + replay + "' --stats");
    EXPECT_EQ(stats.status, 0) << stats.output;
    EXPECT_NE(stats.output.find("Arc 1, level 1: unfinished after 0:26"), std::string::npos)
        << stats.output;
}

TEST_F(Replays, AChangedOutcomeNamesTheFrameAndWhatDiffers) {
    const std::string text = ReadText(Record());
    // The checksum of frame 300 as another game would have it.
    size_t at = text.find("\n300 digest ") + 12;
    std::string changed = text;
    // The 12 above is the length of "\n300 digest ", so this is the first character of the
    // checksum. A '0' becomes '1' and anything else '0', so it differs whatever was recorded.
    changed[at] = changed[at] == '0' ? '1' : '0';
    RunResult r =
        RunGame("--replay '" + Write("changed.replay", changed) + "' --headless --verify");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("changed.replay: at frame 300 the replayed state differs"),
              std::string::npos)
        << r.output;

    // Another input: the state itself differs, and the groups are named.
    std::string moved = text;
    size_t mouse = moved.find("\n20 mouse 400 300\n");
    ASSERT_NE(mouse, std::string::npos);
    // 18 is the length of the whole searched text, both newlines included. The script moves the
    // mouse no more after frame 20, so x is still 401 instead of 400 at the checkpoint of frame
    // 100.
    moved.replace(mouse, 18, "\n20 mouse 401 300\n");
    // Recorded by another version: told so, not as a crash.
    moved.replace(moved.find("\ngame "), 6, "\ngame 0.0.1-older\n# ");
    // The replacement pushed the real version onto a line of its own, "# " and the version; this
    // cuts that line out, from its leading newline up to the next one.
    moved.erase(moved.find("\n# "), moved.find('\n', moved.find("\n# ") + 1) - moved.find("\n# "));
    r = RunGame("--replay '" + Write("moved.replay", moved) + "' --headless --verify");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("at frame 100 the replayed state differs from the recorded one in "),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("MouseX"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("recorded by zelk 0.0.1-older; this is zelk " ZELK_VERSION),
              std::string::npos)
        << r.output;
}

TEST_F(Replays, DamagedFilesAreRefusedWithTheirLine) {
    const std::string text = ReadText(Record());
    // Offset just past the "frames" line, whose text with both newlines is 8 long. Hence frames -
    // 7 is where that line starts, and frames - 8 the newline that ends the header.
    const size_t frames = text.find("\nframes\n") + 8;
    const auto headerLines = std::count(text.begin(), text.begin() + frames - 7, '\n');
    struct Case {
        std::string name, content, message;
    };
    // Cases about the header end or add to it before "frames"; those about input keep the good
    // header and add bad lines after it. "cut" drops everything from the checkpoint of frame 200
    // on and then goes on at frame 350.
    const Case cases[] = {
        {"empty", "", "damaged.replay: the file is empty"},
        {"picture", "\x89PNG\r\n\x1a\n", "line 1: this is not a zelk replay"},
        {"future", "zelk replay 9\n", "line 1: the replay format '9' is not one"},
        {"header", text.substr(0, frames - 8), "ends inside its header"},
        {"cut", text.substr(0, text.find("\n200 digest")) + "\n350 mouse 1 1\n",
         "the checkpoint of frame 200 is missing"},
        {"order", text.substr(0, frames) + "9 mouse 1 1\n3 mouse 1 1\n",
         "frame 3 comes after frame 9"},
        {"off screen", text.substr(0, frames) + "9 mouse 900 1\n", "lies off the 800 x 600"},
        {"setting", text.substr(0, frames - 7) + "file ../../evil x\nframes\n1 mouse 1 1\n",
         "names the file '../../evil'"},
        {"blank", text.substr(0, frames - 7) + "file /cinematics.ini a b\nframes\n",
         "line " + std::to_string(headerLines + 1) + ": expected 'file NAME TEXT'"},
        {"escape", text.substr(0, frames) + "1 save ab\\x4\n", "damaged escape"},
        {"huge frame", text.substr(0, frames) + "99999999999 mouse 1 1\n",
         "'99999999999' is not a frame number"},
    };
    for (const Case& c : cases) {
        std::string file = Write("damaged.replay", c.content);
        RunResult r = RunGame("--replay '" + file + "' --headless --verify");
        EXPECT_EQ(r.status, 1) << c.name << ": " << r.output;
        // The file must be named in every case, also where the expected message leaves it out.
        EXPECT_NE(r.output.find("damaged.replay"), std::string::npos) << c.name << ": " << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.name << ": " << r.output;
    }
    // Path only builds the name; nothing writes this file, so the game meets a replay that does
    // not exist.
    RunResult missing = RunGame("--replay '" + Path("none.replay") + "' --headless --verify");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("none.replay cannot be read"), std::string::npos)
        << missing.output;
}

} // namespace

// Reading a whole file that comes from outside: a named pipe, a device or a directory in its
// place is refused at once (never waited on), and a file above its kind's limit is refused
// before it is read.
#include "../shell/temp_dir.h"
#include "platform/audio_output.h"
#include "platform/whole_file.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zelk;
namespace fs = std::filesystem;

namespace {

class WholeFileTest : public TempDirTest {};

TEST_F(WholeFileTest, RefusesWhatIsNoRegularFileOrIsTooLarge) {
    struct {
        const char* name;
        // A function, so that each entry is created when its turn comes and not while the table is
        // being built.
        std::function<fs::path()> make;
        // The limit is inclusive: with 8, a file of 8 bytes is read and one of 9 is refused.
        size_t limit;
        const char* says; // nullptr: read
        std::string text; // what is read
    } cases[] = {
        {"a file", [this] { return Write("a.txt", "one\r\ntwo\r\n"); }, 64, nullptr,
         "one\r\ntwo\r\n"},
        {"an empty file", [this] { return Write("e.txt", ""); }, 64, nullptr, ""},
        {"exactly the limit", [this] { return Write("l.txt", "12345678"); }, 8, nullptr,
         "12345678"},
        {"one byte above the limit", [this] { return Write("b.txt", "123456789"); }, 8,
         "larger than any file of its kind (at most 8 bytes)", ""},
        {"a large file", [this] { return Write("m.txt", std::string(3 << 20, 'x')); },
         kSaveFileLimit, "at most 1 MB", ""},
        {"missing", [this] { return dir_ / "missing.txt"; }, 64, "No such file or directory", ""},
        {"a directory",
         [this] {
             fs::create_directory(dir_ / "d");
             return dir_ / "d";
         },
         64, "it is a directory", ""},
        {"a named pipe without a writer",
         [this] {
             // Opening a pipe for reading normally waits until someone opens it for writing.
             // Nobody does here, so a reader that opened it in the plain way would hang the test.
             fs::path p = dir_ / "fifo";
             EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
             return p;
         },
         64, "it is a named pipe", ""},
        {"a link to an endless device",
         [this] {
             // The link is judged by what it leads to. /dev/zero has no end, so reading until the
             // end of the file would not finish.
             fs::create_symlink("/dev/zero", dir_ / "zero");
             return dir_ / "zero";
         },
         64, "it is a device", ""},
    };
    for (auto& c : cases) {
        fs::path path = c.make();
        std::string error;
        // Success and content are separate: an empty file gives a text that is present but empty,
        // while a refusal gives no text and fills in the error.
        auto text = ReadWholeFile(path, c.limit, error);
        if (!c.says) {
            ASSERT_TRUE(text) << c.name << ": " << error;
            EXPECT_EQ(*text, c.text) << c.name;
            EXPECT_TRUE(RegularFileReadable(path)) << c.name;
        } else {
            EXPECT_FALSE(text) << c.name;
            EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        }
    }
    // The pipe and the directory are still there from the cases above. The quick check must refuse
    // them too, and without waiting.
    EXPECT_FALSE(RegularFileReadable(dir_ / "fifo"));
    EXPECT_FALSE(RegularFileReadable(dir_ / "d"));
}

// A little RIFF file of the given form type, whose header counts `counted` bytes after it.
std::string Riff(const char* form, uint32_t counted, size_t actual) {
    // The count is written lowest byte first: 5000 is 0x1388 and becomes 88 13 00 00.
    std::string b = "RIFF";
    for (int i = 0; i < 4; ++i)
        b += static_cast<char>((counted >> (8 * i)) & 0xFF);
    b += form;
    // The count leaves out the 8 bytes of "RIFF" and the count itself but includes the form type.
    // With actual = 100 the file is 108 bytes long, and a count of 5000 promises 5008, the two
    // numbers expected in the "cut short" message.
    b.resize(8 + actual, '\0');
    return b;
}

TEST_F(WholeFileTest, ASoundFontThatIsMissingOrDamagedIsNamed) {
    struct {
        const char* name;
        std::string bytes; // empty: no file
        const char* says;  // nullptr: usable
    } cases[] = {
        {"whole", Riff("sfbk", 100, 100), nullptr},
        {"missing", "", "No such file"},
        {"no RIFF file", "not a sound font at all", "is damaged: it is no SoundFont 2 file"},
        {"another RIFF form", Riff("WAVE", 100, 100), "no SoundFont 2 file"},
        {"cut short", Riff("sfbk", 5000, 100), "holds 108 bytes, but its header counts 5008"},
        {"too short for a header", "RIFF", "no SoundFont 2 file"},
    };
    for (auto& c : cases) {
        fs::path file = dir_ / (std::string(c.name) + ".sf2");
        // Empty bytes mean that no file is written, which makes the "missing" case.
        if (!c.bytes.empty()) Write(file.filename().string(), c.bytes);
        auto problem = SoundFontProblem(file);
        if (!c.says) {
            EXPECT_EQ(problem, std::nullopt) << c.name;
            continue;
        }
        ASSERT_TRUE(problem) << c.name;
        // Each message has to hold three things: the full path of the file, what is wrong with it,
        // and the name timgm6mb-soundfont.
        EXPECT_NE(problem->find(file.string()), std::string::npos) << *problem;
        EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
        EXPECT_NE(problem->find("timgm6mb-soundfont"), std::string::npos) << *problem;
    }
}

} // namespace

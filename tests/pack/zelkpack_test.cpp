// The pack tool, run as a program.
#include "pack/pack_check.h"
#include "pack/power_packer.h"
#include "pack_test_util.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace zelk;
using namespace zelk::test;

namespace {

// The tool's exit code with everything it printed. status is -1 when the shell did not exit
// normally, so it can match neither 0 nor a failure code.
struct Result {
    int status;
    std::string out, err;
};

// Wraps one argument in single quotes, inside which the shell expands nothing. A quote in the text
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class Zelkpack : public PackTest {
  protected:
    // Runs the tool through the shell, sending its two streams to files that each run truncates,
    // so a Result describes that run alone. The arguments are quoted because some hold spaces, as
    // in EDGE OF THE STORM.txt.
    Result Run(const std::vector<std::string>& args) {
        std::string command = Quote(ZELK_TOOLS_DIR "/zelkpack");
        for (const std::string& a : args)
            command += " " + Quote(a);
        command += " >" + Quote(Path("stdout").string()) + " 2>" + Quote(Path("stderr").string());
        // system() gives a wait status, not an exit code, so it has to be unpacked with the wait
        // macros before it is compared.
        int raw = std::system(command.c_str());
        Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(Path("stdout")),
                 ReadFile(Path("stderr"))};
        return r;
    }
    std::string P(const std::string& name) const { return Path(name).string(); }
};

TEST_F(Zelkpack, CreateListExtractCheck) {
    Write("in/storm.txt", "Edge of the storm\r\n");
    Write("in/minimap1.bmp", Noise(3000, 4));
    // --as names the file that follows it; minimap1.bmp comes before it and keeps its own file
    // name.
    Result r = Run({"create", P("game.pck"), P("in/minimap1.bmp"), "--as", "EDGE OF THE STORM.txt",
                    P("in/storm.txt")});
    ASSERT_EQ(r.status, 0) << r.err;

    r = Run({"list", P("game.pck")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("minimap1.bmp"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("EDGE OF THE STORM.txt"), std::string::npos) << r.out;
    // 17 characters plus \r\n make 19 bytes: the column beside the name is the uncompressed size.
    EXPECT_NE(r.out.find(" 19  EDGE OF THE STORM.txt"), std::string::npos) << r.out;
    // The stored size stands before the uncompressed 3000. It is worked out with Zlib() from the
    // same Noise arguments rather than written as a number.
    EXPECT_NE(r.out.find(std::to_string(Zlib(Noise(3000, 4)).size()) + "       3000  minimap1.bmp"),
              std::string::npos)
        << r.out;

    fs::create_directories(Path("out"));
    // The entry is asked for in lower case, and the extracted file takes the spelling held in the
    // pack.
    r = Run({"extract", P("game.pck"), "edge of the storm.txt", "-C", P("out")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(Path("out/EDGE OF THE STORM.txt")), "Edge of the storm\r\n");

    r = Run({"extract-all", P("game.pck"), P("all")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(Path("all/minimap1.bmp")), Noise(3000, 4));

    r = Run({"check", P("game.pck")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("good, 2 entries"), std::string::npos) << r.out;
}

// Each command works on the pack the one before it left, so the steps cannot be reordered. The
// refused commands must leave it untouched, which the single entry read at the end confirms.
TEST_F(Zelkpack, AddDeleteRename) {
    Write("a.txt", "a");
    Write("b.txt", "b");
    ASSERT_EQ(Run({"add", P("p.pck"), P("a.txt")}).status, 0); // made when missing
    ASSERT_EQ(Run({"add", P("p.pck"), P("b.txt")}).status, 0);
    Result r = Run({"add", P("p.pck"), P("a.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("already holds an entry named \"a.txt\""), std::string::npos) << r.err;

    ASSERT_EQ(Run({"rename", P("p.pck"), "A.TXT", "Alpha.txt"}).status, 0);
    r = Run({"rename", P("p.pck"), "alpha.txt", "../up.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not a plain file name"), std::string::npos) << r.err;
    ASSERT_EQ(Run({"delete", P("p.pck"), "b.txt"}).status, 0);
    r = Run({"delete", P("p.pck"), "b.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no entry named \"b.txt\""), std::string::npos) << r.err;

    // Reads the result through PowerPacker rather than the tool. Entries count from 1, and the
    // lookup ignores case: alpha.txt finds Alpha.txt.
    PowerPacker reader;
    reader.GetPackFileList(Path("p.pck"));
    ASSERT_EQ(reader.NOFInPack(), 1);
    EXPECT_EQ(reader.PackageList(1).Filename, "Alpha.txt");
    EXPECT_EQ(ReadFile(reader.LoadFromPack(Path("p.pck"), "alpha.txt")), "a");
}

TEST_F(Zelkpack, FailuresGoToStderrAndWriteNothing) {
    Write("a.txt", "a");
    // One run of the tool; err has to appear somewhere in stderr. Status 1 is a command that
    // failed, 2 a command line that was not understood.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"create", P("p.pck"), P("a.txt"), P("missing.txt")},
         1,
         "missing.txt could not be found to import."},
        {{"create", P("p.pck"), "--as", "x/y.txt", P("a.txt")}, 1, "not a plain file name"},
        {{"create", P("p.pck"), "--as", std::string(65, 'n'), P("a.txt")},
         1,
         "longer than 64 characters"},
        {{"create", P("p.pck"), P("a.txt"), "--as", "A.TXT", P("a.txt")},
         1,
         "already holds an entry named \"A.TXT\""},
        {{"list", P("p.pck")}, 1, "p.pck"},
        {{"extract", P("p.pck"), "a.txt"}, 1, "the pack cannot be read"},
        {{"decompress", P("a.txt"), P("out.txt")}, 1, "Invalid compressed file."},
        {{"compress", P("missing.txt"), P("out.z")},
         1,
         "Input File for Compression Cannot Be Found."},
        {{"frobnicate"}, 2, "unknown command"},
        {{"rename", P("p.pck"), "a"}, 2, "Usage: zelkpack rename PACK OLD NEW"},
        {{}, 2, "Usage: zelkpack COMMAND"},
    };
    // The rows share one directory. The list and extract rows need p.pck to be absent, so they
    // depend on the failed creates before them leaving nothing behind.
    for (const Case& c : cases) {
        Result r = Run(c.args);
        std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(r.status, c.status) << what << ": " << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << what << ": " << r.err;
        // Checked after every row, so a partly written pack or output shows up at the row that
        // left it.
        EXPECT_FALSE(fs::exists(Path("p.pck"))) << what;
        EXPECT_FALSE(fs::exists(Path("out.txt")) || fs::exists(Path("out.z"))) << what;
    }
}

TEST_F(Zelkpack, ExtractOfAMissingEntryFails) {
    Write("a.txt", "a");
    ASSERT_EQ(Run({"create", P("p.pck"), P("a.txt")}).status, 0);
    // One absent name is enough for status 1, although a.txt is in the pack.
    Result r = Run({"extract", P("p.pck"), "a.txt", "nothing.txt", "-C", P("")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\"nothing.txt\" is not in the pack"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(Path("a.txt")), "a");
}

TEST_F(Zelkpack, CheckNamesTheDamagedEntryAndChangesRefuseDamagedPacks) {
    std::string pack = RawPack({{"a.txt", "alpha"}, {"b.txt", "bravo"}});
    // The length of the stored data is read from the pack, so the patch lands in place however
    // many bytes the two entries took. b.txt is entry 2, and its offset lies 2 * 76 = 152 bytes
    // past 24 + dataLength. Four bytes replace four, so nothing after them moves.
    int32_t dataLength = GetLE32(pack, 18);
    pack.replace(24 + dataLength + 2 * 76, 4, LE32(5000)); // b.txt's offset beyond the file
    Write("p.pck", pack);
    Result r = Run({"check", P("p.pck")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("entry 2 \"b.txt\": its stored bytes"), std::string::npos) << r.err;
    // The undamaged entry must not be mentioned.
    EXPECT_EQ(r.err.find("entry 1"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("1 problem, 0 warnings"), std::string::npos) << r.err;

    // list still shows the damaged entry, marked as such on stdout.
    r = Run({"list", P("p.pck")});
    EXPECT_NE(r.out.find("b.txt  (damaged:"), std::string::npos) << r.out;

    Write("c.txt", "c");
    // Adding is refused though c.txt itself is fine, and the pack must stay the same byte for
    // byte.
    r = Run({"add", P("p.pck"), P("c.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(Path("p.pck")), pack);

    // Extraction goes on past the damage: a.txt is written, b.txt is not, and the status is still
    // 1.
    r = Run({"extract-all", P("p.pck"), P("out")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\"b.txt\" is damaged"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(Path("out/a.txt")), "alpha");
    EXPECT_FALSE(fs::exists(Path("out/b.txt")));
}

TEST_F(Zelkpack, UnreachableEntriesAreWarnedOfAndCanBeMended) {
    // RawPack puts in names that the tool itself refuses: A.TXT repeats a.txt when case is
    // ignored, and ../b.txt has a directory part.
    Write("p.pck", RawPack({{"a.txt", "old"}, {"A.TXT", "new"}, {"../b.txt", "b"}}));
    Result r = Run({"check", P("p.pck")});
    // Warnings alone, with 0 problems, still give status 1.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("entry 2 \"A.TXT\": entry 1 has the same name"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("entry 3 \"../b.txt\": the name is not a plain file name"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("0 problems, 2 warnings"), std::string::npos) << r.err;

    // Deleting a.txt takes the first match, the one holding "old", and so makes "new" reachable.
    // rename accepts ../b.txt as the old name, though it would refuse it as the new one.
    ASSERT_EQ(Run({"delete", P("p.pck"), "a.txt"}).status, 0);
    ASSERT_EQ(Run({"rename", P("p.pck"), "../b.txt", "b.txt"}).status, 0);
    r = Run({"check", P("p.pck")});
    EXPECT_EQ(r.status, 0) << r.err;
    PowerPacker reader;
    EXPECT_EQ(ReadFile(reader.LoadFromPack(Path("p.pck"), "a.txt")), "new");
    EXPECT_EQ(ReadFile(reader.LoadFromPack(Path("p.pck"), "b.txt")), "b");
}

TEST_F(Zelkpack, CompressAndDecompress) {
    Write("level.txt", "level one\r\n" + Noise(500, 3));
    ASSERT_EQ(Run({"compress", P("level.txt"), P("level.z")}).status, 0);
    // The cast matters where char is signed: byte 167 would otherwise compare as -89.
    EXPECT_EQ(static_cast<unsigned char>(ReadFile(Path("level.z"))[0]), 167);
    ASSERT_EQ(Run({"decompress", P("level.z"), P("back.txt")}).status, 0);
    EXPECT_EQ(ReadFile(Path("back.txt")), ReadFile(Path("level.txt")));
}

TEST_F(Zelkpack, HelpForEveryCommand) {
    for (std::string command : {"list", "create", "add", "delete", "rename", "extract",
                                "extract-all", "check", "compress", "decompress"}) {
        Result r = Run({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        // rfind with position 0 tests for a prefix. The space after the command keeps the text for
        // extract-all from passing as that of extract.
        EXPECT_EQ(r.out.rfind("Usage: zelkpack " + command + " ", 0), 0u) << r.out;
    }
    Result r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("zelkpack extract-all PACK DIR"), std::string::npos) << r.out;
}

// Checks the pack at ZELK_BUILT_PACK against a fixed list, so a change to the files packed or to
// their order has to be made here too.
TEST(BuiltPack, TheBuildPacksFilesUnderTheirGivenNames) {
    PackCheck check = CheckPack(ZELK_BUILT_PACK);
    EXPECT_TRUE(check.Good()) << ::testing::PrintToString(check.Problems);
    PowerPacker reader;
    reader.GetPackFileList(ZELK_BUILT_PACK);
    ASSERT_EQ(reader.NOFInPack(), 3);
    EXPECT_EQ(reader.PackageList(1).Filename, "EDGE OF THE STORM.txt");
    EXPECT_EQ(reader.PackageList(2).Filename, "empty.txt");
    EXPECT_EQ(reader.PackageList(3).Filename, "MiniMap1.bmp");
    EXPECT_EQ(ReadFile(reader.LoadFromPack(ZELK_BUILT_PACK, "edge of the storm.txt")),
              ReadFile(ZELK_SOURCE_DIR "/tests/pack/data/storm.txt"));
}

} // namespace

/*
 * Checks how PowerPacker reads packs that the tests assemble from raw bytes, so that a mistake
 * shared by a writer and a reader cannot hide. The fixture puts one small pack into an application
 * directory, and the tests load entries from it into the packer's temporary directory, export
 * them, list them or hand over odd and damaged input. A load has two traces that are checked
 * together: the extracted copy and a line in the list file, which packers of one application
 * directory share. ProcStatus, Errors and CurrentText carry the outcome of a call. The path
 * helpers at the end need no pack.
 */
#include "pack/power_packer.h"
#include "pack_test_util.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sys/stat.h>

using namespace zelk;
using namespace zelk::test;

namespace {

// The fixed seed gives the same bytes in each run. zlib cannot shrink the noise, so the stored
// stream stays several hundred bytes long.
const std::string kMinimap = "BM minimap picture " + Noise(700, 11);

// A pack built byte by byte, not by the writer under test.
class PackReader : public PackTest {
  protected:
    void SetUp() override {
        PackTest::SetUp();
        app_ = Path("app");
        fs::create_directories(app_);
        // Two names differ only in case, which lets a test see which of them a lookup picks.
        // Offsets follow this order, because RawPack lays the streams back to back.
        pack_ = Write("app/interface.pck", RawPack({{"minimap1.bmp", kMinimap},
                                                    {"Dup.txt", "first of two"},
                                                    {"dup.txt", "second of two"},
                                                    {"level1.txt", "1\r\n2\r\n"}}));
    }
    // Splits the shared list file into its lines. A list that does not exist reads as empty text
    // and gives no lines, so callers can compare the result directly.
    std::vector<std::string> ListLines() const {
        std::vector<std::string> lines;
        std::string text = ReadFile(packer_.TempListPath()), line;
        // The start value of at is never used, since the condition assigns it first. Erasing the
        // line with its two end bytes lets the next search begin at the front again: "a\r\nb\r\n"
        // gives "a", then "b", then stops on empty text.
        for (size_t at = 0; (at = text.find("\r\n")) != std::string::npos;) {
            lines.push_back(text.substr(0, at));
            text.erase(0, at + 2);
        }
        EXPECT_EQ(text, ""); // every line ends in CR LF
        return lines;
    }
    fs::path app_, pack_;
    // Built with the fixture, after the base class has made dir_ but before SetUp runs. It
    // therefore calls Path("app") itself, as app_ is still empty, and the directory it names does
    // not exist yet.
    PowerPacker packer_{Path("app")};
};

TEST_F(PackReader, NewInstanceHasNotFinished) {
    EXPECT_FALSE(PowerPacker().ProcStatus);
}

TEST_F(PackReader, LookupIgnoresCaseAndSpacesAndReturnsTheCallersSpelling) {
    for (std::string name : {"minimap1.bmp", "MINIMAP1.BMP", "  Minimap1.Bmp ", "minimap1.bmp  "}) {
        fs::path got = packer_.LoadFromPack(pack_, name);
        EXPECT_TRUE(packer_.ProcStatus);
        EXPECT_TRUE(packer_.Errors.empty()) << name;
        // The copy is named after the request, spaces and case included, and not after the stored
        // entry.
        EXPECT_EQ(got, packer_.TempDirectory() / name);
        EXPECT_EQ(got.filename().string(), name);
        // On this case-sensitive file system the returned path is the file that was written.
        EXPECT_EQ(ReadFile(got), kMinimap) << name;
    }
    // Comparing the whole directory also catches extra files, such as a second copy under the
    // stored or trimmed name.
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(packer_.TempDirectory()))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"minimap1.bmp", "MINIMAP1.BMP", "  Minimap1.Bmp ",
                                            "minimap1.bmp  "}));
}

TEST_F(PackReader, TheFirstOfTwoEntriesOfOneNameWins) {
    // The request matches neither stored spelling exactly, so only the order of the records can
    // decide.
    EXPECT_EQ(ReadFile(packer_.LoadFromPack(pack_, "DUP.TXT")), "first of two");
}

TEST_F(PackReader, TempDirectoryIsPrivateAndGoesWithThePacker) {
    fs::path temp;
    {
        // The inner scope destroys this packer before the last check, while temp keeps the path
        // for it.
        PowerPacker packer(app_);
        temp = packer.TempDirectory();
        ASSERT_FALSE(temp.empty());
        EXPECT_NE(temp, fs::temp_directory_path());
        // The mask drops the set-id and sticky bits, so that only the read, write and execute bits
        // are compared, here 0700.
        EXPECT_EQ(fs::status(temp).permissions() & fs::perms::all, fs::perms::owner_all);
        // Puts a file in the directory, so its removal has to cope with contents.
        packer.LoadFromPack(pack_, "level1.txt");
        EXPECT_TRUE(fs::exists(temp / "level1.txt"));
    }
    EXPECT_FALSE(fs::exists(temp));
}

TEST_F(PackReader, EveryLoadIsListedAndKillTempFilesDeletesThem) {
    fs::path a = packer_.LoadFromPack(pack_, "minimap1.bmp");
    fs::path b = packer_.LoadFromPack(pack_, "level1.txt");
    fs::path missing = packer_.LoadFromPack(pack_, "nothing.bmp");
    EXPECT_EQ(packer_.TempListPath(), app_ / "Dcp.ZPR");
    // The list keeps the order of the loads and names the missing entry's path too, although no
    // file was written there.
    EXPECT_EQ(ListLines(), (std::vector<std::string>{a.string(), b.string(), missing.string()}));
    packer_.KillTempFiles();
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    EXPECT_FALSE(fs::exists(app_ / "Dcp.ZPR"));
    EXPECT_TRUE(fs::exists(pack_));
}

TEST_F(PackReader, TwoGamesFromOneInstallationKeepEachOthersCopies) {
    // Both packers use the same application directory and so the same list file, but separate
    // temporary directories.
    PowerPacker other(app_);
    fs::path mine = packer_.LoadFromPack(pack_, "minimap1.bmp");
    fs::path theirs = other.LoadFromPack(pack_, "level1.txt");
    ASSERT_NE(mine.parent_path(), theirs.parent_path());
    packer_.KillTempFiles();
    EXPECT_FALSE(fs::exists(mine));
    EXPECT_TRUE(fs::exists(theirs)) << "the other game's copy is still in use";
    // The list held both paths. The first clean-up takes out only its own line, and the file
    // itself goes once the second packer has removed the last one.
    EXPECT_EQ(ListLines(), std::vector<std::string>{theirs.string()});
    other.KillTempFiles();
    EXPECT_FALSE(fs::exists(theirs));
    EXPECT_FALSE(fs::exists(app_ / "Dcp.ZPR"));
}

TEST_F(PackReader, ARelativeTmpdirStillGivesFullPathsThatKillTempFilesDeletes) {
    fs::create_directories(Path("work/tmp"));
    const fs::path cwd = fs::current_path();
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    std::optional<std::string> oldTmp;
    if (const char* old = std::getenv("TMPDIR")) oldTmp = old;
    fs::current_path(Path("work"));
    ::setenv("TMPDIR", "tmp", 1);
    fs::path got;
    {
        // A new packer is needed here: packer_ was built with the fixture, before TMPDIR and the
        // working directory changed.
        PowerPacker packer(app_);
        got = packer.LoadFromPack(pack_, "level1.txt");
        EXPECT_TRUE(got.is_absolute()) << got;
        EXPECT_EQ(ListLines(), std::vector<std::string>{got.string()});
        packer.KillTempFiles();
        // Joining an absolute path onto Path("work") gives that absolute path unchanged. A
        // relative one would be looked up under work, so a leftover copy is found in both cases.
        EXPECT_FALSE(fs::exists(Path("work") / got)) << "KillTempFiles left " << got;
    }
    // An unset variable is not the same as an empty one, so it is removed again instead of being
    // set to "".
    if (oldTmp) {
        ::setenv("TMPDIR", oldTmp->c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    // The working directory and TMPDIR belong to the whole process and would leak into later
    // tests. The checks above are EXPECT, not ASSERT, so a failed one still reaches this
    // restoration.
    fs::current_path(cwd);
}

TEST_F(PackReader, TheListIsFoundInAnotherSpelling) {
    // packer_ already exists at this point, so the spelling on disk has to be found after
    // construction.
    Write("app/DCP.zpr", "");
    fs::path a = packer_.LoadFromPack(pack_, "level1.txt");
    EXPECT_EQ(ReadFile(app_ / "DCP.zpr"), a.string() + "\r\n");
    EXPECT_FALSE(fs::exists(app_ / "Dcp.ZPR"));
}

TEST_F(PackReader, AMissingEntryExtractsNothingAndLeavesNoStaleCopy) {
    fs::path first = packer_.LoadFromPack(pack_, "level1.txt");
    ASSERT_TRUE(fs::exists(first));
    // Another pack without that entry: the copy from the first must not pass for it.
    fs::path other = Write("app/other.pck", RawPack({{"else.txt", "x"}}));
    fs::path again = packer_.LoadFromPack(other, "level1.txt");
    // The path depends on the requested name and not on the pack, which is why the older copy lies
    // exactly where the second result points.
    EXPECT_EQ(again, first);
    EXPECT_FALSE(fs::exists(again));
    ASSERT_EQ(packer_.Errors.size(), 1u);
    EXPECT_NE(packer_.Errors[0].find("\"level1.txt\" is not in the pack"), std::string::npos);
    EXPECT_EQ(packer_.CurrentText, "Pack Index Loaded.");
    EXPECT_TRUE(packer_.ProcStatus);
    // The same path is listed twice, once per load; repeated lines are not merged.
    EXPECT_EQ(ListLines().size(), 2u);
}

TEST_F(PackReader, ExtractingAgainLeavesAnOpenCopyAsItWas) {
    fs::path first = packer_.LoadFromPack(pack_, "level1.txt");
    // Nothing is read until after the second load. Overwriting the file in place would show the
    // new text through this stream, whereas a new file put under the same name leaves the open one
    // intact.
    std::ifstream open(first, std::ios::binary); // a loader still reading the first copy
    fs::path other = Write("app/other.pck", RawPack({{"LEVEL1.TXT", "another level"}}));
    EXPECT_EQ(packer_.LoadFromPack(other, "level1.txt"), first);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(open), {}), "1\r\n2\r\n");
    EXPECT_EQ(ReadFile(first), "another level");
}

TEST_F(PackReader, AMissingOrEmptyPackHasNoEntriesAndIsNotCreated) {
    Write("app/empty.pck", "");
    for (const fs::path& pack : {app_ / "nothing.pck", app_ / "empty.pck"}) {
        fs::path got = packer_.LoadFromPack(pack, "level1.txt");
        // A failed load still returns the path the copy would have had, so callers must check that
        // the file exists.
        EXPECT_FALSE(got.empty());
        EXPECT_FALSE(fs::exists(got));
        EXPECT_FALSE(packer_.Errors.empty());
        packer_.GetPackFileList(pack);
        EXPECT_EQ(packer_.NOFInPack(), 0);
    }
    EXPECT_FALSE(fs::exists(app_ / "nothing.pck"));
    EXPECT_EQ(fs::file_size(app_ / "empty.pck"), 0u);
}

TEST_F(PackReader, SomethingThatIsNotAFileReadsAsNoPack) {
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that opened
    // it without checking its type would hang here.
    ASSERT_EQ(::mkfifo(Path("app/pipe.pck").c_str(), 0600), 0);
    for (const fs::path& pack : {app_ / "pipe.pck", app_}) {
        EXPECT_FALSE(fs::exists(packer_.LoadFromPack(pack, "level1.txt"))) << pack;
        // Still exactly one on the second pass, so errors do not pile up from one pack to the
        // next.
        ASSERT_EQ(packer_.Errors.size(), 1u);
        EXPECT_NE(packer_.Errors[0].find("not a regular file"), std::string::npos)
            << packer_.Errors[0];
        EXPECT_FALSE(packer_.CheckValidPackage(pack));
    }
}

TEST_F(PackReader, ZeroEntryPackYieldsNothing) {
    // EntryCount 0 and only the placeholder record.
    fs::path pack =
        Write("app/zero.pck", "dDX Pack File v1.0" + LE32(0) + LE16(0) + std::string(76, '\0'));
    packer_.GetPackFileList(pack);
    EXPECT_EQ(packer_.NOFInPack(), 0);
    EXPECT_TRUE(packer_.Errors.empty());
    // Exporting nothing counts as success and does not even create the target directory.
    EXPECT_TRUE(packer_.ExportAllFilesFromPack(pack, Path("out")));
    EXPECT_FALSE(fs::exists(Path("out")));
    EXPECT_FALSE(fs::exists(packer_.LoadFromPack(pack, "level1.txt")));
}

TEST_F(PackReader, ExportWritesTheStoredNameIntoTheTargetAndReplaces) {
    fs::path out = Path("out");
    fs::create_directories(out);
    // Longer than the 719 bytes of kMinimap, so a write that did not cut the old file would leave
    // a visible tail.
    Write("out/minimap1.bmp",
          "an older, longer file that must be replaced entirely " + Noise(2000, 1));
    EXPECT_TRUE(packer_.ExportFileFromPack(pack_, " MINIMAP1.bmp", "  " + out.string() + "  "));
    EXPECT_EQ(ReadFile(out / "minimap1.bmp"), kMinimap);
    // Export uses the name stored in the pack, unlike LoadFromPack, which keeps the caller's
    // spelling.
    EXPECT_FALSE(fs::exists(out / "MINIMAP1.bmp"));
    std::string stored = "minimap1.bmp";
    // The status text shows the name field at its full 64 characters: 12 of name and 52 spaces.
    stored.resize(64, ' ');
    EXPECT_EQ(packer_.CurrentText, "Exporting " + stored);
    EXPECT_TRUE(packer_.ProcStatus);
}

TEST_F(PackReader, ListingGivesTrimmedNamesOffsetsAndLastByteIndex) {
    packer_.GetPackFileList(pack_);
    ASSERT_EQ(packer_.NOFInPack(), 4);
    PackageListType first = packer_.PackageList(1);
    EXPECT_EQ(first.Filename, "minimap1.bmp");
    EXPECT_EQ(first.FileOffset, 0);
    // FileLength is the index of the last stored byte, one less than the size. A stream of 730
    // bytes at offset 0 has FileLength 729, and the next entry starts at 730.
    EXPECT_EQ(first.FileLength, static_cast<int32_t>(Zlib(kMinimap).size()) - 1);
    EXPECT_EQ(first.DiskNumber, 0);
    PackageListType second = packer_.PackageList(2);
    EXPECT_EQ(second.Filename, "Dup.txt");
    EXPECT_EQ(second.FileOffset, first.FileLength + 1);
    EXPECT_EQ(packer_.PackageList(4).Filename, "level1.txt");
    // Entries count from 1, so 0 and 5 lie just outside the four and give a blank record instead
    // of failing.
    EXPECT_EQ(packer_.PackageList(0).Filename, "");
    EXPECT_EQ(packer_.PackageList(5).Filename, "");
}

TEST_F(PackReader, PositionsComeFromOffsetsNotFromOrder) {
    // Entries stored in reverse order with a gap, DataLength larger than needed.
    std::string a = Zlib("alpha"), b = Zlib("beta beta");
    // The data is b's stream, 7 filler bytes, a's stream and 5 more filler bytes. The records
    // below name a.txt first, at b.size() + 7, so a reader that added up lengths in record order
    // would start a.txt on b's stream.
    std::string data = b + std::string(7, '\0') + a + std::string(5, '\0');
    std::string pack =
        "dDX Pack File v1.0" + LE32(static_cast<int32_t>(data.size())) + data + LE16(2) +
        std::string(76, '\0') +
        Record(static_cast<int32_t>(b.size() + 7), "a.txt", static_cast<int32_t>(a.size()) - 1, 4) +
        Record(0, "b.txt", static_cast<int32_t>(b.size()) - 1, 8);
    fs::path p = Write("app/odd.pck", pack);
    EXPECT_EQ(ReadFile(packer_.LoadFromPack(p, "a.txt")), "alpha");
    EXPECT_EQ(ReadFile(packer_.LoadFromPack(p, "b.txt")), "beta beta");
}

TEST_F(PackReader, CheckValidPackageLooksAtTheFirstThirteenCharacters) {
    // "dDX Pack File" is exactly 13 characters: it passes alone or with any version after it, 12
    // characters fail, and case matters.
    struct Case {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"dDX Pack File v1.0" + LE32(0), true},
        {"dDX Pack File v9.9 and more", true},
        {"dDX Pack File", true},
        {"dDX Pack Fil", false},
        {"ddx pack file v1.0", false},
        {"", false},
    };
    for (const Case& c : cases) {
        Write("app/probe.pck", c.bytes);
        EXPECT_EQ(packer_.CheckValidPackage(app_ / "probe.pck"), c.valid) << c.bytes;
    }
    EXPECT_FALSE(packer_.CheckValidPackage(app_ / "missing.pck"));
    EXPECT_FALSE(packer_.CheckValidPackage(app_));
}

TEST(PathFunctions, ExtensionFileNameDirectory) {
    EXPECT_EQ(PowerPacker::ReturnExtension("a.b.bmp"), "BMP");
    EXPECT_EQ(PowerPacker::ReturnExtension(" music.mid "), "MID");
    // Without a dot the whole name comes back in upper case, so a result is no proof that there
    // was an extension.
    EXPECT_EQ(PowerPacker::ReturnExtension("readme"), "README");
    EXPECT_EQ(PowerPacker::ReturnFileName("C:\\zelk\\maps\\map1.bmp"), "map1.bmp");
    EXPECT_EQ(PowerPacker::ReturnFileName("/zelk/maps/Map1.BMP "), "Map1.BMP");
    EXPECT_EQ(PowerPacker::ReturnFileName("map1.bmp"), "map1.bmp");
    EXPECT_EQ(PowerPacker::ReturnDirectory("C:\\a\\b.txt"), "C:\\a");
    // A trailing separator ends the directory, and only that separator is removed. A bare file
    // name, as in the last case, gives an empty string.
    EXPECT_EQ(PowerPacker::ReturnDirectory("C:\\a\\"), "C:\\a");
    EXPECT_EQ(PowerPacker::ReturnDirectory("/game/data/b.txt"), "/game/data");
    EXPECT_EQ(PowerPacker::ReturnDirectory("b.txt"), "");
}

} // namespace

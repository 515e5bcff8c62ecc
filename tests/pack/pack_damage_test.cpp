/*
 * Feeds damaged packs and awkward entry names to extraction, loading into memory, the in-memory
 * PackReader and CheckPack. Packs are built as strings, patched at positions that Layout works
 * out, and written to the test's directory before being read. Extraction must give an entry's
 * exact bytes or no file, with the reason in Errors, and PackReader must agree with it. A pack is
 * an 18-byte signature, a four-byte DataLength, the stored bytes, a two-byte entry count and
 * 76-byte records, of which record 0 is a placeholder.
 */
#include "core/fatal_error.h"
#include "pack/pack_check.h"
#include "pack/pack_reader.h"
#include "pack/power_packer.h"
#include "pack_test_util.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

using namespace zelk;
using namespace zelk::test;
using ::testing::ContainsRegex;
using ::testing::ThrowsMessage;

namespace {

// The contents are tied to the expected messages further down: c.txt is 8 + 100 = 108 bytes, a
// number that appears in them. Entries count from 1 in a pack but from 0 in this vector.
const std::vector<RawEntry> kEntries = {
    {"a.txt", "alpha " + Noise(300, 21)},
    {"b.txt", "bravo bravo bravo bravo bravo bravo bravo"},
    {"c.txt", "charlie " + Noise(100, 22)},
};

// Byte positions in RawPack(kEntries).
struct Layout {
    // Reads DataLength once, so it has to be given the pack before any damage is done. The
    // positions then stay right even after a case overwrites DataLength itself.
    explicit Layout(const std::string& pack) : dataLength(GetLE32(pack, 18)) {}
    // The stored bytes begin at 22, after the 18-byte signature and the four bytes of DataLength,
    // and the count follows them directly.
    size_t Count() const { return 22 + dataLength; }
    // The two bytes of the count come first, hence 24. With 500 data bytes, record 2 starts at 24
    // + 500 + 152 = 676 and its stored length is at 744.
    size_t Record(int i) const { return 24 + dataLength + 76 * i; }
    // The offset held here counts from the start of the stored bytes, so a position in the file is
    // 22 plus its value.
    size_t FileOffset(int i) const { return Record(i); }
    size_t FileLength(int i) const { return Record(i) + 68; }
    // Both lengths are held as the size minus 1: a value of 5000 means 5001 bytes, and -1 means
    // none.
    size_t OriginalLength(int i) const { return Record(i) + 72; }
    int32_t dataLength;
};

// Overwrites four bytes without changing the pack's size, so positions taken from Layout remain
// valid.
void Put32(std::string& pack, size_t at, int32_t v) {
    pack.replace(at, 4, LE32(v));
}

class DamagedPack : public PackTest {
  protected:
    // Extracts every entry; true when each one either came out exactly or not at all.
    void ExpectGoodOrMissing(const std::string& what) {
        zelk::PackReader reader(Path("p.pck"));
        for (const RawEntry& e : kEntries) {
            fs::path got = packer_.LoadFromPack(Path("p.pck"), e.name);
            if (fs::exists(got)) {
                // Errors describes the latest call alone, so it must be empty after a success even
                // when the entry before it failed.
                EXPECT_TRUE(packer_.Errors.empty()) << what;
                EXPECT_EQ(ReadFile(got), e.original) << what << ", " << e.name;
            } else {
                EXPECT_FALSE(packer_.Errors.empty()) << what;
            }
            ExpectReaderAgrees(reader, e.name, got, what);
        }
    }
    // The reader into memory gives what the extraction to a file gave, or the same reason.
    void ExpectReaderAgrees(zelk::PackReader& reader, const std::string& name, const fs::path& got,
                            const std::string& what) {
        std::string bytes, problem;
        const bool read = reader.Read(name, bytes, problem);
        EXPECT_EQ(read, fs::exists(got)) << what << ", " << name << ": " << problem;
        if (read && fs::exists(got)) {
            EXPECT_EQ(bytes, ReadFile(got)) << what << ", " << name;
        }
        // Compares the reasons only when both failed; the reader's text must be the first one the
        // packer gave.
        if (!read && !packer_.Errors.empty()) {
            EXPECT_EQ(problem, packer_.Errors.front()) << what << ", " << name;
        }
    }
    PowerPacker packer_;
};

TEST_F(DamagedPack, EveryTruncationReadsAsMissingEntries) {
    const std::string good = RawPack(kEntries);
    // The directory lies at the end, so losing even its last byte makes the whole pack unreadable
    // and not just the last entry. Length 0 tries an empty file too.
    for (size_t length = 0; length < good.size(); ++length) {
        Write("p.pck", good.substr(0, length));
        for (const RawEntry& e : kEntries)
            EXPECT_FALSE(fs::exists(packer_.LoadFromPack(Path("p.pck"), e.name))) << length;
        packer_.GetPackFileList(Path("p.pck"));
        EXPECT_EQ(packer_.NOFInPack(), 0) << length;
        EXPECT_FALSE(CheckPack(Path("p.pck")).Problems.empty()) << length;
    }
}

TEST_F(DamagedPack, EveryDamagedByteGivesTheRightFileOrNone) {
    const std::string good = RawPack(kEntries);
    for (size_t at = 0; at < good.size(); ++at) {
        // The three values reach the extremes of a field: zero, all bits set, and the sign bit
        // alone, which makes lengths and offsets negative when it lands in their top byte.
        for (unsigned char value : {0x00, 0xFF, 0x80}) {
            std::string bad = good;
            // A byte that already has this value would leave the pack undamaged.
            if (static_cast<unsigned char>(bad[at]) == value) continue;
            bad[at] = static_cast<char>(value);
            Write("p.pck", bad);
            ExpectGoodOrMissing("byte " + std::to_string(at) + " = " + std::to_string(value));
            // The findings aren't compared here; the check only has to return for every damaged
            // pack.
            CheckPack(Path("p.pck"));
        }
    }
}

// Describes one way of harming a good pack and what must follow. The damage is a plain function
// pointer, so the lambdas in the table can't capture anything and get all positions through
// Layout. The text in problem need only occur somewhere in the finding.
struct DamageCase {
    const char* what;
    void (*damage)(std::string& pack, const Layout& at);
    const char* problem;        // what `check` says
    // Index 0 is a.txt, which Layout calls record 1.
    std::vector<bool> readable; // which of a, b, c still extract
    bool warning = false;       // said as a warning, not as damage
};

// A wrong original size matters only when it is too small. The value 10 leaves room for about 22
// bytes against the 306 of a.txt, so it fails. The value 5000 for c.txt leaves more than enough,
// so the entry still comes out right, although the check reports the mismatch.
const DamageCase kDamage[] = {
    {"negative DataLength",
     [](std::string& p, const Layout&) { Put32(p, 18, -5); },
     "DataLength -5 is negative",
     {false, false, false}},
    {"DataLength beyond the file",
     [](std::string& p, const Layout&) { Put32(p, 18, 0x7FFFFFF0); },
     "beyond the end of the file",
     {false, false, false}},
    {"negative EntryCount",
     [](std::string& p, const Layout& at) { p.replace(at.Count(), 2, LE16(-1)); },
     "the entry count -1 is negative",
     {false, false, false}},
    {"EntryCount beyond the file",
     [](std::string& p, const Layout& at) { p.replace(at.Count(), 2, LE16(32767)); },
     "the directory of 32767 entries",
     {false, false, false}},
    {"offset beyond the file",
     [](std::string& p, const Layout& at) { Put32(p, at.FileOffset(2), 0x7FFFFFFF); },
     "entry 2 \"b.txt\": its stored bytes (offset",
     {true, false, true}},
    {"negative offset",
     [](std::string& p, const Layout& at) { Put32(p, at.FileOffset(2), -30); },
     "entry 2 \"b.txt\": its offset -30 is negative",
     {true, false, true}},
    {"stored size beyond the file",
     [](std::string& p, const Layout& at) { Put32(p, at.FileLength(2), 0x7FFFFFFF); },
     "entry 2 \"b.txt\": its stored bytes",
     {true, false, true}},
    {"stored size 0",
     [](std::string& p, const Layout& at) { Put32(p, at.FileLength(2), -1); },
     "entry 2 \"b.txt\": its stored size 0 is less than 1 byte",
     {true, false, true}},
    {"stream damaged",
     [](std::string& p, const Layout& at) { p[22 + GetLE32(p, at.FileOffset(2)) + 5] ^= 0x5A; },
     "entry 2 \"b.txt\": its stored bytes do not decompress",
     {true, false, true}},
    {"original size far too small",
     [](std::string& p, const Layout& at) { Put32(p, at.OriginalLength(1), 10); },
     "entry 1 \"a.txt\": its stored bytes do not decompress",
     {false, true, true}},
    {"original size too large",
     [](std::string& p, const Layout& at) { Put32(p, at.OriginalLength(3), 5000); },
     "entry 3 \"c.txt\": it decompresses to 108 bytes, but the directory gives 5001",
     {true, true, true}},
    {"original size absurd",
     [](std::string& p, const Layout& at) { Put32(p, at.OriginalLength(3), 0x7FFFFFFF); },
     "entry 3 \"c.txt\": it decompresses to 108 bytes",
     {true, true, true}},
    {"stored bytes run into the directory",
     [](std::string& p, const Layout& at) {
         // The 40 extra bytes are the entry count and part of the placeholder record. The entry
         // still extracts because a zlib stream marks its own end and what follows it is ignored.
         Put32(p, at.FileLength(3), GetLE32(p, at.FileLength(3)) + 40);
     },
     "entry 3 \"c.txt\": its stored bytes (offset",
     {true, true, true}},
    {"placeholder not zero",
     [](std::string& p, const Layout& at) { p[at.Record(0) + 10] = 'x'; },
     "record 0 (the placeholder) is not all zero",
     {true, true, true},
     true},
    {"bytes after the directory",
     [](std::string& p, const Layout&) { p += "tail"; },
     "4 bytes follow the end of the directory",
     {true, true, true},
     true},
    {"another signature",
     [](std::string& p, const Layout&) { p.replace(0, 3, "ZIP"); },
     "does not begin with the signature",
     {true, true, true}},
    {"a name twice",
     [](std::string& p, const Layout& at) { p.replace(at.Record(3) + 4, 5, "A.TXT"); },
     "entry 3 \"A.TXT\": entry 1 has the same name",
     {true, true, false},
     true},
};

TEST_F(DamagedPack, CheckSaysWhatIsWrongAndTheReaderSkipsOnlyThat) {
    for (const DamageCase& c : kDamage) {
        std::string pack = RawPack(kEntries);
        c.damage(pack, Layout(pack));
        Write("p.pck", pack);
        PackCheck check = CheckPack(Path("p.pck"));
        const std::vector<std::string>& said = c.warning ? check.Warnings : check.Problems;
        // Each kind of damage must give exactly one finding across both lists, so a single fault
        // neither sets off follow-up messages nor lands in the wrong list.
        EXPECT_EQ(check.Problems.size() + check.Warnings.size(), 1u)
            << c.what << ": " << ::testing::PrintToString(check.Problems)
            << ::testing::PrintToString(check.Warnings);
        ASSERT_EQ(said.size(), 1u) << c.what;
        EXPECT_NE(said[0].find(c.problem), std::string::npos) << c.what << ": " << said[0];
        zelk::PackReader reader(Path("p.pck"));
        // Entries are looked up by their original names. When record 3 is renamed to "A.TXT",
        // c.txt is therefore missing, while a.txt still gives entry 1: names match without regard
        // to case and the first one wins.
        for (size_t i = 0; i < kEntries.size(); ++i) {
            fs::path got = packer_.LoadFromPack(Path("p.pck"), kEntries[i].name);
            ExpectReaderAgrees(reader, kEntries[i].name, got, c.what);
            EXPECT_EQ(fs::exists(got), c.readable[i]) << c.what << ", " << kEntries[i].name;
            if (c.readable[i]) {
                EXPECT_EQ(ReadFile(got), kEntries[i].original) << c.what;
            } else {
                EXPECT_FALSE(packer_.Errors.empty()) << c.what;
            }
        }
    }
}

TEST_F(DamagedPack, GoodPackChecksClean) {
    Write("p.pck", RawPack(kEntries));
    PackCheck check = CheckPack(Path("p.pck"));
    EXPECT_TRUE(check.Good()) << ::testing::PrintToString(check.Problems);
    // The placeholder record isn't counted.
    EXPECT_EQ(check.Entries, 3);
    EXPECT_FALSE(CheckPack(Path("missing.pck")).Problems.empty());
}

TEST_F(DamagedPack, LoadingIntoMemoryLeavesOutEntriesOutsideTheFile) {
    std::string pack = RawPack(kEntries);
    Layout at(pack);
    // An offset far past the end of this small pack makes the entry's bytes impossible to copy,
    // while its neighbours remain whole.
    Put32(pack, at.FileOffset(2), 100000);
    Write("p.pck", pack);
    // False means that something was left out, not that nothing was loaded: the other two entries
    // are in memory.
    EXPECT_FALSE(packer_.LoadPackIntoMemory(Path("p.pck")));
    ASSERT_EQ(packer_.Errors.size(), 1u);
    EXPECT_NE(packer_.Errors[0].find("entry 2 \"b.txt\" is left out"), std::string::npos);
    ASSERT_EQ(packer_.EntryCount(), 2);
    // Index 0 is the placeholder, so c.txt has moved up from 3 to 2 and no gap is left where b.txt
    // was.
    EXPECT_EQ(packer_.Entries()[2].Name(), "c.txt");
    ASSERT_TRUE(packer_.SavePack(Path("mended.pck")));
    EXPECT_TRUE(CheckPack(Path("mended.pck")).Problems.empty());
}

TEST_F(DamagedPack, EntriesSharingBytesAreNamedAndNotLoadedBeyondTheFilesSize) {
    // 50 records that all claim the same 1000 stored bytes.
    const std::string original = Noise(990, 30);
    const std::string stored = Zlib(original);
    // The 76 zero bytes are record 0, the placeholder that precedes the real ones.
    std::string records(76, '\0');
    for (int i = 0; i < 50; ++i)
        records +=
            Record(0, "e" + std::to_string(i) + ".bin", static_cast<int32_t>(stored.size()) - 1,
                   static_cast<int32_t>(original.size()) - 1);
    const std::string pack = "dDX Pack File v1.0" + LE32(static_cast<int32_t>(stored.size())) +
                             stored + LE16(50) + records;
    Write("p.pck", pack);
    // Reading one entry at a time is unharmed.
    EXPECT_EQ(ReadFile(packer_.LoadFromPack(Path("p.pck"), "e49.bin")), original);

    PackCheck check = CheckPack(Path("p.pck"));
    // The first entry has a fair claim to the bytes, so only the 49 after it are reported. Entry 2
    // is named e1.bin because the names count from 0.
    ASSERT_EQ(check.Problems.size(), 49u);
    EXPECT_EQ(check.Problems[0], "entry 2 \"e1.bin\": its stored bytes overlap those of entry 1");

    EXPECT_FALSE(packer_.LoadPackIntoMemory(Path("p.pck")));
    // Loading copies each entry's bytes, so a small pack could otherwise grow to fifty times its
    // data. The limit is the file's own size: 51 records of 76 bytes and about 1000 stored bytes
    // make some 4900 in all, and four copies fit.
    const int64_t fits = static_cast<int64_t>(pack.size() / stored.size());
    EXPECT_EQ(packer_.EntryCount(), fits);
    ASSERT_FALSE(packer_.Errors.empty());
    EXPECT_NE(packer_.Errors[0].find("so they overlap"), std::string::npos) << packer_.Errors[0];
}

TEST_F(DamagedPack, ADamagedEntryIsNotWrittenByAnyExtraction) {
    std::string pack = RawPack(kEntries);
    Layout at(pack);
    // Flips bits five bytes into the stream of b.txt and leaves the directory intact, so the
    // damage shows only when the entry is decompressed.
    pack[22 + GetLE32(pack, at.FileOffset(2)) + 5] ^= 0x5A;
    Write("p.pck", pack);
    fs::create_directories(Path("out"));
    EXPECT_FALSE(packer_.ExportFileFromPack(Path("p.pck"), "b.txt", Path("out")));
    EXPECT_FALSE(packer_.ExportAllFilesFromPack(Path("p.pck"), Path("out")));
    // One error, although two calls failed: the second call started with an empty list. Exporting
    // everything carries on past the bad entry, so a.txt and c.txt are still written.
    EXPECT_EQ(packer_.Errors.size(), 1u);
    EXPECT_FALSE(fs::exists(Path("out/b.txt")));
    EXPECT_EQ(ReadFile(Path("out/a.txt")), kEntries[0].original);
    EXPECT_EQ(ReadFile(Path("out/c.txt")), kEntries[2].original);
}

// Names that would place a file outside the target directory, stored in a pack.
class UnsafeNames : public PackTest {
  protected:
    void SetUp() override {
        PackTest::SetUp();
        // The packer's private directory goes inside the test's, so that a file escaping it
        // would be seen below.
        if (const char* old = std::getenv("TMPDIR")) oldTmp_ = old;
        // The packer already exists when SetUp runs, so changing TMPDIR works only because the
        // packer makes its private directory later, when it first needs it.
        fs::create_directories(Path("tmp"));
        ::setenv("TMPDIR", Path("tmp").c_str(), 1);
        fs::create_directories(Path("app/target"));
        // Seven of the eight names must be refused. The one with the zero byte is given its length
        // of 12, or it would be cut to "nul" and become an ordinary name.
        Write("app/p.pck", RawPack({{"../evil.txt", "evil"},
                                    {"sub/evil.txt", "evil"},
                                    {"..\\evil.txt", "evil"},
                                    {"..", "evil"},
                                    {".", "evil"},
                                    {std::string("nul\0evil.txt", 12), "evil"},
                                    {"line\nbreak.txt", "evil"},
                                    {"good.txt", "good"}}));
    }
    // The environment outlives the test. An unset oldTmp_ means that TMPDIR did not exist before,
    // so it is removed again and not left as an empty value.
    void TearDown() override {
        if (oldTmp_) {
            ::setenv("TMPDIR", oldTmp_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    std::optional<std::string> oldTmp_;
    // Every file under the test directory apart from the pack.
    std::vector<std::string> WrittenFiles() const {
        std::vector<std::string> files;
        for (auto& e : fs::recursive_directory_iterator(dir_.Path())) {
            // The private temporary directory's own lock file, beside it.
            const std::string name = e.path().string();
            // The suffix is 5 characters long. The file is skipped only if the directory it
            // belongs to exists, so any other file ending in .lock still counts as written.
            if (name.ends_with(".lock") && fs::is_directory(name.substr(0, name.size() - 5)))
                continue;
            if (!e.is_directory() && e.path() != Path("app/p.pck"))
                files.push_back(fs::relative(e.path(), dir_.Path()).string());
        }
        return files;
    }
    PowerPacker packer_{Path("app")};
};

TEST_F(UnsafeNames, ExportAllWritesOnlyPlainNames) {
    EXPECT_FALSE(packer_.ExportAllFilesFromPack(Path("app/p.pck"), Path("app/target")));
    // One error for each refused name; the refusals don't keep good.txt from being exported.
    EXPECT_EQ(packer_.Errors.size(), 7u);
    EXPECT_EQ(WrittenFiles(), std::vector<std::string>{"app/target/good.txt"});
}

TEST_F(UnsafeNames, SingleExportsRefuseThem) {
    // Loading accepts such names, so the refusal has to come when a file is about to be written,
    // from the pack and from memory alike.
    ASSERT_TRUE(packer_.LoadPackIntoMemory(Path("app/p.pck")));
    for (const std::string& name :
         std::vector<std::string>{"../evil.txt", "sub/evil.txt", "..\\evil.txt", "..",
                                  std::string("nul\0evil.txt", 12), "line\nbreak.txt"}) {
        EXPECT_FALSE(packer_.ExportFileFromPack(Path("app/p.pck"), name, Path("app/target")))
            << name;
        EXPECT_FALSE(packer_.ExportFileFromMemory(name, Path("app/target"))) << name;
    }
    EXPECT_EQ(WrittenFiles(), std::vector<std::string>{});
}

TEST_F(UnsafeNames, LoadFromPackRefusesCallersNamesThatLeaveTheTemporaryDirectory) {
    for (const std::string& name :
         std::vector<std::string>{"../evil.txt", "sub/evil.txt", "..\\evil.txt", "..", ".", "",
                                  std::string("nul\0evil.txt", 12), "line\nbreak.txt",
                                  "/etc/passwd", "../../good.txt"}) {
        // The name is judged before the pack is searched: "/etc/passwd" is not an entry, yet the
        // reason given is the name and not a missing entry. An empty path is what tells the caller
        // of the refusal.
        EXPECT_EQ(packer_.LoadFromPack(Path("app/p.pck"), name), fs::path()) << name;
        ASSERT_EQ(packer_.Errors.size(), 1u);
        EXPECT_NE(packer_.Errors[0].find("not a plain file name"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(packer_.TempListPath())); // nothing recorded for the clean-up
    // Confirms that the private directory really is under the test's own, without which the search
    // for stray files would prove nothing.
    EXPECT_EQ(packer_.TempDirectory().parent_path(), Path("tmp"));
    EXPECT_TRUE(fs::is_empty(packer_.TempDirectory()));
    EXPECT_EQ(WrittenFiles(), std::vector<std::string>{});
    // The refusals leave the packer usable: a plain name still extracts afterwards.
    EXPECT_EQ(ReadFile(packer_.LoadFromPack(Path("app/p.pck"), "good.txt")), "good");
}

TEST_F(UnsafeNames, RequireFromPackIsFatalNamingThePackAndTheEntry) {
    fs::path pack = Write("app/leveldata.PCK", RawPack({{"level1.txt", "1\r\n"}}));
    // The entry is found despite the different case. This also puts a file into the temporary
    // directory, so the first failure below has something to clear away.
    EXPECT_EQ(ReadFile(RequireFromPack(packer_, pack, "Level1.TXT")), "1\r\n");
    // Covers an entry that isn't there, a pack that can't be read and a name that is refused. The
    // backslashes keep the dots literal in the regular expressions.
    struct {
        fs::path pack;
        const char* entry;
        const char* says; // a regular expression
    } cases[] = {
        {pack, "level9.txt",
         "cannot load \"level9.txt\" from the pack .*leveldata\\.PCK: entry \"level9.txt\" "
         "is not in the pack"},
        {Path("app/maps.pck"), "map1.bmp",
         "\"map1.bmp\" from the pack .*maps\\.pck: the pack cannot be read"},
        {Path("app/p.pck"), "../evil.txt", "not a plain file name"},
    };
    for (auto& c : cases) {
        // The call is wrapped in a lambda because ThrowsMessage has to run it itself to catch the
        // error.
        EXPECT_THAT([&] { RequireFromPack(packer_, c.pack, c.entry); },
                    ThrowsMessage<FatalError>(ContainsRegex(c.says)))
            << c.entry;
        // What was extracted before is gone with the error.
        EXPECT_TRUE(fs::is_empty(packer_.TempDirectory())) << c.entry;
    }
}

} // namespace

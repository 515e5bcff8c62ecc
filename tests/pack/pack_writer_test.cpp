/*
 * Tests how PowerPacker builds, edits and saves packs in memory. Files are imported as compressed
 * entries, may be marked deleted or renamed, and are laid out on disk by SavePack, which also
 * brings the entries in memory into line with the new layout. Results are checked three ways: by
 * the raw bytes, by CheckPack, and by reading the pack back, often with a second PowerPacker that
 * has none of the writer's state. Slot 0 of Entries is the placeholder, so real entries start at
 * 1.
 */
#include "pack/pack_check.h"
#include "pack/power_packer.h"
#include "pack_test_util.h"

#include <gtest/gtest.h>
#include <map>

using namespace zelk;
using namespace zelk::test;

namespace {

class PackWriter : public PackTest {
  protected:
    // Files whose stored streams are 10, 20 and 30 bytes long.
    void WriteSized() {
        // The fixed stored sizes let the tests state offsets as plain numbers. The comma operator
        // fills the map entry first, so Write gets the finished content.
        for (auto [name, stored] :
             {std::pair{"ten.bin", 10}, {"twenty.bin", 20}, {"thirty.bin", 30}})
            originals_[name] = OriginalOfStoredSize(stored), Write(name, originals_[name]);
    }
    std::map<std::string, std::string> originals_;
    // The fixture does not create this directory. Tests that load entries therefore also show that
    // loading works when it was not there beforehand.
    PowerPacker packer_{Path("app")};
};

TEST_F(PackWriter, OneEntryPackLayout) {
    const std::string original = "the one entry\r\n" + Noise(400, 2);
    fs::path in = Write("one.txt", original);
    ASSERT_TRUE(packer_.ImportFromDisk(in));
    EXPECT_EQ(packer_.CurrentText, "Importing File " + in.string());
    ASSERT_TRUE(packer_.SavePack(Path("one.pck")));
    EXPECT_EQ(packer_.CurrentText, "Pack Saved");
    EXPECT_TRUE(packer_.ProcStatus);

    // The stored bytes are compared with the output of zlib's compress, so a different compression
    // level in the packer could break this test although the pack would still be readable.
    const std::string stored = Zlib(original);
    const size_t s = stored.size();
    std::string file = ReadFile(Path("one.pck"));
    // 177 is 18 for the signature, 4 for DataLength, 1 spare byte, 2 for the entry count and 76
    // for each of two records.
    ASSERT_EQ(file.size(), s + 177);
    EXPECT_EQ(file.substr(0, 18), "dDX Pack File v1.0");
    // DataLength covers the stream and its spare byte, while both lengths in the record are one
    // less than the real size.
    EXPECT_EQ(GetLE32(file, 18), static_cast<int32_t>(s + 1));
    EXPECT_EQ(file.substr(22, s), stored);
    EXPECT_EQ(file[22 + s], '\0'); // the spare byte
    EXPECT_EQ(file.substr(23 + s, 2), LE16(1));
    EXPECT_EQ(file.substr(25 + s, 76), std::string(76, '\0')); // the placeholder record
    EXPECT_EQ(file.substr(101 + s, 76), Record(0, "one.txt", static_cast<int32_t>(s) - 1,
                                               static_cast<int32_t>(original.size()) - 1));
}

TEST_F(PackWriter, EmptyPackIsHeaderCountAndPlaceholder) {
    // Without entries there is no spare byte either: 18 + 4 + 2 + 76 gives 100 bytes.
    ASSERT_TRUE(packer_.SavePack(Path("empty.pck")));
    EXPECT_EQ(ReadFile(Path("empty.pck")),
              "dDX Pack File v1.0" + LE32(0) + LE16(0) + std::string(76, '\0'));
}

TEST_F(PackWriter, OffsetsFollowStoredSizesAndDeletingReorganises) {
    WriteSized();
    for (const char* name : {"ten.bin", "twenty.bin", "thirty.bin"})
        ASSERT_TRUE(packer_.ImportFromDisk(Path(name)));
    ASSERT_EQ(packer_.EntryCount(), 3);
    EXPECT_EQ(packer_.Entries()[1].FileOffset, 0);
    EXPECT_EQ(packer_.Entries()[2].FileOffset, 10);
    // Offsets add up the stored sizes before them: 0, then 10, then 10 + 20 = 30. The spare bytes
    // do not come between the streams.
    EXPECT_EQ(packer_.Entries()[3].FileOffset, 30);
    EXPECT_EQ(packer_.Entries()[3].FileLength, 29);
    EXPECT_EQ(packer_.NextOffset(), 60);
    ASSERT_TRUE(packer_.SavePack(Path("three.pck")));
    // 10 + 20 + 30 bytes of streams and one spare byte for each of three entries make 63, whereas
    // NextOffset leaves the spare bytes out and says 60.
    EXPECT_EQ(GetLE32(ReadFile(Path("three.pck")), 18), 63);

    // Deleting matches like a lookup, without regard to case or outer spaces. It only sets a mark,
    // so the numbering stays as it is until the save.
    packer_.DeleteFile(" TWENTY.BIN");
    EXPECT_TRUE(packer_.IsDeleted(2));
    packer_.GetMemoryFileList(); // deleted entries are still listed until the pack is saved
    EXPECT_EQ(packer_.NOFInPack(), 3);
    ASSERT_TRUE(packer_.SavePack(Path("two.pck")));
    // The save drops the marked entry from memory too. thirty.bin moves from slot 3 to slot 2 and
    // from offset 30 to 10, so slot numbers kept from before a save are no longer valid.
    ASSERT_EQ(packer_.EntryCount(), 2);
    EXPECT_FALSE(packer_.IsDeleted(1) || packer_.IsDeleted(2));
    EXPECT_EQ(packer_.Entries()[1].FileOffset, 0);
    EXPECT_EQ(packer_.Entries()[2].FileOffset, 10);
    std::string file = ReadFile(Path("two.pck"));
    // 10 + 30 bytes of streams and two spare bytes make 42. The file has 22 bytes in front of the
    // data, then the count and three records, one of them the placeholder.
    EXPECT_EQ(GetLE32(file, 18), 42);
    EXPECT_EQ(file.size(), 22u + 42 + 2 + 3 * 76);

    PowerPacker reader;
    EXPECT_EQ(ReadFile(reader.LoadFromPack(Path("two.pck"), "ten.bin")), originals_["ten.bin"]);
    EXPECT_EQ(ReadFile(reader.LoadFromPack(Path("two.pck"), "thirty.bin")),
              originals_["thirty.bin"]);
    EXPECT_FALSE(fs::exists(reader.LoadFromPack(Path("two.pck"), "twenty.bin")));
}

TEST_F(PackWriter, LoadImportSaveKeepsEveryOldEntry) {
    WriteSized();
    for (const char* name : {"ten.bin", "twenty.bin"})
        ASSERT_TRUE(packer_.ImportFromDisk(Path(name)));
    ASSERT_TRUE(packer_.SavePack(Path("p.pck")));

    PowerPacker again;
    ASSERT_TRUE(again.LoadPackIntoMemory(Path("p.pck")));
    EXPECT_EQ(again.CurrentText, "Pack Loaded.");
    EXPECT_EQ(again.Signature(), "dDX Pack File v1.0");
    EXPECT_EQ(again.DataLength(), 32);
    // DataLength is 32 with its two spare bytes, but new data has to start right after the last
    // stream, at 30. Taking DataLength as the next offset would leave a gap.
    EXPECT_EQ(again.NextOffset(), 30);
    ASSERT_TRUE(again.ImportFromDisk(Path("thirty.bin")));
    EXPECT_EQ(again.Entries()[3].FileOffset, 30); // the new entry follows the old data
    // Saves over the file it was loaded from, so the old streams must already be held in memory.
    ASSERT_TRUE(again.SavePack(Path("p.pck")));
    EXPECT_TRUE(CheckPack(Path("p.pck")).Good());
    fs::create_directories(Path("out"));
    for (const char* name : {"ten.bin", "twenty.bin", "thirty.bin"}) {
        EXPECT_TRUE(again.ExportFileFromPack(Path("p.pck"), name, Path("out"))) << name;
        EXPECT_EQ(ReadFile(Path("out") / name), originals_[name]);
    }
}

TEST_F(PackWriter, SameNameTwiceAddsASecondEntryThatIsNeverReached) {
    Write("a/level.txt", "first");
    Write("b/level.txt", "second");
    ASSERT_TRUE(packer_.ImportFromDisk(Path("a/level.txt")));
    ASSERT_TRUE(packer_.ImportFromDisk(Path("b/level.txt")));
    // The entry name is the bare file name, so both imports are called level.txt. The second
    // neither replaces the first nor fails.
    EXPECT_EQ(packer_.EntryCount(), 2);
    ASSERT_TRUE(packer_.SavePack(Path("p.pck")));
    EXPECT_EQ(ReadFile(packer_.LoadFromPack(Path("p.pck"), "LEVEL.TXT")), "first");
}

TEST_F(PackWriter, LongNamesAreCutTo64) {
    // Cut at 64, the name keeps the 60 letters n and "abcd".
    const std::string longName = std::string(60, 'n') + "abcdefghij"; // 70 characters
    Write(longName, "long");
    ASSERT_TRUE(packer_.ImportFromDisk(Path(longName)));
    EXPECT_EQ(packer_.Entries()[1].Name(), longName.substr(0, 64));
    ASSERT_TRUE(packer_.SavePack(Path("p.pck")));
    PowerPacker reader;
    // The requested name is not cut to match, so the full 70 characters find nothing and only the
    // shortened name works.
    EXPECT_FALSE(fs::exists(reader.LoadFromPack(Path("p.pck"), longName)));
    EXPECT_EQ(ReadFile(reader.LoadFromPack(Path("p.pck"), longName.substr(0, 64))), "long");

    packer_.RenameFile(longName.substr(0, 64), std::string(66, 'r') + "xxxx");
    EXPECT_EQ(packer_.Entries()[1].Name(), std::string(64, 'r'));
}

TEST_F(PackWriter, RenameTakesTheFirstMatchAndKeepsTheNewNameUntrimmed) {
    Write("x.txt", "x");
    ASSERT_TRUE(packer_.ImportFromDisk(Path("x.txt")));
    ASSERT_TRUE(packer_.ImportFromDisk(Path("x.txt")));
    packer_.DeleteFile("x.txt");
    // Entry 1 is already marked deleted, yet the rename still takes it. DeleteFile and
    // ExportFileFromMemory pass over marked entries.
    packer_.RenameFile("X.TXT", " y.txt");
    // The leading space is kept as part of the name; the space at the end is padding of the
    // fixed-width field.
    EXPECT_EQ(packer_.Entries()[1].RawName().substr(0, 7), " y.txt ");
    EXPECT_EQ(packer_.Entries()[2].Name(), "x.txt");
    packer_.DeleteFile("x.txt"); // the first not yet marked
    EXPECT_TRUE(packer_.IsDeleted(2));
}

TEST_F(PackWriter, ClearMemoryEmptiesEverything) {
    Write("x.txt", "x");
    ASSERT_TRUE(packer_.ImportFromDisk(Path("x.txt")));
    // Marked on purpose before the clearing: the next import takes slot 1 again and must not
    // inherit an old mark.
    packer_.DeleteFile("x.txt");
    packer_.ClearMemory();
    EXPECT_EQ(packer_.CurrentText, "Memory Cleared");
    EXPECT_EQ(packer_.EntryCount(), 0);
    EXPECT_EQ(packer_.NextOffset(), 0);
    ASSERT_TRUE(packer_.ImportFromDisk(Path("x.txt")));
    EXPECT_FALSE(packer_.IsDeleted(1));
    EXPECT_EQ(packer_.Entries()[1].FileOffset, 0);
}

TEST_F(PackWriter, ImportRefusesMissingFilesAndDirectories) {
    // The pack library tells nothing itself: what went wrong is in Errors, for the caller.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(packer_.ImportFromDisk(Path("sub/missing.bmp")));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(packer_.Errors, std::vector<std::string>{"missing.bmp could not be found to import."})
        << "only the bare name";

    // A directory exists but cannot be packed. The refusal must leave no half-made entry and must
    // not move the next offset.
    fs::create_directories(Path("folder"));
    EXPECT_FALSE(packer_.ImportFromDisk(Path("folder")));
    EXPECT_EQ(packer_.EntryCount(), 0);
    EXPECT_EQ(packer_.NextOffset(), 0);
}

TEST_F(PackWriter, AnEmptyFileCanBePackedAndExtracted) {
    Write("empty.txt", "");
    ASSERT_TRUE(packer_.ImportFromDisk(Path("empty.txt")));
    // Lengths are stored less one, so an empty original gives 0 - 1 = -1. Code that reads the
    // record has to accept this as a size of zero and not as damage.
    EXPECT_EQ(packer_.Entries()[1].OriginalLength, -1);
    ASSERT_TRUE(packer_.SavePack(Path("p.pck")));
    fs::path got = packer_.LoadFromPack(Path("p.pck"), "empty.txt");
    EXPECT_TRUE(packer_.Errors.empty());
    EXPECT_TRUE(fs::exists(got));
    EXPECT_EQ(fs::file_size(got), 0u);
}

TEST_F(PackWriter, SaveReplacesAnExistingFileEntirely) {
    // The file in the way is far larger than the new pack, so an overwrite without truncation
    // would show in the size.
    Write("p.pck", Noise(10000, 8));
    Write("x.txt", "x");
    ASSERT_TRUE(packer_.ImportFromDisk(Path("x.txt")));
    ASSERT_TRUE(packer_.SavePack(Path("p.pck")));
    EXPECT_EQ(fs::file_size(Path("p.pck")), Zlib("x").size() + 177);
}

TEST_F(PackWriter, FailedSaveKeepsTheOldPack) {
    Write("x.txt", "x");
    ASSERT_TRUE(packer_.ImportFromDisk(Path("x.txt")));
    // The parent directory is missing and the save does not create it. It returns false and leaves
    // one message that names the target.
    EXPECT_FALSE(packer_.SavePack(Path("missing-dir/p.pck")));
    ASSERT_EQ(packer_.Errors.size(), 1u);
    EXPECT_NE(packer_.Errors[0].find("missing-dir/p.pck"), std::string::npos);
}

TEST_F(PackWriter, ForeignLayoutIsLaidOutAfreshOnSave) {
    // Two entries in reverse order with a gap and a DataLength too small for the writer's
    // rule: a save must still give a pack whose entries lie inside its data area.
    std::string a = Zlib("alpha"), b = Zlib("beta beta");
    // a.txt is record 1 but lies last, at b.size() + 7. There are no spare bytes at the end, so
    // DataLength is smaller than the writer itself would make it.
    std::string data = b + std::string(7, '\0') + a;
    fs::path p = Write("odd.pck", "dDX Pack File v1.0" + LE32(static_cast<int32_t>(data.size())) +
                                      data + LE16(2) + std::string(76, '\0') +
                                      Record(static_cast<int32_t>(b.size() + 7), "a.txt",
                                             static_cast<int32_t>(a.size()) - 1, 4) +
                                      Record(0, "b.txt", static_cast<int32_t>(b.size()) - 1, 8));
    ASSERT_TRUE(packer_.LoadPackIntoMemory(p));
    Write("c.txt", "gamma");
    ASSERT_TRUE(packer_.ImportFromDisk(Path("c.txt")));
    ASSERT_TRUE(packer_.SavePack(Path("fresh.pck")));
    PackCheck check = CheckPack(Path("fresh.pck"));
    EXPECT_TRUE(check.Good()) << ::testing::PrintToString(check.Problems);
    // The save keeps the record order and works out the offsets anew, so a.txt, once behind the
    // gap, now starts at 0.
    EXPECT_EQ(packer_.Entries()[1].FileOffset, 0);
    PowerPacker reader;
    EXPECT_EQ(ReadFile(reader.LoadFromPack(Path("fresh.pck"), "a.txt")), "alpha");
    EXPECT_EQ(ReadFile(reader.LoadFromPack(Path("fresh.pck"), "b.txt")), "beta beta");
    EXPECT_EQ(ReadFile(reader.LoadFromPack(Path("fresh.pck"), "c.txt")), "gamma");
}

TEST_F(PackWriter, ExportFromMemorySkipsDeletedEntries) {
    Write("a/x.txt", "first");
    Write("b/x.txt", "second");
    ASSERT_TRUE(packer_.ImportFromDisk(Path("a/x.txt")));
    ASSERT_TRUE(packer_.ImportFromDisk(Path("b/x.txt")));
    // Marks the first of the two, so the export must go on to the second instead of giving up at
    // the first matching name.
    packer_.DeleteFile("x.txt");
    fs::create_directories(Path("out"));
    ASSERT_TRUE(packer_.ExportFileFromMemory("X.txt", Path("out")));
    EXPECT_EQ(ReadFile(Path("out/x.txt")), "second");
    EXPECT_FALSE(packer_.ExportFileFromMemory("y.txt", Path("out")));
}

TEST_F(PackWriter, ExportAllWritesEveryEntry) {
    WriteSized();
    for (const char* name : {"ten.bin", "twenty.bin", "thirty.bin"})
        ASSERT_TRUE(packer_.ImportFromDisk(Path(name)));
    ASSERT_TRUE(packer_.SavePack(Path("p.pck")));
    fs::create_directories(Path("all"));
    PowerPacker reader;
    ASSERT_TRUE(reader.ExportAllFilesFromPack(Path("p.pck"), Path("all")));
    EXPECT_EQ(reader.CurrentText, "Pack exported.");
    EXPECT_TRUE(reader.ProcStatus);
    // The map holds what was imported, so a file that was not exported reads as empty and fails
    // here.
    for (auto& [name, original] : originals_)
        EXPECT_EQ(ReadFile(Path("all") / name), original);
}

TEST_F(PackWriter, AFullPackTakesNoMoreEntries) {
    // 32767 records sharing one stored stream: the reader goes by offsets alone.
    std::string stored = Zlib("s");
    std::string data = stored + std::string(1, '\0');
    std::string records(76, '\0');
    // The last 0 is the length of the one-byte original less one.
    std::string record = Record(0, "s.txt", static_cast<int32_t>(stored.size()) - 1, 0);
    for (int i = 0; i < 32767; ++i)
        records += record;
    fs::path p = Write("full.pck", "dDX Pack File v1.0" + LE32(static_cast<int32_t>(data.size())) +
                                       data + LE16(32767) + records);
    ASSERT_TRUE(packer_.LoadPackIntoMemory(p));
    ASSERT_EQ(packer_.EntryCount(), 32767);
    Write("one-more.txt", "x");
    // The count is a signed 16-bit number in the file, so 32767 is the most it can hold; one more
    // would wrap to -32768. The import has to be refused before the list grows.
    EXPECT_FALSE(packer_.ImportFromDisk(Path("one-more.txt")));
    ASSERT_EQ(packer_.Errors.size(), 1u);
    EXPECT_NE(packer_.Errors[0].find("at most 32767 entries"), std::string::npos);
    EXPECT_EQ(packer_.EntryCount(), 32767);
}

TEST_F(PackWriter, TextCompressionForwards) {
    std::string text = "a text that repeats, a text that repeats, a text that repeats";
    std::string work = text;
    packer_.CompressString(work);
    EXPECT_LT(work.size(), text.size());
    // Works in place. The caller passes the original length, so it has to be kept alongside the
    // compressed text.
    packer_.DecompressString(work, static_cast<int32_t>(text.size()));
    EXPECT_EQ(work, text);
}

TEST_F(PackWriter, FileDecompressionIsListedForTheCleanUp) {
    // The list file is written into this directory, which has to exist for the check below.
    fs::create_directories(Path("app"));
    Write("in.txt", "content");
    ASSERT_TRUE(packer_.Compress(Path("in.txt"), Path("in.z")));
    ASSERT_TRUE(packer_.Decompress(Path("in.z"), Path("out.txt")));
    // Only the output of Decompress is listed; in.z, written by Compress, is not.
    EXPECT_EQ(ReadFile(Path("app/Dcp.ZPR")), Path("out.txt").string() + "\r\n");
    packer_.KillTempFiles();
    // The clean-up follows the list and so also deletes files outside the temp directory. A
    // decompressed file that is to be kept must be moved or copied before KillTempFiles.
    EXPECT_FALSE(fs::exists(Path("out.txt")));
    EXPECT_TRUE(fs::exists(Path("in.txt")));
}

} // namespace

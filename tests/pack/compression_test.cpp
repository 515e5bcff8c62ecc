/*
 * Exercises the zlib wrapper at three levels: buffers, text and whole files. Buffer and text calls
 * replace their argument in place, and buffer calls report a zlib status; file calls return
 * std::nullopt on success or a message for the user. A compressed file is the byte 167, a
 * four-byte little-endian length and the zlib stream. DecompressFile also records its output in a
 * list file, and RemoveTempFiles and RemoveStaleTempFiles later read that list to decide what to
 * delete, so the list's exact line format matters.
 */
#include "pack/compression.h"
#include "pack_test_util.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace zelk;
using namespace zelk::test;

namespace {

TEST(Capacity, OnePercentAndTwelveRoundedToNearest) {
    // The result is n plus 1 % of n plus 12. Two cases land on a half, and both go to the even
    // number: 50 gives 62.5 and so 62, 150 gives 163.5 and so 164. Ordinary rounding up would give
    // 63 for the first.
    struct Case {
        int64_t n, capacity;
    } cases[] = {{0, 12}, {100, 113}, {1, 13}, {50, 62}, {150, 164}, {1000, 1022}};
    for (const Case& c : cases)
        EXPECT_EQ(Capacity(c.n), c.capacity) << "n = " << c.n;
}

TEST(CompressData, GivesZlibsStreamAndDecompressesBack) {
    // Covers nothing at all, a single byte, data that hardly compresses and data that compresses
    // very well. For the empty string the hint below becomes -1, which must still succeed because
    // the stream yields no bytes.
    for (const std::string& original :
         {std::string(), std::string("a"), Noise(5000, 3), std::string(100000, 'x')}) {
        Bytes buffer(original.begin(), original.end());
        ASSERT_EQ(CompressData(buffer), Z_OK);
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), Zlib(original));
        // A pack entry gives its size minus 1 as the hint.
        ASSERT_EQ(DecompressData(buffer, static_cast<int32_t>(original.size()) - 1), Z_OK);
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), original);
    }
}

TEST(DecompressData, HintBelowTheMarginFails) {
    std::string original = Noise(1000, 9);
    std::string stream = Zlib(original);
    Bytes buffer(stream.begin(), stream.end());
    // Capacity(900) = 921 < 1000.
    EXPECT_NE(DecompressData(buffer, 900), Z_OK);
}

TEST(DecompressData, DamagedHintsNeitherCrashNorChangeTheResult) {
    std::string original(50000, 'q');
    std::string stream = Zlib(original);
    // The hint only limits the room; the final size comes from the stream. INT32_MAX is included
    // because adding even 1 to it in 32 bits would overflow.
    for (int32_t hint : {INT32_MAX, 49999, 60000}) {
        Bytes buffer(stream.begin(), stream.end());
        ASSERT_EQ(DecompressData(buffer, hint), Z_OK) << hint;
        EXPECT_EQ(buffer.size(), original.size());
    }
    // A hint of -1 leaves room for only about a dozen bytes, far short of 50000. The larger
    // negatives must be refused without being turned into a huge unsigned size.
    for (int32_t hint : {-1, -100000, INT32_MIN}) {
        Bytes buffer(stream.begin(), stream.end());
        EXPECT_NE(DecompressData(buffer, hint), Z_OK) << hint;
    }
}

TEST(DecompressData, LargeHintsAreCheckedAgainstTheStreamItself) {
    const std::string original(20 << 20, '\0');
    const std::string stream = Zlib(original); // about 20 kB
    // The original is 20971520 bytes. A hint of 17000000 allows 17170012, and one that is 300000
    // short allows about 20878247, so both are too small: the 1 % margin covers only some 206700
    // bytes there. The hint one below the true size fits.
    struct Case {
        int32_t hint;
        bool ok;
    } cases[] = {
        {INT32_MAX, true}, {(20 << 20) - 1, true}, {17000000, false}, {(20 << 20) - 300000, false}};
    for (const Case& c : cases) {
        Bytes buffer(stream.begin(), stream.end());
        EXPECT_EQ(DecompressData(buffer, c.hint) == Z_OK, c.ok) << c.hint;
        if (c.ok) {
            EXPECT_EQ(buffer.size(), original.size());
        }
    }
    std::string damaged = stream;
    damaged[damaged.size() / 2] ^= 0x21;
    Bytes buffer(damaged.begin(), damaged.end());
    EXPECT_NE(DecompressData(buffer, INT32_MAX), Z_OK);
    // Half a stream has no end marker, so it must fail even when the hint leaves plenty of room.
    Bytes cut(stream.begin(), stream.begin() + stream.size() / 2);
    EXPECT_NE(DecompressData(cut, INT32_MAX), Z_OK);
}

TEST(DecompressData, DamagedStreamFails) {
    std::string stream = Zlib(Noise(300, 4));
    stream[stream.size() / 2] ^= 0x55;
    Bytes buffer(stream.begin(), stream.end());
    // 299 is the correct hint for 300 bytes, so only the flipped bits can cause the failure.
    EXPECT_NE(DecompressData(buffer, 299), Z_OK);
    // No bytes at all is not a zlib stream, since even empty data compresses to a few bytes.
    Bytes empty;
    EXPECT_NE(DecompressData(empty, 10), Z_OK);
}

TEST(CompressText, RoundTripOfArbitraryBytes) {
    // The explicit length of 27 keeps the text from ending at its embedded zero byte.
    std::string text = std::string("with\0nul and high bytes \xA7\xFF ", 27) + Noise(200, 5);
    std::string work = text;
    EXPECT_EQ(CompressText(work), Z_OK);
    EXPECT_EQ(work, Zlib(text));
    DecompressText(work, static_cast<int32_t>(text.size()));
    EXPECT_EQ(work, text);
}

class CompressedFile : public PackTest {};

TEST_F(CompressedFile, FormatIsMarkerLengthStreamAndRestoresWithOneListLine) {
    const std::string original = "level text\r\n" + Noise(3000, 6);
    fs::path in = Write("level.txt", original);
    ASSERT_EQ(CompressFile(in, Path("level.z")), std::nullopt);
    std::string file = ReadFile(Path("level.z"));
    ASSERT_GE(file.size(), 5u);
    // Without the cast, 167 would read as -89 where char is signed.
    EXPECT_EQ(static_cast<unsigned char>(file[0]), 167);
    EXPECT_EQ(GetLE32(file, 1), static_cast<int32_t>(original.size()));
    EXPECT_EQ(file.substr(5), Zlib(original));

    fs::path list = Path("Dcp.ZPR");
    ASSERT_EQ(DecompressFile(Path("level.z"), Path("restored.txt"), list), std::nullopt);
    EXPECT_EQ(ReadFile(Path("restored.txt")), original);
    // The path is written in full and ended by a carriage return and line feed, the form the
    // clean-up reads back.
    EXPECT_EQ(ReadFile(list), Path("restored.txt").string() + "\r\n");

    // The list is what the clean-up deletes.
    RemoveTempFiles(list);
    EXPECT_FALSE(fs::exists(Path("restored.txt")));
    EXPECT_FALSE(fs::exists(list));
    // The original was never listed, so the clean-up has to leave it alone.
    EXPECT_TRUE(fs::exists(in));
}

TEST_F(CompressedFile, AnEmptyFileRoundTrips) {
    fs::path in = Write("empty.txt", "");
    ASSERT_EQ(CompressFile(in, Path("empty.z")), std::nullopt);
    // An empty list path is accepted and simply records nothing. The output file must be created
    // even though there are no bytes to write.
    ASSERT_EQ(DecompressFile(Path("empty.z"), Path("back.txt"), {}), std::nullopt);
    EXPECT_TRUE(fs::exists(Path("back.txt")));
    EXPECT_EQ(ReadFile(Path("back.txt")), "");
}

TEST_F(CompressedFile, RefusesWhatIsNotACompressedFile) {
    std::string good = "\xA7" + LE32(4) + Zlib("abcd");
    std::string badStream = good;
    // The header takes 5 bytes, so index 8 is the fourth byte of the stream; the marker and length
    // stay valid.
    badStream[8] ^= 0x40;
    // The length must match the stream exactly: 3 is refused for a stream that yields 4 bytes. The
    // same list path serves all cases, so a line written by any refused file would show up.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another first byte", "\xA6" + LE32(4) + Zlib("abcd")},
        {"a plain text", "just text, not compressed"},
        {"an empty file", ""},
        {"a header cut short", std::string("\xA7\x04\x00", 3)},
        {"a negative length", "\xA7" + LE32(-5) + Zlib("abcd")},
        {"a length the stream does not give", "\xA7" + LE32(3) + Zlib("abcd")},
        {"a damaged stream", badStream},
    };
    fs::path list = Path("Dcp.ZPR");
    for (const Case& c : cases) {
        Write("in.z", c.bytes);
        EXPECT_EQ(DecompressFile(Path("in.z"), Path("out.txt"), list), "Invalid compressed file.")
            << c.what;
        EXPECT_FALSE(fs::exists(Path("out.txt"))) << c.what;
        EXPECT_FALSE(fs::exists(list)) << c.what;
    }
    // A missing input gives the same message as a bad one here, whereas CompressFile has a message
    // of its own for it.
    EXPECT_EQ(DecompressFile(Path("missing.z"), Path("out.txt"), list), "Invalid compressed file.");
}

TEST_F(CompressedFile, MissingInputIsReported) {
    EXPECT_EQ(CompressFile(Path("nothing.txt"), Path("out.z")),
              "Input File for Compression Cannot Be Found.");
    EXPECT_FALSE(fs::exists(Path("out.z")));
}

TEST_F(CompressedFile, UnwritableOutputIsReportedAndLeavesNothingBehind) {
    fs::path in = Write("sounds/blast.wav", "RIFF....WAVE");
    fs::create_directories(Path("taken.z"));
    Write("taken.z/inside", "a directory in the way");
    // The first output lacks its parent directory, and the second is a directory that isn't empty,
    // so neither can be created or replaced. The message carries only the input's file name,
    // without its path.
    for (const fs::path& out : {Path("no-such-dir/out.z"), Path("taken.z")}) {
        EXPECT_EQ(CompressFile(in, out),
                  "Compression of blast.wav failed. Output file may be in use.")
            << out;
    }
    EXPECT_EQ(ReadFile(Path("taken.z/inside")), "a directory in the way");
    size_t files = 0;
    for (auto& e : fs::recursive_directory_iterator(dir_.Path()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 2u); // the input and the file inside the directory, no partial output
}

TEST_F(CompressedFile, UnwritableDecompressionOutputIsAFailure) {
    Write("in.z", "\xA7" + LE32(4) + Zlib("abcd"));
    fs::path list = Path("Dcp.ZPR");
    EXPECT_EQ(DecompressFile(Path("in.z"), Path("no-such-dir/out.txt"), list),
              "Decompression of in.z failed. Output file may be in use.");
    // The list is only written for output that exists, otherwise the clean-up would be given a
    // path that was never created.
    EXPECT_FALSE(fs::exists(list));
}

TEST_F(CompressedFile, CleanUpSkipsMissingFilesAndLinesThatAreNotFullPaths) {
    fs::path a = Write("a.bmp", "a"), b = Write("b.bmp", "b"), c = Write("c.bmp", "c");
    fs::create_directories(Path("folder"));
    fs::path list =
        Write("Dcp.ZPR", a.string() + "\r\n" + Path("gone.bmp").string() + "\r\n" +
                             Path("folder").string() + "\r\nc.bmp\r\n" + b.string() + "\n");
    fs::path cwd = fs::current_path();
    // The working directory belongs to the whole process, so it is put back right after the call.
    fs::current_path(dir_.Path()); // "c.bmp" is a relative line and must not be taken
    RemoveTempFiles(list);
    fs::current_path(cwd);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b)); // a line ended by a line feed alone
    EXPECT_TRUE(fs::exists(c));
    EXPECT_TRUE(fs::is_directory(Path("folder")));
    EXPECT_FALSE(fs::exists(list));
    RemoveTempFiles(list); // no list: nothing happens
}

TEST_F(CompressedFile, StaleLinesOfKilledGamesGoWithTheirFiles) {
    // A killed game's private directory (no running program holds it), a running one's, a
    // file elsewhere and a line whose file is gone.
    fs::path stale = Write("zelk-Dead01/a.bmp", "a");
    Write("zelk-Dead01.lock", ""); // its lock file, which nothing holds any more
    TempDirectory running;
    ASSERT_TRUE(running.Valid()) << running.Error();
    fs::path live = running.Path() / "b.bmp";
    std::ofstream(live) << "b";
    fs::path elsewhere = Write("elsewhere/c.bmp", "c");
    fs::path list = Write("Dcp.ZPR", stale.string() + "\r\n" + live.string() + "\r\n" +
                                         Path("zelk-Gone00/d.bmp").string() + "\r\n" +
                                         elsewhere.string() + "\r\n");
    // Drops the line of the dead directory together with its file, and the line whose file is
    // gone. The live file is protected by its directory's owner still running, the other one by
    // lying outside such a directory.
    RemoveStaleTempFiles(list);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(elsewhere));
    EXPECT_EQ(ReadFile(list), live.string() + "\r\n" + elsewhere.string() + "\r\n");
    // With the private directory gone its line has nothing left to protect, while the line for the
    // file elsewhere stays in the list.
    running.Remove();
    RemoveStaleTempFiles(list);
    EXPECT_EQ(ReadFile(list), elsewhere.string() + "\r\n");
}

TEST(FileNameOnly, BothSeparators) {
    // Backslashes separate directories on every platform here, not only on Windows.
    EXPECT_EQ(FileNameOnly("C:\\game\\sounds\\blast.wav"), "blast.wav");
    EXPECT_EQ(FileNameOnly("/game/sounds/blast.wav"), "blast.wav");
    EXPECT_EQ(FileNameOnly("blast.wav"), "blast.wav");
    // As ReturnFileName: the spaces around the path go first.
    EXPECT_EQ(FileNameOnly("  C:\\game\\sounds\\blast.wav "), "blast.wav");
    EXPECT_EQ(FileNameOnly(" blast.wav "), "blast.wav");
}

} // namespace

// The new files of writes that a killed program cut short are removed by a later run; those of
// writes under way, and every other file, stay.
#include "../shell/temp_dir.h"
#include "platform/file_replace.h"
#include "platform/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace zelk;
namespace fs = std::filesystem;

namespace {

class FileReplaceTest : public TempDirTest {};

TEST_F(FileReplaceTest, TheNewFilesOfWritesCutShortGoAndWritesUnderWayStay) {
    ASSERT_EQ(ReplaceFileContents(dir_ / "save001.sav", "the save\r\n"), std::nullopt);
    for (const char* name :
         {"save001.sav.k1LLed", "save001.sav.Held01", "save001.sav.bak", "save001.sav.toolong1",
          "other.sav.aaaaaa", "a.png.x1y2z3", "b.png.Q9w8e7", "a.txt.x1y2z3"})
        Write(name, "part of a file");
    fs::create_symlink(dir_ / "other.sav.aaaaaa", dir_ / "save001.sav.L1nk00");
    // A write under way holds its new file.
    int held = ::open((dir_ / "save001.sav.Held01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_EQ(RemoveStaleReplacements(dir_ / "save001.sav"), 1);
    EXPECT_EQ(RemoveStaleReplacements(dir_ / "*.png"), 2);
    ::close(held);

    for (const char* gone : {"save001.sav.k1LLed", "a.png.x1y2z3", "b.png.Q9w8e7"})
        EXPECT_FALSE(fs::exists(dir_ / gone)) << gone;
    for (const char* kept :
         {"save001.sav", "save001.sav.Held01", "save001.sav.bak", "save001.sav.toolong1",
          "other.sav.aaaaaa", "a.txt.x1y2z3", "save001.sav.L1nk00"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir_ / kept))) << kept;
    EXPECT_EQ(ReadWholeFile(dir_ / "save001.sav"), "the save\r\n");
    // The write itself leaves nothing beside its file.
    ASSERT_EQ(ReplaceFileContents(dir_ / "save001.sav", "the next save\r\n"), std::nullopt);
    EXPECT_EQ(RemoveStaleReplacements(dir_ / "save001.sav"), 1); // only Held01, now free
}

} // namespace

/*
 * Checks the life of a TempDirectory: created under TMPDIR or /tmp, private to its owner, handed
 * over by moves and deleted with its contents at the end. Failure to create one shows in Valid()
 * and Error(). ScopedTmpDir changes the environment of the whole process, so these tests must not
 * run in parallel threads.
 */
#include "platform/temp_directory.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace zelk;

namespace {

// Sets TMPDIR for the length of a test and puts the old value back afterwards.
class ScopedTmpDir {
  public:
    explicit ScopedTmpDir(const std::string& value) {
        // Copied to a string because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        ::setenv("TMPDIR", value.c_str(), 1);
    }
    ~ScopedTmpDir() {
        if (old_) {
            ::setenv("TMPDIR", old_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

  private:
    // No value means TMPDIR was unset, which differs from set to an empty string.
    std::optional<std::string> old_;
};

TEST(TempDirectory, PrivateDirectoryUnderTmpdirRemovedAtTheEnd) {
    TempDirectory outer("zelk-test");
    ASSERT_TRUE(outer.Valid()) << outer.Error();
    // outer is made before TMPDIR changes and outlives env, so the old value is back before outer
    // is removed.
    ScopedTmpDir env(outer.Path().string());
    fs::path made;
    {
        TempDirectory dir("probe");
        ASSERT_TRUE(dir.Valid()) << dir.Error();
        made = dir.Path();
        EXPECT_EQ(made.parent_path(), outer.Path());
        EXPECT_EQ(made.filename().string().rfind("probe-", 0), 0u);
        EXPECT_NE(made, outer.Path());
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // The mask drops the file type bits; only the owner has access.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        fs::create_directories(made / "sub");
        std::ofstream(made / "sub" / "file.bin") << "data";
        // A link inside to a file outside: removal takes the link, not its target.
        std::ofstream(outer.Path() / "keep.txt") << "keep";
        fs::create_symlink(outer.Path() / "keep.txt", made / "link");
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(fs::exists(outer.Path() / "keep.txt"));
}

TEST(TempDirectory, TwoInstancesGetDifferentDirectories) {
    TempDirectory a, b;
    ASSERT_TRUE(a.Valid() && b.Valid());
    EXPECT_NE(a.Path(), b.Path());
}

TEST(TempDirectory, EmptyTmpdirMeansSlashTmp) {
    ScopedTmpDir env("");
    TempDirectory dir;
    ASSERT_TRUE(dir.Valid()) << dir.Error();
    EXPECT_EQ(dir.Path().parent_path(), fs::path("/tmp"));
}

TEST(TempDirectory, MovingHandsOverTheDirectory) {
    TempDirectory a;
    fs::path p = a.Path();
    TempDirectory b(std::move(a));
    // The source gives up ownership, so its destructor must not delete p.
    EXPECT_FALSE(a.Valid());
    EXPECT_EQ(b.Path(), p);
    TempDirectory c;
    fs::path q = c.Path();
    c = std::move(b);
    EXPECT_FALSE(fs::exists(q)); // the one c held before is gone
    EXPECT_TRUE(fs::exists(p));
    c.Remove();
    EXPECT_FALSE(fs::exists(p));
}

TEST(TempDirectory, FailureIsReportedNotHidden) {
    // The parent is missing too, and no fallback to /tmp is expected.
    ScopedTmpDir env("/nonexistent-zelk-dir/deeper");
    TempDirectory dir;
    EXPECT_FALSE(dir.Valid());
    EXPECT_TRUE(dir.Path().empty());
    EXPECT_NE(dir.Error().find("/nonexistent-zelk-dir/deeper"), std::string::npos) << dir.Error();
}

} // namespace

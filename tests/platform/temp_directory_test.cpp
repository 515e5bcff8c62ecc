/*
 * Runs the private temporary directories on the real file system: how one is made, moved, removed
 * with its contents, and cleared away later when its program was killed. Most of the work happens
 * below an outer directory that a test makes first and then names in TMPDIR, so the names and
 * counts it checks do not depend on what else lies in the system's own place. The handles are
 * destroyed in reverse order: the inner ones first, then TMPDIR gets its old value, and the outer
 * directory goes last.
 */
#include "platform/temp_directory.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace zelk;

namespace {

// Sets TMPDIR for the length of a test and puts the old value back afterwards.
class ScopedTmpDir {
  public:
    explicit ScopedTmpDir(const std::string& value) {
        // The old value is copied before setenv, which may overwrite the text that getenv points
        // to. A null leaves old_ empty, so a variable that was not set is told apart from one set
        // to nothing.
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        ::setenv("TMPDIR", value.c_str(), 1);
    }
    ~ScopedTmpDir() {
        // A variable that was not set has to be unset again: putting back an empty string would
        // leave it set for the tests that follow.
        if (old_) {
            ::setenv("TMPDIR", old_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

  private:
    std::optional<std::string> old_;
};

TEST(TempDirectory, PrivateDirectoryUnderTmpdirRemovedAtTheEnd) {
    TempDirectory outer("zelk-test");
    ASSERT_TRUE(outer.Valid()) << outer.Error();
    ScopedTmpDir env(outer.Path().string());
    fs::path made;
    {
        TempDirectory dir("probe");
        ASSERT_TRUE(dir.Valid()) << dir.Error();
        // Kept outside the block, because the checks after it need the path when dir no longer
        // exists.
        made = dir.Path();
        EXPECT_EQ(made.parent_path(), outer.Path());
        // rfind from position 0 can match only at the very start, which makes this a test for the
        // prefix.
        EXPECT_EQ(made.filename().string().rfind("probe-", 0), 0u);
        EXPECT_NE(made, outer.Path());
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // The mask drops the file type bits. 0700 leaves reading, writing and entering to the
        // owner alone.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        fs::create_directories(made / "sub");
        // The unnamed stream is closed at the end of the statement, so the data is in the file
        // before the directory is removed.
        std::ofstream(made / "sub" / "file.bin") << "data";
        // A link inside to a file outside: removal takes the link, not its target.
        std::ofstream(outer.Path() / "keep.txt") << "keep";
        fs::create_symlink(outer.Path() / "keep.txt", made / "link");
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(fs::exists(outer.Path() / "keep.txt"));
}

TEST(TempDirectory, TwoInstancesGetDifferentDirectories) {
    // Both live at once with the same default prefix and the same parent, so the rest of the name
    // has to tell them apart.
    TempDirectory a, b;
    ASSERT_TRUE(a.Valid() && b.Valid());
    EXPECT_NE(a.Path(), b.Path());
}

TEST(TempDirectory, EmptyTmpdirMeansSlashTmp) {
    // Here getenv gives an empty string and not null, a separate case from a variable that is not
    // set.
    ScopedTmpDir env("");
    TempDirectory dir;
    ASSERT_TRUE(dir.Valid()) << dir.Error();
    EXPECT_EQ(dir.Path().parent_path(), fs::path("/tmp"));
}

TEST(TempDirectory, MovingHandsOverTheDirectory) {
    TempDirectory a;
    fs::path p = a.Path();
    TempDirectory b(std::move(a));
    // NOLINTNEXTLINE(bugprone-use-after-move): the handle moved from owns nothing any more
    EXPECT_FALSE(a.Valid());
    EXPECT_EQ(b.Path(), p);
    TempDirectory c;
    fs::path q = c.Path();
    // Assigning to a handle that already owns a directory must remove that one first, or q would
    // stay on the disk with no owner.
    c = std::move(b);
    EXPECT_FALSE(fs::exists(q)); // the one c held before is gone
    EXPECT_TRUE(fs::exists(p));
    c.Remove();
    EXPECT_FALSE(fs::exists(p));
}

// A program that made its private temporary directory and was killed (SIGKILL) in the middle
// of its work; returns the directory it left.
fs::path DirectoryOfAKilledProgram() {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    pid_t child = ::fork();
    if (child == 0) {
        // The child pauses with dir still alive and is killed there, so no destructor runs and the
        // directory stays behind.
        TempDirectory dir;
        std::ofstream(dir.Path() / "extracted.bmp") << "half a picture";
        std::string path = dir.Path().string() + "\n";
        // The path is sent last. Once the parent has read the whole line, the directory and the
        // picture in it exist, and the kill cannot come too early.
        if (::write(pipeFds[1], path.data(), path.size()) < 0) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string path;
    char c;
    // The parent has closed its own writing end, so a child that dies early ends this loop with a
    // read of 0 instead of blocking it for good.
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
        path += c;
    ::close(pipeFds[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return path;
}

TEST(TempDirectory, TheDirectoriesOfKilledProgramsGoAndThoseInUseStay) {
    TempDirectory outer("zelk-test");
    ASSERT_TRUE(outer.Valid()) << outer.Error();
    ScopedTmpDir env(outer.Path().string());
    const fs::path& base = outer.Path();
    TempDirectory live;
    ASSERT_TRUE(live.Valid()) << live.Error();
    std::ofstream(live.Path() / "in-use.bmp") << "in use";
    const fs::path killed = DirectoryOfAKilledProgram();
    ASSERT_TRUE(fs::exists(killed / "extracted.bmp"));
    ASSERT_TRUE(fs::exists(killed.string() + ".lock"));
    // Made before lock files were kept: one untouched for two days goes, a recent one stays
    // (its program may still run).
    fs::create_directories(base / "zelk-0ld0ne" / "sub");
    // Set after "sub" was made, because creating an entry in a directory renews that directory's
    // time.
    fs::last_write_time(base / "zelk-0ld0ne",
                        fs::file_time_type::clock::now() - std::chrono::hours(48));
    fs::create_directories(base / "zelk-Recent");
    std::ofstream(base / "zelk-Gone22.lock") << ""; // its directory was never made
    // Not private temporary directories of the game, or not to be followed.
    fs::create_directories(base / "outside");
    std::ofstream(base / "outside" / "keep.txt") << "keep";
    fs::create_directory_symlink(base / "outside", base / "zelk-Link44");
    // Near misses: a longer ending, one of five characters instead of six, and another prefix.
    for (const char* other : {"zelk-settings-fuzz-1", "zelk-abc12", "other-abc123"})
        fs::create_directories(base / other);
    std::ofstream(base / "zelk-Fi1e33") << "a file";

    EXPECT_TRUE(TempDirectoryInUse(live.Path()));
    EXPECT_FALSE(TempDirectoryInUse(killed));
    // The two directories count, the killed program's and the old one. The lone lock file goes as
    // well but adds nothing to the number.
    EXPECT_EQ(RemoveStaleTempDirectories(), 2);

    EXPECT_TRUE(fs::exists(live.Path() / "in-use.bmp"));
    EXPECT_TRUE(fs::exists(live.Path().string() + ".lock"));
    EXPECT_TRUE(TempDirectoryInUse(live.Path()));
    // symlink_status looks at the entry itself, so a link left behind with no target would still
    // be noticed.
    for (const fs::path& gone : {killed, fs::path(killed.string() + ".lock"), base / "zelk-0ld0ne",
                                 base / "zelk-Gone22.lock"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(gone))) << gone;
    for (const char* kept : {"zelk-Recent", "zelk-Link44", "outside/keep.txt",
                             "zelk-settings-fuzz-1", "zelk-abc12", "other-abc123", "zelk-Fi1e33"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(base / kept))) << kept;
    const fs::path lock = live.Path().string() + ".lock";
    live.Remove();
    EXPECT_FALSE(fs::exists(lock));
}

TEST(TempDirectory, FailureIsReportedNotHidden) {
    ScopedTmpDir env("/nonexistent-zelk-dir/deeper");
    TempDirectory dir;
    // Failing to make the directory throws nothing: the handle is invalid, its path is empty, and
    // the error names the place that was tried.
    EXPECT_FALSE(dir.Valid());
    EXPECT_TRUE(dir.Path().empty());
    EXPECT_NE(dir.Error().find("/nonexistent-zelk-dir/deeper"), std::string::npos) << dir.Error();
}

} // namespace

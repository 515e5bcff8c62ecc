#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace zelk {

// A private directory that the program creates for itself under $TMPDIR (or /tmp when that
// is unset or empty), readable and writable by its owner only (mode 0700, made by mkdtemp so
// that no other user can take or foresee its name). It is removed with everything in it when
// the object ends. Files the program extracts go here, never into the shared /tmp itself.
//
// While it exists the object holds a lock on the file "<directory>.lock" beside it, so that a
// later run can tell the directory of a running program from one that a killed program left
// behind (RemoveStaleTempDirectories).
class TempDirectory {
  public:
    // Creates "<prefix>-XXXXXX" with a random suffix. On failure Path() is empty and Error()
    // says why.
    explicit TempDirectory(std::string_view prefix = "zelk");
    ~TempDirectory();
    TempDirectory(TempDirectory&& other) noexcept;
    TempDirectory& operator=(TempDirectory&& other) noexcept;
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool Valid() const { return !path_.empty(); }
    const std::string& Error() const { return error_; }

    // Removes the directory and its contents now; Path() is empty afterwards.
    void Remove();

  private:
    std::filesystem::path path_;
    std::string error_;
    int lock_ = -1; // the lock file, open and locked while the directory is in use
};

// The directory private temporary directories are made in: $TMPDIR, or /tmp.
std::filesystem::path TempBase();

// True when `name` has the form of a private temporary directory's name: "<prefix>-" and six
// letters or digits.
bool IsTempDirectoryName(std::string_view name, std::string_view prefix = "zelk");

// True when a running program holds `dir` as its private temporary directory, or when it has
// no lock file and changed within the last day (an earlier version's, which may still run).
bool TempDirectoryInUse(const std::filesystem::path& dir);

// Removes, with everything in them, the private temporary directories "<prefix>-XXXXXX" of
// TempBase() that are this user's and that no running program holds (those of a run that was
// killed), and their lock files. One without a lock file (made by an earlier version of the
// game, which may still run) goes once it has not changed for a day. Returns how many
// directories were removed.
int RemoveStaleTempDirectories(std::string_view prefix = "zelk");

} // namespace zelk

#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace zelk {

// A private directory that the program creates for itself under $TMPDIR (or /tmp when that
// is unset or empty), readable and writable by its owner only (mode 0700, made by mkdtemp so
// that no other user can take or foresee its name). It is removed with everything in it when
// the object ends. Files the program extracts go here, never into the shared /tmp itself.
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
};

} // namespace zelk

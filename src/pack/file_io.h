#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

// A file opened for reading at given offsets, without buffering: a pack reader reads its
// header, its directory and one entry in one call each.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const std::filesystem::path& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // True when the file is open and is a regular file.
    bool IsOpen() const { return fd_ >= 0; }
    // Why it could not be opened.
    const std::string& Error() const { return error_; }
    int64_t Size() const { return size_; }
    // Reads exactly `n` bytes at `offset`; false when they are not all in the file.
    bool ReadAt(int64_t offset, void* dest, size_t n) const;

  private:
    int fd_ = -1;
    int64_t size_ = 0;
    std::string error_;
};

// The whole content of a regular file, or nothing (with the reason in `error`).
std::optional<std::vector<unsigned char>> ReadFileBytes(const std::filesystem::path& path,
                                                        std::string& error);

// Writes `n` bytes as the whole content of `path`, replacing any file there. The bytes go to
// a new file beside it that is renamed over the old one only once it is complete, so a
// failed write (a full disk, say) leaves the old file as it was and no partial file behind.
// A symbolic link at `path` is replaced, not followed.
bool WriteFileReplacing(const std::filesystem::path& path, const void* data, size_t n,
                        std::string& error);

// Writes `n` bytes as a new file `path`, after removing whatever file has that name: a
// program that still has the old file open goes on reading the old content. For a directory
// of the program's own, where no other user can place anything; a failed write leaves no file.
bool WriteNewFile(const std::filesystem::path& path, const void* data, size_t n,
                  std::string& error);

} // namespace zelk

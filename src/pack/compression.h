#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The compression module: zlib's compress and uncompress on whole buffers, texts and files.
namespace zelk {

using Bytes = std::vector<unsigned char>;

// The first byte of a file written by CompressFile.
inline constexpr unsigned char CompressedFileMarker = 167;

// The output size every routine here gives zlib for a size n: n + 1% + 12, rounded to the
// nearest integer (100 gives 113, 0 gives 12).
int64_t Capacity(int64_t n);

// Replaces `buffer` with its zlib stream (default level). Returns zlib's status.
int CompressData(Bytes& buffer);

// Replaces `buffer` (a zlib stream) with what it decompresses to. `sizeHint` only sizes the
// output: a stream whose result is larger than Capacity(sizeHint) fails with Z_BUF_ERROR. The
// output is never made larger than any stream of this length can give, so that a damaged
// hint cannot ask for an absurd amount of memory. Returns zlib's status; after a failure the
// buffer holds whatever zlib left.
int DecompressData(Bytes& buffer, int32_t sizeHint);

// DecompressData from `n` bytes at `data` into `out`.
int DecompressInto(const unsigned char* data, size_t n, int32_t sizeHint, Bytes& out);
int DecompressInto(const unsigned char* data, size_t n, int32_t sizeHint, std::string& out);

// The same on texts that carry bytes, one character per byte.
int CompressText(std::string& text);
void DecompressText(std::string& text, int32_t originalSize);

// Writes `input` compressed as `output`: the marker byte, the original length as a 32-bit
// little-endian number, then the zlib stream. Returns what went wrong; nothing on success.
std::optional<std::string> CompressFile(const std::filesystem::path& input,
                                        const std::filesystem::path& output);

// Restores a file written by CompressFile. A file that is not in that format, or whose stream
// is damaged, is refused and nothing is written. When `tempList` is not empty the output's
// full path is appended to that temporary-file list. Returns what went wrong; nothing on
// success.
std::optional<std::string> DecompressFile(const std::filesystem::path& input,
                                          const std::filesystem::path& output,
                                          const std::filesystem::path& tempList);

// The path, without the spaces around it, without its directory part; both "/" and "\"
// separate.
std::string FileNameOnly(std::string_view path);

// Deletes every file named in the temporary-file list `tempList`, then the list itself. With
// `ours`, only the files of those lines go: another game running from the same installation
// lists its own copies there too and keeps them, and their lines, until it removes them
// itself; lines naming files that are gone are dropped.
void RemoveTempFiles(const std::filesystem::path& tempList,
                     const std::vector<std::string>* ours = nullptr);

// Takes off the temporary-file list what earlier runs left: the files in a private
// temporary directory that no running game holds (a killed game's), with their lines, and
// the lines of files that are gone. The lines of running games stay.
void RemoveStaleTempFiles(const std::filesystem::path& tempList);

// Appends `file` as one line (ended by CR LF) to the temporary-file list. False on failure.
bool AppendToTempList(const std::filesystem::path& tempList, const std::filesystem::path& file);

} // namespace zelk

#pragma once
#include "pack/file_io.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// A pack file: the signature, DataLength (signed 32-bit), the data area of DataLength bytes
// from offset 22, EntryCount n (signed 16-bit), then n + 1 directory records of 76 bytes, the
// first of them a placeholder of zero bytes. Integers are little-endian.
inline constexpr std::string_view PackSignature = "dDX Pack File v1.0";
inline constexpr std::string_view PackSignaturePrefix = "dDX Pack File";
inline constexpr int64_t PackHeaderSize = 22;
inline constexpr int64_t PackEntrySize = 76;
inline constexpr size_t PackNameSize = 64;
inline constexpr int32_t MaxPackEntries = 32767;

// One directory record. Both sizes are stored as the last byte index (the count minus 1).
struct PackEntry {
    int32_t FileOffset = 0;                    // from the start of the data area
    std::array<char, PackNameSize> Filename{}; // space-padded, no terminator
    int32_t FileLength = 0;                    // stored bytes minus 1
    int32_t OriginalLength = 0;                // original bytes minus 1

    // The name without its padding (leading and trailing spaces removed).
    std::string Name() const;
    // Stores `name` as it stands, padded with spaces or cut to its first 64 characters.
    void SetName(std::string_view name);
    // The stored 64 characters as they stand.
    std::string_view RawName() const { return {Filename.data(), Filename.size()}; }
};

void EncodePackEntry(const PackEntry& entry, unsigned char* out);
PackEntry DecodePackEntry(const unsigned char* in);
void PutInt32(unsigned char* p, int32_t v);
int32_t GetInt32(const unsigned char* p);

std::string TrimSpaces(std::string_view text);
// A name in double quotes, as the pack's messages show entry and file names.
std::string Quoted(std::string_view name);
std::string UpperCase(std::string_view text);
// Names compare with leading and trailing spaces removed, without regard to letter case.
bool NamesMatch(std::string_view a, std::string_view b);

// True when `name` can only name a file directly inside a directory: not empty, not "." or
// "..", and without "/", "\", NUL or a line break (the temporary-file list holds one path a
// line).
bool IsPlainFileName(std::string_view name);

// The directory of a pack file, read with every position checked against the file's size.
struct PackDirectory {
    int64_t FileSize = 0;
    std::string Signature;
    int32_t DataLength = 0;
    int16_t EntryCount = 0;
    std::vector<PackEntry> Entries; // records 0 to n; empty when the directory is unreadable
    std::string Problem;            // why it is unreadable; empty when it was read
};

// Reads the header, EntryCount and all records (the records in one read). A missing or empty
// file, or a directory that does not lie wholly inside the file, gives no entries and says
// why in Problem.
PackDirectory ReadPackDirectory(const ReadOnlyFile& file);

// Empty when the stored bytes of `entry` lie inside a file of `fileSize` bytes; else why not.
std::string EntryBoundsProblem(const PackEntry& entry, int64_t fileSize);

} // namespace zelk

/*
 * Converts between the bytes of a pack and its records, and holds the rules for comparing names
 * and for accepting positions. ReadPackDirectory goes from the header to the entry count to the
 * records, since each step gives the position or size of the next, and stops at the first value
 * that does not fit the file. It does not test where the entries' own bytes lie;
 * EntryBoundsProblem does that for one entry at a time.
 */
#include "pack/pack_format.h"

#include <algorithm>
#include <cstring>

namespace zelk {

// Shifting an unsigned value works alike for negative numbers and does not depend on the machine's
// byte order: 258 gives 2, 1, 0, 0.
void PutInt32(unsigned char* p, int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(u >> (8 * i));
}

int32_t GetInt32(const unsigned char* p) {
    uint32_t u = 0;
    // Each byte is widened to unsigned first; as a plain int, a top byte of 128 or more shifted by
    // 24 would reach the sign bit.
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(p[i]) << (8 * i);
    return static_cast<int32_t>(u);
}

std::string PackEntry::Name() const {
    return TrimSpaces(RawName());
}

void PackEntry::SetName(std::string_view name) {
    Filename.fill(' ');
    std::copy_n(name.begin(), std::min(name.size(), PackNameSize), Filename.begin());
}

// The positions follow from the field sizes: 4 bytes, 64 for the name, then 4 and 4, so `out`
// needs room for 76.
void EncodePackEntry(const PackEntry& entry, unsigned char* out) {
    PutInt32(out, entry.FileOffset);
    std::memcpy(out + 4, entry.Filename.data(), PackNameSize);
    PutInt32(out + 68, entry.FileLength);
    PutInt32(out + 72, entry.OriginalLength);
}

PackEntry DecodePackEntry(const unsigned char* in) {
    PackEntry entry;
    entry.FileOffset = GetInt32(in);
    std::memcpy(entry.Filename.data(), in + 4, PackNameSize);
    entry.FileLength = GetInt32(in + 68);
    entry.OriginalLength = GetInt32(in + 72);
    return entry;
}

std::string TrimSpaces(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// Changes only the letters a to z, whatever the locale; other bytes stay as they are.
std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return upper;
}

namespace {

// Returns a view into `text` instead of a copy, so NamesMatch allocates nothing.
std::string_view TrimmedView(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

} // namespace

bool NamesMatch(std::string_view a, std::string_view b) {
    a = TrimmedView(a);
    b = TrimmedView(b);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 5 is given because the set contains a NUL, at which a plain literal would end.
    return name.find_first_of(std::string_view("/\\\0\r\n", 5)) == std::string_view::npos;
}

PackDirectory ReadPackDirectory(const ReadOnlyFile& file) {
    PackDirectory dir;
    if (!file.IsOpen()) {
        dir.Problem = file.Error();
        return dir;
    }
    dir.FileSize = file.Size();
    if (dir.FileSize == 0) {
        dir.Problem = "the file is empty";
        return dir;
    }
    unsigned char header[PackHeaderSize];
    if (!file.ReadAt(0, header, sizeof header)) {
        dir.Problem = "the file is " + std::to_string(dir.FileSize) +
                      " bytes long, too short for a pack header (22 bytes)";
        return dir;
    }
    // The signature is handed over unjudged; CheckPack compares it.
    dir.Signature.assign(reinterpret_cast<const char*>(header), PackSignature.size());
    dir.DataLength = GetInt32(header + PackSignature.size());
    if (dir.DataLength < 0) {
        dir.Problem = "DataLength " + std::to_string(dir.DataLength) + " is negative";
        return dir;
    }
    // Computed in 64 bits, so a DataLength near the 32-bit limit cannot overflow.
    const int64_t countAt = PackHeaderSize + dir.DataLength;
    unsigned char count[2];
    if (!file.ReadAt(countAt, count, sizeof count)) {
        dir.Problem = "DataLength " + std::to_string(dir.DataLength) +
                      " puts the entry count at offset " + std::to_string(countAt) +
                      ", beyond the end of the file (" + std::to_string(dir.FileSize) + " bytes)";
        return dir;
    }
    // The cast brings back the sign: bytes 255 and 255 make 65535, which becomes -1 and is refused
    // below.
    dir.EntryCount = static_cast<int16_t>(count[0] | (count[1] << 8));
    if (dir.EntryCount < 0) {
        dir.Problem = "the entry count " + std::to_string(dir.EntryCount) + " is negative";
        return dir;
    }
    const int64_t records = int64_t{dir.EntryCount} + 1;
    const int64_t recordsAt = countAt + 2;
    // Tested before the buffer is allocated, so a false count cannot ask for more memory than the
    // file's size. With 0 entries the placeholder still needs its 76 bytes.
    if (recordsAt + records * PackEntrySize > dir.FileSize) {
        dir.Problem = "the directory of " + std::to_string(dir.EntryCount) + " entries at offset " +
                      std::to_string(recordsAt) + " needs " +
                      std::to_string(records * PackEntrySize) +
                      " bytes and runs beyond the end of the file (" +
                      std::to_string(dir.FileSize) + " bytes)";
        return dir;
    }
    std::vector<unsigned char> raw(static_cast<size_t>(records * PackEntrySize));
    if (!file.ReadAt(recordsAt, raw.data(), raw.size())) {
        dir.Problem = "the directory could not be read";
        return dir;
    }
    dir.Entries.reserve(static_cast<size_t>(records));
    for (int64_t i = 0; i < records; ++i)
        dir.Entries.push_back(DecodePackEntry(raw.data() + i * PackEntrySize));
    return dir;
}

std::string EntryBoundsProblem(const PackEntry& entry, int64_t fileSize) {
    if (entry.FileOffset < 0)
        return "its offset " + std::to_string(entry.FileOffset) + " is negative";
    if (entry.FileLength < 0)
        return "its stored size " + std::to_string(int64_t{entry.FileLength} + 1) +
               " is less than 1 byte";
    // FileOffset 10 and FileLength 4 mean 5 bytes at 32 to 36, so `end` is 37 and a file of 37
    // bytes is just long enough. The limit is the whole file, not the data area, which CheckPack
    // tests separately.
    const int64_t start = PackHeaderSize + entry.FileOffset;
    const int64_t end = start + entry.FileLength + 1;
    if (end > fileSize)
        return "its stored bytes (offset " + std::to_string(start) + ", " +
               std::to_string(int64_t{entry.FileLength} + 1) +
               " bytes) run beyond the end of the file (" + std::to_string(fileSize) + " bytes)";
    return {};
}

} // namespace zelk

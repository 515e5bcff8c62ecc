/*
 * Serves single pack entries as bytes in memory. The constructor reads the directory once; Read
 * then looks a name up in it, fetches the stored bytes from the file that stays open and
 * decompresses them into the caller's string.
 */
#include "pack/pack_reader.h"

#include <zlib.h>

namespace zelk {

PackReader::PackReader(const std::filesystem::path& pack) : file_(pack) {
    dir_ = ReadPackDirectory(file_);
}

bool PackReader::Read(std::string_view name, std::string& out, std::string& problem) {
    if (!dir_.Problem.empty()) {
        problem = "the pack cannot be read: " + dir_.Problem;
        return false;
    }
    // Index 0 is the placeholder record, so the search starts at 1. The first match decides the
    // result, even when it turns out to be damaged.
    for (size_t i = 1; i < dir_.Entries.size(); ++i) {
        const PackEntry& entry = dir_.Entries[i];
        if (!NamesMatch(entry.RawName(), name)) continue;
        if (std::string bounds = EntryBoundsProblem(entry, dir_.FileSize); !bounds.empty()) {
            problem = "entry " + Quoted(entry.Name()) + " is damaged: " + bounds;
            return false;
        }
        // FileLength is the stored size minus 1: a value of 99 means 100 bytes.
        stored_.resize(static_cast<size_t>(entry.FileLength) + 1);
        if (!file_.ReadAt(PackHeaderSize + entry.FileOffset, stored_.data(), stored_.size())) {
            problem = "entry " + Quoted(entry.Name()) + " could not be read";
            return false;
        }
        int status = DecompressInto(stored_.data(), stored_.size(), entry.OriginalLength, out);
        if (status != Z_OK) {
            problem = "entry " + Quoted(entry.Name()) +
                      " is damaged: its stored bytes do not decompress (zlib status " +
                      std::to_string(status) + ")";
            out.clear();
            return false;
        }
        return true;
    }
    problem = "entry " + Quoted(TrimSpaces(name)) + " is not in the pack";
    return false;
}

} // namespace zelk

/*
 * Gathers the faults of a whole pack in two lists, so one run can report many of them; only a
 * directory that cannot be read ends it early. Control goes from the directory as a whole to each
 * entry in turn, where the name, the position and the decompressed size are tested. The loop also
 * records the byte ranges of entries that lie inside the file, and a sorted sweep over those
 * ranges finds the overlaps at the end.
 */
#include "pack/pack_check.h"

#include "pack/compression.h"
#include "pack/pack_format.h"

#include <algorithm>
#include <map>
#include <zlib.h>

namespace zelk {

PackCheck CheckPack(const std::filesystem::path& pack) {
    PackCheck check;
    auto problem = [&](std::string text) { check.Problems.push_back(std::move(text)); };
    auto warning = [&](std::string text) { check.Warnings.push_back(std::move(text)); };
    ReadOnlyFile file(pack);
    PackDirectory dir = ReadPackDirectory(file);
    // Tested before the early return, so a file with another signature and an unreadable directory
    // can get both messages. Only the prefix counts: a different version text after it passes.
    if (dir.FileSize >= int64_t(PackSignaturePrefix.size()) &&
        dir.Signature.compare(0, PackSignaturePrefix.size(), PackSignaturePrefix) != 0) {
        problem("the file does not begin with the signature \"" + std::string(PackSignaturePrefix) +
                "\"");
    }
    if (!dir.Problem.empty()) {
        problem(dir.Problem);
        return check;
    }
    check.Entries = dir.EntryCount;
    // Record 0 exists whenever Problem is empty: a negative count is refused, and the directory
    // holds EntryCount + 1 records.
    const PackEntry& placeholder = dir.Entries[0];
    if (placeholder.FileOffset != 0 || placeholder.FileLength != 0 ||
        placeholder.OriginalLength != 0 ||
        std::any_of(placeholder.Filename.begin(), placeholder.Filename.end(),
                    [](char c) { return c != 0; })) {
        warning("directory record 0 (the placeholder) is not all zero bytes");
    }
    // With DataLength 100 and 2 entries the data ends at 122 and the directory at 122 + 2 + 3 * 76
    // = 352.
    const int64_t dataEnd = PackHeaderSize + dir.DataLength;
    const int64_t directoryEnd = dataEnd + 2 + PackEntrySize * (int64_t{dir.EntryCount} + 1);
    if (directoryEnd < dir.FileSize) {
        warning(std::to_string(dir.FileSize - directoryEnd) +
                " bytes follow the end of the directory");
    }
    struct Span {
        int64_t start, end;
        int entry;
    };
    std::vector<Span> spans;
    std::map<std::string, int> firstOfName;
    Bytes stored, original;
    for (int i = 1; i <= dir.EntryCount; ++i) {
        const PackEntry& entry = dir.Entries[i];
        const std::string name = entry.Name();
        const std::string which = "entry " + std::to_string(i) + " \"" + name + "\"";
        if (!IsPlainFileName(name)) {
            warning(which + ": the name is not a plain file name; it is never extracted");
        }
        // emplace keeps the value already there, so a third entry of the same name is also
        // reported against the first.
        auto [first, isNew] = firstOfName.emplace(UpperCase(name), i);
        if (!isNew) {
            warning(which + ": entry " + std::to_string(first->second) +
                    " has the same name, so a lookup never reaches this one");
        }
        // Must come before the resize below, which needs a FileLength that is not negative and is
        // limited by the file's size.
        if (std::string bounds = EntryBoundsProblem(entry, dir.FileSize); !bounds.empty()) {
            problem(std::string(which).append(": ").append(bounds));
            continue;
        }
        const int64_t start = PackHeaderSize + entry.FileOffset;
        const int64_t end = start + entry.FileLength + 1;
        // Such an entry still lies inside the file, so it goes on to the decompression and overlap
        // tests.
        if (end > dataEnd) {
            problem(which + ": its stored bytes (offset " + std::to_string(start) + ", " +
                    std::to_string(int64_t{entry.FileLength} + 1) +
                    " bytes) run past the data area into the directory");
        }
        spans.push_back({start, end, i});
        stored.resize(static_cast<size_t>(entry.FileLength) + 1);
        if (!file.ReadAt(start, stored.data(), stored.size())) {
            problem(which + ": its stored bytes could not be read");
            continue;
        }
        // Sizes are stored minus 1: an OriginalLength of 99 must give 100 bytes.
        int status = DecompressInto(stored.data(), stored.size(), entry.OriginalLength, original);
        if (status != Z_OK) {
            problem(which + ": its stored bytes do not decompress (zlib status " +
                    std::to_string(status) + ")");
        } else if (int64_t(original.size()) != int64_t{entry.OriginalLength} + 1) {
            problem(which + ": it decompresses to " + std::to_string(original.size()) +
                    " bytes, but the directory gives " +
                    std::to_string(int64_t{entry.OriginalLength} + 1));
        }
    }
    // Entries that share stored bytes: each is named once, with an entry it overlaps.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.start != b.start ? a.start < b.start : a.entry < b.entry;
    });
    std::vector<std::pair<int, int>> overlaps;
    const Span* reach = nullptr; // the span so far that reaches furthest
    // Comparing with the previous span alone would miss overlaps: of 22-60, 24-26 and 28-30 the
    // third clears the second but lies within the first. Ends are exclusive, so spans that merely
    // touch do not overlap.
    for (const Span& span : spans) {
        if (reach != nullptr && span.start < reach->end)
            overlaps.emplace_back(std::max(span.entry, reach->entry),
                                  std::min(span.entry, reach->entry));
        if (reach == nullptr || span.end > reach->end) reach = &span;
    }
    std::sort(overlaps.begin(), overlaps.end());
    for (auto [later, earlier] : overlaps) {
        problem("entry " + std::to_string(later) + " \"" + dir.Entries[later].Name() +
                "\": its stored bytes overlap those of entry " + std::to_string(earlier));
    }
    return check;
}

} // namespace zelk

/*
 * Moves entries between pack files, an in-memory pack and single files on disk. Extracting from a
 * pack file reads its directory afresh on each call, checks an entry's name and bounds, reads its
 * stored bytes and hands them to WriteEntry, which decompresses and writes them. Building works on
 * three parallel vectors, entries_, data_ and deleted_, with a placeholder at index 0: importing
 * appends, deleting only marks, and SavePack drops the marked entries, assigns offsets and writes
 * the file in one go. Errors is shared and many operations clear it at their start, so read it
 * before the next call.
 */
#include "pack/power_packer.h"

#include "core/fatal_error.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>
#include <zlib.h>

namespace zelk {

namespace fs = std::filesystem;

namespace {

fs::path TrimmedDirectory(const fs::path& dir) {
    return fs::path(TrimSpaces(dir.string()));
}

} // namespace

PowerPacker::PowerPacker(fs::path appDirectory) : appDirectory_(std::move(appDirectory)) {}

// The body runs before the members are destroyed, so the listed copies are dealt with while temp_
// still holds the directory they lie in.
PowerPacker::~PowerPacker() {
    // What is still extracted goes with the reader, and its list with it, however the program
    // ends; the private temporary directory follows.
    if (!appDirectory_.empty()) KillTempFiles();
}

// Belongs before the first extraction: KillTempFiles goes by the list under the directory set at
// the time it is called.
void PowerPacker::SetAppDirectory(fs::path appDirectory) {
    appDirectory_ = std::move(appDirectory);
}

// The empty path is the sign for keeping no list; LoadFromPack and Decompress test for it before
// they record anything.
fs::path PowerPacker::TempListPath() const {
    if (appDirectory_.empty()) return {};
    return ResolvePath(appDirectory_, "\\Dcp.ZPR");
}

// --- Reading ---

fs::path PowerPacker::LoadFromPack(const fs::path& PackName, std::string_view FName) {
    ProcStatus = false;
    Errors.clear();
    // The extracted copy is named as the caller wrote the name, so that the path returned
    // below names the file that was written on a file system that tells letter case apart.
    // Such a name must stay inside the temporary directory.
    if (!IsPlainFileName(FName)) {
        Errors.push_back("the entry name " + Quoted(FName) +
                         " is not a plain file name, so it is not extracted");
        // Each early return sets this back to true, or the operation would look unfinished for
        // good.
        ProcStatus = true;
        return {};
    }
    fs::path temp = TempDirectory();
    if (temp.empty()) {
        ProcStatus = true;
        return {};
    }
    fs::path result = temp / std::string(FName);
    // FName serves twice, as the name to look for and as the output name, so that the file lands
    // at the path held in result.
    if (!ExportOne(PackName, FName, temp, FName)) {
        // A copy left by an earlier extraction (from another pack, say) must not pass for
        // this one.
        std::error_code ec;
        fs::remove(result, ec);
    }
    // The path is recorded and returned even when the extraction failed; a caller learns of the
    // failure from Errors alone, as RequireFromPack does.
    if (fs::path list = TempListPath(); !list.empty()) {
        AppendToTempList(list, result);
        listed_.push_back(result.string());
    }
    ProcStatus = true;
    return result;
}

bool PowerPacker::ExportFileFromPack(const fs::path& PackName, std::string_view FName,
                                     const fs::path& DestDir) {
    ProcStatus = false;
    Errors.clear();
    // The empty output name makes ExportOne use the entry's stored name and replace an existing
    // file in the ordinary way.
    bool ok = ExportOne(PackName, FName, DestDir, {});
    ProcStatus = true;
    return ok;
}

// Its callers clear Errors and set ProcStatus around it; here problems are only appended. The
// first entry whose name matches settles the result: if it is refused or damaged, the search ends
// with false and a later entry of the same name is not tried.
bool PowerPacker::ExportOne(const fs::path& PackName, std::string_view FName,
                            const fs::path& DestDir, std::string_view outputName) {
    ReadOnlyFile file(PackName);
    PackDirectory dir = ReadPackDirectory(file);
    if (!dir.Problem.empty()) {
        Errors.push_back("the pack cannot be read: " + dir.Problem);
        return false;
    }
    CurrentText = "Pack Index Loaded.";
    for (size_t i = 1; i < dir.Entries.size(); ++i) {
        const PackEntry& entry = dir.Entries[i];
        if (!NamesMatch(entry.RawName(), FName)) continue;
        std::string name = outputName.empty() ? entry.Name() : std::string(outputName);
        if (!IsPlainFileName(name)) {
            Errors.push_back("the entry name " + Quoted(name) +
                             " is not a plain file name, so it is not extracted");
            return false;
        }
        CurrentText = "Exporting " + std::string(entry.RawName());
        // FileLength comes from the pack, so it is checked before it sizes a buffer and places a
        // read. Unchecked, a value such as -2 would turn into an enormous size_t.
        if (std::string problem = EntryBoundsProblem(entry, dir.FileSize); !problem.empty()) {
            Errors.push_back("entry " + Quoted(entry.Name()) + " is damaged: " + problem);
            return false;
        }
        // The field holds the stored size minus 1, so a FileLength of 499 reads 500 bytes,
        // starting FileOffset bytes after the pack header.
        work_.resize(static_cast<size_t>(entry.FileLength) + 1);
        if (!file.ReadAt(PackHeaderSize + entry.FileOffset, work_.data(), work_.size())) {
            Errors.push_back("entry " + Quoted(entry.Name()) + " could not be read");
            return false;
        }
        // LoadFromPack writes into the private temporary directory, where a new file can
        // simply take the name; elsewhere a file is replaced only once the new one is whole.
        return WriteEntry(entry, work_.data(), TrimmedDirectory(DestDir) / name,
                          !outputName.empty());
    }
    Errors.push_back("entry " + Quoted(TrimSpaces(FName)) + " is not in the pack");
    return false;
}

// The last step of every extraction, from a file or from memory. `stored` must hold FileLength + 1
// bytes. The entry is decompressed whole into output_ before the output path is touched, so
// damaged bytes never replace a file that is already there. Each failure adds one text to Errors,
// and callers need not add their own.
bool PowerPacker::WriteEntry(const PackEntry& entry, const unsigned char* stored,
                             const fs::path& output, bool privateDirectory) {
    Bytes& original = output_;
    int status = DecompressInto(stored, static_cast<size_t>(entry.FileLength) + 1,
                                entry.OriginalLength, original);
    if (status != Z_OK) {
        Errors.push_back("entry " + Quoted(entry.Name()) +
                         " is damaged: its stored bytes do not decompress (zlib status " +
                         std::to_string(status) + ")");
        return false;
    }
    std::string error;
    bool written = privateDirectory
                       ? WriteNewFile(output, original.data(), original.size(), error)
                       : WriteFileReplacing(output, original.data(), original.size(), error);
    if (!written) {
        Errors.push_back("entry " + Quoted(entry.Name()) + " could not be written: " + error);
        return false;
    }
    return true;
}

void PowerPacker::KillTempFiles() {
    // Only what this reader listed: another game may be running from the same installation.
    RemoveTempFiles(TempListPath(), &listed_);
    // Forgotten once removed, so that a second call, such as the destructor's after one by the
    // program, does not hand over the same paths again.
    listed_.clear();
}

// A failed creation is not final: temp_ then holds an invalid object, and the next call tries
// again. Each failed try adds its text to Errors.
fs::path PowerPacker::TempDirectory() {
    if (!temp_ || !temp_->Valid()) {
        temp_.emplace("zelk");
        if (!temp_->Valid()) {
            Errors.push_back(temp_->Error());
            return {};
        }
    }
    return temp_->Path();
}

// Paths returned by earlier LoadFromPack calls are of no use after this; the next TempDirectory
// call creates a new directory.
void PowerPacker::RemoveTempDirectory() {
    temp_.reset();
}

// Looks at the first bytes only, so true says nothing about the directory or the entries. Errors
// and ProcStatus are left alone.
bool PowerPacker::CheckValidPackage(const fs::path& PackName) const {
    ReadOnlyFile file(PackName);
    char start[PackSignaturePrefix.size()];
    return file.ReadAt(0, start, sizeof start) &&
           std::string_view(start, sizeof start) == PackSignaturePrefix;
}

// The old content is dropped first, so a pack with an unreadable directory leaves the memory
// empty. A bad entry is skipped and the rest still load, which shifts the numbering: if entry 2 of
// 3 is left out, the file's entry 3 gets index 2 in memory, while the error texts keep the file's
// numbers.
bool PowerPacker::LoadPackIntoMemory(const fs::path& PackName) {
    ClearMemory();
    ProcStatus = false;
    Errors.clear();
    ReadOnlyFile file(PackName);
    PackDirectory dir = ReadPackDirectory(file);
    if (!dir.Problem.empty()) {
        Errors.push_back("the pack cannot be read: " + dir.Problem);
        ProcStatus = true;
        return false;
    }
    signature_ = dir.Signature;
    dataLength_ = dir.DataLength;
    CurrentText = "Pack Index Loaded.";
    int64_t end = 0;
    int64_t loaded = 0;
    for (size_t i = 1; i < dir.Entries.size(); ++i) {
        const PackEntry& entry = dir.Entries[i];
        if (std::string problem = EntryBoundsProblem(entry, dir.FileSize); !problem.empty()) {
            Errors.push_back("entry " + std::to_string(i) + " " + Quoted(entry.Name()) +
                             " is left out: " + problem);
            continue;
        }
        // Each entry is held separately, so entries that share their bytes could add up to
        // far more memory than the file is long; no more than the file's size is loaded.
        loaded += int64_t{entry.FileLength} + 1;
        if (loaded > dir.FileSize) {
            // Taken back because the entry is not held, so a smaller one can still fit. With a
            // file of 1000 bytes and 700 loaded, an entry of 400 is left out, the total returns to
            // 700, and a later entry of 200 is kept.
            loaded -= int64_t{entry.FileLength} + 1;
            Errors.push_back("entry " + std::to_string(i) + " " + Quoted(entry.Name()) +
                             " is left out: the entries' stored bytes add up to more than the "
                             "file holds, so they overlap");
            continue;
        }
        Bytes stored(static_cast<size_t>(entry.FileLength) + 1);
        if (!file.ReadAt(PackHeaderSize + entry.FileOffset, stored.data(), stored.size())) {
            Errors.push_back("entry " + std::to_string(i) + " " + Quoted(entry.Name()) +
                             " is left out: it could not be read");
            continue;
        }
        // The three vectors grow together, and only once the bytes are in hand, so that one index
        // names an entry, its bytes and its mark.
        entries_.push_back(entry);
        data_.push_back(std::move(stored));
        deleted_.push_back(false);
        // Offsets stay as the file has them, gaps included, so the next free offset is the
        // furthest end and not a sum: an entry at offset 100 with FileLength 49 ends at 150.
        end = std::max<int64_t>(end, int64_t{entry.FileOffset} + entry.FileLength + 1);
    }
    // Entries lie inside a file shorter than 2 GiB here, so the end fits.
    nextOffset_ = static_cast<int32_t>(std::min<int64_t>(end, std::numeric_limits<int32_t>::max()));
    CurrentText = "Pack Loaded.";
    ProcStatus = true;
    return Errors.empty();
}

void PowerPacker::GetPackFileList(const fs::path& PackName) {
    Errors.clear();
    ReadOnlyFile file(PackName);
    PackDirectory dir = ReadPackDirectory(file);
    if (!dir.Problem.empty()) Errors.push_back("the pack cannot be read: " + dir.Problem);
    // The placeholder is left out of the listing. With no records at all, begin() + 1 would step
    // past the end, hence the empty range in that case.
    fileList_.assign(dir.Entries.empty() ? dir.Entries.end() : dir.Entries.begin() + 1,
                     dir.Entries.end());
}

// Relies on the placeholder at index 0, which the initial value, ClearMemory and ReorganisePack
// provide. The listing is a copy, so later changes show only after another call.
void PowerPacker::GetMemoryFileList() {
    fileList_.assign(entries_.begin() + 1, entries_.end());
}

// Callers count from 1 but fileList_ holds no placeholder, so Index 3 reads element 2.
PackageListType PowerPacker::PackageList(int16_t Index) const {
    PackageListType item;
    if (Index < 1 || Index > NOFInPack()) return item;
    const PackEntry& entry = fileList_[Index - 1];
    item.FileOffset = entry.FileOffset;
    item.Filename = entry.Name();
    item.FileLength = entry.FileLength;
    return item;
}

// Unlike the listing, deleted_ has a placeholder, so pNum is used unshifted. Right after
// GetMemoryFileList the same number names the same entry here and in PackageList.
bool PowerPacker::IsDeleted(int16_t pNum) const {
    return pNum >= 1 && pNum <= EntryCount() && deleted_[pNum];
}

// Gives the text after the last dot in upper case: "tiles.bmp" becomes "BMP". A name without a dot
// comes back whole, "readme" as "README", and one that ends in a dot gives an empty text.
std::string PowerPacker::ReturnExtension(std::string_view pName) {
    std::string text = TrimSpaces(pName);
    size_t dot = text.find_last_of('.');
    return UpperCase(dot == std::string::npos ? text : text.substr(dot + 1));
}

std::string PowerPacker::ReturnFileName(std::string_view pName) {
    return FileNameOnly(TrimSpaces(pName));
}

// Either kind of slash separates: "gfx/tiles.bmp" gives "gfx". The slash itself is dropped, and a
// name without one gives an empty text.
std::string PowerPacker::ReturnDirectory(std::string_view pName) {
    std::string text = TrimSpaces(pName);
    size_t cut = text.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : text.substr(0, cut);
}

// --- Building and changing ---

bool PowerPacker::ImportFromDisk(const fs::path& FName) {
    return ImportFromDisk(FName, ReturnFileName(FName.string()));
}

// Every check, the reading and the compression come before nextOffset_ and the three vectors
// change, so a refused file leaves the in-memory pack as it was.
bool PowerPacker::ImportFromDisk(const fs::path& FName, std::string_view entryName) {
    Errors.clear();
    const std::string bare = ReturnFileName(FName.string());
    auto refuse = [&](const std::string& text) {
        Errors.push_back(text);
        ProcStatus = true;
        return false;
    };
    std::error_code ec;
    // The status is that of a symbolic link itself, so a link whose target is missing passes as
    // found and goes on to the read.
    if (!fs::exists(fs::symlink_status(FName, ec)))
        return refuse(bare + " could not be found to import.");
    if (fs::is_directory(FName, ec)) {
        Errors.push_back(FName.string() + " is a directory");
        return false;
    }
    // Entries marked deleted still count towards the limit until ReorganisePack drops them.
    if (EntryCount() >= MaxPackEntries)
        return refuse(bare + " could not be imported: a pack holds at most " +
                      std::to_string(MaxPackEntries) + " entries.");
    ProcStatus = false;
    CurrentText = "Importing File " + FName.string();
    std::string error;
    auto data = ReadFileBytes(FName, error);
    if (!data) return refuse(bare + " could not be read to import (" + error + ").");
    const auto limit = static_cast<size_t>(std::numeric_limits<int32_t>::max());
    if (data->size() > limit) return refuse(bare + " is too large for a pack.");
    PackEntry entry;
    // Taken before CompressData, which works in place and leaves the stored bytes in data. The
    // field is the size minus 1: a file of 10 bytes gives 9 and an empty one -1, hence the signed
    // arithmetic.
    entry.OriginalLength = static_cast<int32_t>(int64_t(data->size()) - 1);
    CompressData(*data);
    // The data area holds every entry's stored bytes and one spare byte each.
    if (int64_t{nextOffset_} + int64_t(data->size()) + EntryCount() + 1 > int64_t(limit))
        return refuse(bare + " could not be imported: the pack would exceed 2 GiB.");
    entry.FileLength = static_cast<int32_t>(data->size() - 1);
    entry.FileOffset = nextOffset_;
    // Moves on by the full stored size, one more than FileLength: 500 bytes at offset 0 give a
    // FileLength of 499 and a next offset of 500.
    nextOffset_ += static_cast<int32_t>(data->size());
    entry.SetName(entryName);
    entries_.push_back(entry);
    data_.push_back(std::move(*data));
    deleted_.push_back(false);
    ProcStatus = true;
    return true;
}

// Only sets the mark; the bytes and offsets stay until ReorganisePack. Marked entries are passed
// over, so with two entries of one name a second call marks the second. An unknown name changes
// nothing and adds no error.
void PowerPacker::DeleteFile(std::string_view Filename) {
    for (size_t i = 1; i < entries_.size(); ++i) {
        if (!deleted_[i] && NamesMatch(entries_[i].RawName(), Filename)) {
            deleted_[i] = true;
            return;
        }
    }
}

// Names need not be unique: when the new one is already taken, a lookup settles on the first
// match. An unknown old name is passed over silently.
void PowerPacker::RenameFile(std::string_view OldFileName, std::string_view NewFileName) {
    for (size_t i = 1; i < entries_.size(); ++i) {
        if (NamesMatch(entries_[i].RawName(), OldFileName)) {
            entries_[i].SetName(NewFileName);
            return;
        }
    }
}

// Later entries move down: with entry 2 of 4 dropped, 3 and 4 become 2 and 3, so indexes and
// listings taken earlier no longer fit. Without a marked entry nothing changes, not even the
// offsets, which is why SavePack calls LayOut itself.
void PowerPacker::ReorganisePack() {
    if (std::find(deleted_.begin() + 1, deleted_.end(), true) == deleted_.end()) return;
    std::vector<PackEntry> entries{PackEntry{}};
    std::vector<Bytes> data{Bytes{}};
    for (size_t i = 1; i < entries_.size(); ++i) {
        if (deleted_[i]) continue;
        entries.push_back(entries_[i]);
        data.push_back(std::move(data_[i]));
    }
    entries_ = std::move(entries);
    data_ = std::move(data);
    deleted_.assign(entries_.size(), false);
    LayOut();
}

// Places the entries end to end in index order: FileLength values of 99 and 49 give offsets 0 and
// 100 and a nextOffset_ of 150. The sum runs in 64 bits, and SavePack refuses an oversized total
// before it uses the offsets.
void PowerPacker::LayOut() {
    int64_t next = 0;
    for (size_t i = 1; i < entries_.size(); ++i) {
        entries_[i].FileOffset = static_cast<int32_t>(next);
        next += int64_t{entries_[i].FileLength} + 1;
    }
    nextOffset_ =
        static_cast<int32_t>(std::min<int64_t>(next, std::numeric_limits<int32_t>::max()));
}

// Builds the whole file in memory: signature, data length, data area, 16-bit entry count, then the
// records. Marked entries are dropped before anything can fail, so they are gone from memory even
// when the save does not succeed.
bool PowerPacker::SavePack(const fs::path& FName) {
    Errors.clear();
    ReorganisePack();
    // Entries loaded from a pack of another layout are laid out afresh as well, so that each
    // entry's bytes lie inside the data area that DataLength describes.
    LayOut();
    ProcStatus = false;
    int64_t dataLength = 0;
    // Each entry counts for its FileLength + 1 stored bytes and a spare one. LayOut leaves no
    // gaps, so the spare bytes gather as zeros at the end of the data area: FileLength values of
    // 99 and 49 fill 150 of 152 bytes.
    for (size_t i = 1; i < entries_.size(); ++i)
        dataLength += int64_t{entries_[i].FileLength} + 2;
    if (dataLength > std::numeric_limits<int32_t>::max()) {
        Errors.push_back("the pack would exceed 2 GiB");
        ProcStatus = true;
        return false;
    }
    const int64_t countAt = PackHeaderSize + dataLength;
    // Room for the two count bytes and for entries_.size() records, placeholder included, so one
    // record more than the count says.
    Bytes file(static_cast<size_t>(countAt + 2 + PackEntrySize * int64_t(entries_.size())), 0);
    std::memcpy(file.data(), PackSignature.data(), PackSignature.size());
    PutInt32(&file[PackSignature.size()], static_cast<int32_t>(dataLength));
    // Needs data_[i] to hold exactly FileLength + 1 bytes, as loading and importing leave it; a
    // longer one would run into the next entry.
    for (size_t i = 1; i < entries_.size(); ++i) {
        std::copy(data_[i].begin(), data_[i].end(),
                  file.begin() + PackHeaderSize + entries_[i].FileOffset);
    }
    const auto n = static_cast<uint16_t>(EntryCount());
    // The low byte goes first: 300 entries are stored as 44 and 1.
    file[countAt] = static_cast<unsigned char>(n & 0xFF);
    file[countAt + 1] = static_cast<unsigned char>(n >> 8);
    // Record 0 stays all zero.
    for (size_t i = 1; i < entries_.size(); ++i)
        EncodePackEntry(entries_[i], &file[countAt + 2 + PackEntrySize * int64_t(i)]);
    std::string error;
    if (!WriteFileReplacing(FName, file.data(), file.size(), error)) {
        Errors.push_back("the pack could not be written: " + error);
        ProcStatus = true;
        return false;
    }
    // Updated only after the write succeeded, so on failure both still describe the pack loaded or
    // saved before.
    signature_ = PackSignature;
    dataLength_ = static_cast<int32_t>(dataLength);
    CurrentText = "Pack Saved";
    ProcStatus = true;
    return true;
}

// Each vector gets its placeholder back instead of becoming empty, because EntryCount subtracts 1
// and the loops start at index 1. Errors and the listing are not touched.
void PowerPacker::ClearMemory() {
    ProcStatus = false;
    entries_.assign(1, PackEntry{});
    data_.assign(1, Bytes{});
    deleted_.assign(1, false);
    nextOffset_ = 0;
    ProcStatus = true;
    CurrentText = "Memory Cleared";
}

bool PowerPacker::ExportFileFromMemory(std::string_view FName, const fs::path& DestDir) {
    ProcStatus = false;
    Errors.clear();
    bool ok = false;
    // Tells an entry that is absent from one that was found but could not be extracted, so that
    // the latter does not also get the "not in the pack" text.
    bool found = false;
    for (size_t i = 1; i < entries_.size() && !found; ++i) {
        if (deleted_[i] || !NamesMatch(entries_[i].RawName(), FName)) continue;
        found = true;
        const std::string name = entries_[i].Name();
        if (!IsPlainFileName(name)) {
            Errors.push_back("the entry name " + Quoted(name) +
                             " is not a plain file name, so it is not extracted");
            break;
        }
        CurrentText = "Exporting " + std::string(entries_[i].RawName());
        // WriteEntry takes the buffer's length from FileLength, so a shorter buffer would be read
        // past its end.
        if (data_[i].size() != static_cast<size_t>(entries_[i].FileLength) + 1) {
            Errors.push_back("entry " + Quoted(name) + " has no stored bytes of its size");
            break;
        }
        ok = WriteEntry(entries_[i], data_[i].data(), TrimmedDirectory(DestDir) / name);
    }
    if (!found) Errors.push_back("entry " + Quoted(TrimSpaces(FName)) + " is not in the pack");
    ProcStatus = true;
    return ok;
}

// A bad entry adds its text and the loop goes on, so one call extracts all it can. When several
// entries share a name, the last good one stays in DestDir, whereas ExportFileFromPack takes the
// first.
bool PowerPacker::ExportAllFilesFromPack(const fs::path& PackName, const fs::path& DestDir) {
    ProcStatus = false;
    Errors.clear();
    ReadOnlyFile file(PackName);
    PackDirectory dir = ReadPackDirectory(file);
    if (!dir.Problem.empty()) {
        Errors.push_back("the pack cannot be read: " + dir.Problem);
        ProcStatus = true;
        return false;
    }
    CurrentText = "Pack Index Loaded.";
    const fs::path dest = TrimmedDirectory(DestDir);
    Bytes& stored = work_;
    for (size_t i = 1; i < dir.Entries.size(); ++i) {
        const PackEntry& entry = dir.Entries[i];
        const std::string name = entry.Name();
        if (!IsPlainFileName(name)) {
            Errors.push_back("the entry name " + Quoted(name) +
                             " is not a plain file name, so it is not extracted");
            continue;
        }
        CurrentText = "Exporting " + std::string(entry.RawName());
        if (std::string problem = EntryBoundsProblem(entry, dir.FileSize); !problem.empty()) {
            Errors.push_back("entry " + Quoted(name) + " is damaged: " + problem);
            continue;
        }
        stored.resize(static_cast<size_t>(entry.FileLength) + 1);
        if (!file.ReadAt(PackHeaderSize + entry.FileOffset, stored.data(), stored.size())) {
            Errors.push_back("entry " + Quoted(name) + " could not be read");
            continue;
        }
        // The result can be ignored: a failure has added to Errors, which decides the return
        // value.
        WriteEntry(entry, stored.data(), dest / name);
    }
    CurrentText = "Pack exported.";
    ProcStatus = true;
    return Errors.empty();
}

bool PowerPacker::Compress(const fs::path& pIName, const fs::path& pOName) {
    Errors.clear();
    if (auto error = CompressFile(pIName, pOName)) Errors.push_back(*error);
    return Errors.empty();
}

// With an application directory the output counts as a temporary file, so KillTempFiles and the
// destructor include it in their removal. Without one it is not recorded.
bool PowerPacker::Decompress(const fs::path& pName, const fs::path& oName) {
    Errors.clear();
    if (auto error = DecompressFile(pName, oName, TempListPath())) {
        Errors.push_back(*error);
        return false;
    }
    // Listed as DecompressFile lists it: by its full path.
    std::error_code ec;
    const fs::path full = fs::absolute(oName, ec);
    if (!TempListPath().empty()) listed_.push_back((ec ? oName : full).string());
    return true;
}

void PowerPacker::CompressString(std::string& TheString) {
    CompressText(TheString);
}

void PowerPacker::DecompressString(std::string& TheString, int32_t OriginalSize) {
    DecompressText(TheString, OriginalSize);
}

// Success is judged by Errors, since LoadFromPack returns a path even after a failed extraction.
// On failure all copies this packer has listed are given up, not just this entry's, so paths
// obtained earlier must not be used by code that catches the exception.
fs::path RequireFromPack(PowerPacker& packer, const fs::path& pack, std::string_view entry) {
    fs::path path = packer.LoadFromPack(pack, entry);
    if (packer.Errors.empty()) return path;
    std::string why = packer.Errors.front();
    // The program ends: leave no extracted copies behind.
    packer.KillTempFiles();
    throw FatalError("The game cannot load " + Quoted(entry) + " from the pack " + pack.string() +
                     ": " + why + ".");
}

} // namespace zelk

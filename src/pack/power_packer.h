#pragma once
#include "pack/compression.h"
#include "pack/pack_format.h"
#include "platform/temp_directory.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// One line of a pack listing.
class PackageListType {
  public:
    int32_t FileOffset = 0;
    std::string Filename;   // without its padding
    int32_t FileLength = 0; // stored size minus 1
    uint8_t DiskNumber = 0;
};

// Reads, builds and changes pack files. The game uses only LoadFromPack and KillTempFiles; the
// pack tool uses the rest. Every operation is synchronous.
//
// The reader trusts nothing it reads from a pack: every offset and size is checked against the
// file's real size before use, and an entry that lies outside the file, has a name that is not
// a plain file name, or whose stored bytes do not decompress, is never written; it reads as
// missing, and Errors says what was wrong.
class PowerPacker {
  public:
    // `appDirectory` holds the temporary-file list "\Dcp.ZPR"; without one (a pack tool) no
    // list is kept.
    explicit PowerPacker(std::filesystem::path appDirectory = {});
    ~PowerPacker();
    PowerPacker(PowerPacker&&) noexcept = default;
    PowerPacker& operator=(PowerPacker&&) noexcept = default;

    void SetAppDirectory(std::filesystem::path appDirectory);
    // The temporary-file list, or an empty path when there is no application directory.
    std::filesystem::path TempListPath() const;

    // False while an operation runs, true once it has finished (false in a new instance).
    bool ProcStatus = false;
    // The latest status text, for a front end.
    std::string CurrentText;
    // What went wrong in the latest operation, one text per problem; empty when nothing did.
    std::vector<std::string> Errors;

    // --- Reading ---

    // Extracts entry `FName` of pack `PackName` into TempDirectory() under the name exactly as
    // the caller wrote it, records the path in the temporary-file list and returns it. When no
    // good file could be extracted the path names no file (Errors says why). A name that is
    // not a plain file name is refused: nothing is written or recorded and the result is empty.
    std::filesystem::path LoadFromPack(const std::filesystem::path& PackName,
                                       std::string_view FName);
    // Extracts the first entry named `FName` into `DestDir` under its stored name. False when
    // nothing was extracted.
    bool ExportFileFromPack(const std::filesystem::path& PackName, std::string_view FName,
                            const std::filesystem::path& DestDir);
    // Deletes every file named in the temporary-file list, then the list.
    void KillTempFiles();
    // The program's private temporary directory, created on first use and removed when this
    // object ends; empty when it cannot be created (Errors then says why).
    std::filesystem::path TempDirectory();
    // Removes the private temporary directory now (before a fatal exit, say).
    void RemoveTempDirectory();

    // True when the file begins with "dDX Pack File".
    bool CheckValidPackage(const std::filesystem::path& PackName) const;
    // Reads the directory and all stored bytes into the in-memory pack. Entries whose bytes
    // lie outside the file are left out. False when the pack could not be read whole.
    bool LoadPackIntoMemory(const std::filesystem::path& PackName);
    // Reads the directory of a pack file into the listing.
    void GetPackFileList(const std::filesystem::path& PackName);
    // Copies the in-memory directory, deleted entries included, into the listing.
    void GetMemoryFileList();
    int16_t NOFInPack() const { return static_cast<int16_t>(fileList_.size()); }
    // Listing record `Index`, 1 to NOFInPack(); an empty record outside that range.
    PackageListType PackageList(int16_t Index) const;
    // The deletion mark of in-memory entry `pNum` (false outside 1 to n).
    bool IsDeleted(int16_t pNum) const;

    static std::string ReturnExtension(std::string_view pName);
    static std::string ReturnFileName(std::string_view pName);
    static std::string ReturnDirectory(std::string_view pName);

    // --- Building and changing (the in-memory pack) ---

    // Appends the file, compressed, as a new entry named by its bare file name (or by
    // `entryName` when given). False, with a message, when it cannot be imported.
    bool ImportFromDisk(const std::filesystem::path& FName);
    bool ImportFromDisk(const std::filesystem::path& FName, std::string_view entryName);
    // Marks the first matching entry not yet marked as deleted.
    void DeleteFile(std::string_view Filename);
    // Renames the first matching entry, marked ones included.
    void RenameFile(std::string_view OldFileName, std::string_view NewFileName);
    // Drops deleted entries and lays the rest out afresh.
    void ReorganisePack();
    // Writes the in-memory pack as a pack file, replacing any file there. False on failure
    // (the old file is then left as it was).
    bool SavePack(const std::filesystem::path& FName);
    void ClearMemory();
    // Extracts the first matching in-memory entry not marked deleted into `DestDir`.
    bool ExportFileFromMemory(std::string_view FName, const std::filesystem::path& DestDir);
    // Extracts every entry of a pack file into `DestDir`. False when any could not be.
    bool ExportAllFilesFromPack(const std::filesystem::path& PackName,
                                const std::filesystem::path& DestDir);

    bool Compress(const std::filesystem::path& pIName, const std::filesystem::path& pOName);
    bool Decompress(const std::filesystem::path& pName, const std::filesystem::path& oName);
    void CompressString(std::string& TheString);
    void DecompressString(std::string& TheString, int32_t OriginalSize);

    // The in-memory pack: records 0 to n (0 the placeholder) and their stored bytes.
    const std::vector<PackEntry>& Entries() const { return entries_; }
    const Bytes& EntryData(int16_t index) const { return data_.at(index); }
    int16_t EntryCount() const { return static_cast<int16_t>(entries_.size() - 1); }
    int32_t NextOffset() const { return nextOffset_; }
    const std::string& Signature() const { return signature_; }
    int32_t DataLength() const { return dataLength_; }

  private:
    void LayOut();
    bool ExportOne(const std::filesystem::path& PackName, std::string_view FName,
                   const std::filesystem::path& DestDir, std::string_view outputName);
    bool WriteEntry(const PackEntry& entry, const unsigned char* stored,
                    const std::filesystem::path& output, bool privateDirectory = false);

    std::filesystem::path appDirectory_;
    std::optional<zelk::TempDirectory> temp_;
    std::vector<std::string> listed_; // the lines this reader added to the temporary-file list
    std::vector<PackEntry> entries_{PackEntry{}};
    std::vector<Bytes> data_{Bytes{}};
    std::vector<bool> deleted_{false};
    int32_t nextOffset_ = 0;
    std::string signature_;
    int32_t dataLength_ = 0;
    std::vector<PackEntry> fileList_;
    // Work buffers of an extraction (the stored and the restored bytes), kept between calls.
    Bytes work_, output_;
};

// Extracts an entry that the game cannot go on without and returns the path of the
// extracted file. When no good file could be extracted it raises FatalError with a message
// that names the pack, the entry and what is wrong.
std::filesystem::path RequireFromPack(PowerPacker& packer, const std::filesystem::path& pack,
                                      std::string_view entry);

} // namespace zelk

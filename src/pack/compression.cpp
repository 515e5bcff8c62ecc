#include "pack/compression.h"

#include "pack/file_io.h"
#include "pack/pack_format.h"
#include "platform/temp_directory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <zlib.h>

namespace zelk {

namespace fs = std::filesystem;

namespace {

// No zlib stream gives more than 1032 bytes per byte of its own length (a match of 258 bytes
// can cost two bits); a little more covers the stream's first literal.
int64_t MostAStreamCanGive(size_t streamLength) {
    return 1032 * static_cast<int64_t>(streamLength) + 1024;
}

// Outputs up to this size are allocated as the capacity rule gives them.
constexpr int64_t PlausibleOutput = 16 << 20;

// Counts the bytes that the zlib stream of `n` bytes at `data` decompresses to, stopping
// once they exceed `limit`. Returns what uncompress would: Z_OK with the size, Z_BUF_ERROR
// when the result does not fit `limit`, Z_DATA_ERROR for a damaged or cut-off stream.
int StreamSize(const unsigned char* data, size_t n, int64_t limit, int64_t& size) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return Z_MEM_ERROR;
    stream.next_in = const_cast<unsigned char*>(data);
    stream.avail_in = static_cast<uInt>(n);
    unsigned char scratch[64 * 1024];
    int status = Z_OK;
    size = 0;
    while (status == Z_OK) {
        stream.next_out = scratch;
        stream.avail_out = sizeof scratch;
        status = inflate(&stream, Z_NO_FLUSH);
        size += static_cast<int64_t>(sizeof scratch - stream.avail_out);
        if (size > limit)
            status = Z_BUF_ERROR;
        else if (status == Z_BUF_ERROR || status == Z_NEED_DICT)
            status = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? Z_OK : status;
}

// Compresses `n` bytes at `data` into a new buffer cut to the length zlib reports.
int CompressBytes(const unsigned char* data, size_t n, Bytes& out) {
    int64_t capacity = Capacity(static_cast<int64_t>(n));
    out.assign(static_cast<size_t>(capacity) + 1, 0);
    uLongf length = static_cast<uLongf>(capacity);
    int status = compress(out.data(), &length, data, static_cast<uLong>(n));
    out.resize(status == Z_OK ? length : std::min<uLongf>(length, out.size()));
    return status;
}

void PutLE32(unsigned char* p, int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(u >> (8 * i));
}

int32_t GetLE32(const unsigned char* p) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(p[i]) << (8 * i);
    return static_cast<int32_t>(u);
}

} // namespace

namespace {

template <typename Buffer>
int DecompressIntoBuffer(const unsigned char* data, size_t n, int32_t sizeHint, Buffer& out) {
    int64_t capacity = std::clamp<int64_t>(Capacity(sizeHint), 0, MostAStreamCanGive(n));
    // A hint far beyond what such a stream usually gives (a damaged directory, say) is not
    // taken as an allocation: the stream's true size is counted first, up to the capacity.
    // The result is the same as uncompress with the full capacity would give.
    if (capacity > std::max<int64_t>(PlausibleOutput, 8 * static_cast<int64_t>(n))) {
        int64_t size = 0;
        int status = StreamSize(data, n, capacity, size);
        if (status != Z_OK) {
            out.clear();
            return status;
        }
        capacity = size;
    }
    out.assign(static_cast<size_t>(capacity) + 1, 0);
    uLongf length = static_cast<uLongf>(capacity);
    int status = uncompress(reinterpret_cast<unsigned char*>(out.data()), &length, data,
                            static_cast<uLong>(n));
    out.resize(std::min<size_t>(length, out.size()));
    return status;
}

} // namespace

int DecompressInto(const unsigned char* data, size_t n, int32_t sizeHint, Bytes& out) {
    return DecompressIntoBuffer(data, n, sizeHint, out);
}

int DecompressInto(const unsigned char* data, size_t n, int32_t sizeHint, std::string& out) {
    return DecompressIntoBuffer(data, n, sizeHint, out);
}

int64_t Capacity(int64_t n) {
    double d = static_cast<double>(n);
    return static_cast<int64_t>(std::nearbyint(d + d * 0.01 + 12));
}

int CompressData(Bytes& buffer) {
    Bytes out;
    int status = CompressBytes(buffer.data(), buffer.size(), out);
    buffer.swap(out);
    return status;
}

int DecompressData(Bytes& buffer, int32_t sizeHint) {
    Bytes out;
    int status = DecompressInto(buffer.data(), buffer.size(), sizeHint, out);
    buffer.swap(out);
    return status;
}

int CompressText(std::string& text) {
    Bytes out;
    int status =
        CompressBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
    text.assign(out.begin(), out.end());
    return status;
}

void DecompressText(std::string& text, int32_t originalSize) {
    Bytes out;
    DecompressInto(reinterpret_cast<const unsigned char*>(text.data()), text.size(), originalSize,
                   out);
    text.assign(out.begin(), out.end());
}

std::optional<std::string> CompressFile(const fs::path& input, const fs::path& output) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(input, ec)))
        return "Input File for Compression Cannot Be Found.";
    std::string error;
    auto data = ReadFileBytes(input, error);
    if (!data) return "Input File for Compression Cannot Be Read (" + error + ").";
    if (data->size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return FileNameOnly(input.string()) + " is too large to compress.";
    auto originalLength = static_cast<int32_t>(data->size());
    CompressData(*data);
    Bytes file(5 + data->size());
    file[0] = CompressedFileMarker;
    PutLE32(&file[1], originalLength);
    std::copy(data->begin(), data->end(), file.begin() + 5);
    if (!WriteFileReplacing(output, file.data(), file.size(), error))
        return "Compression of " + FileNameOnly(input.string()) +
               " failed. Output file may be in use.";
    return std::nullopt;
}

std::optional<std::string> DecompressFile(const fs::path& input, const fs::path& output,
                                          const fs::path& tempList) {
    std::string error;
    auto data = ReadFileBytes(input, error);
    if (!data || data->size() < 5 || (*data)[0] != CompressedFileMarker || GetLE32(&(*data)[1]) < 0)
        return "Invalid compressed file.";
    int32_t originalLength = GetLE32(&(*data)[1]);
    Bytes restored;
    int status = DecompressInto(data->data() + 5, data->size() - 5, originalLength, restored);
    // A damaged stream, or one that gives another length than the header says, is refused
    // rather than written as if it were the original.
    if (status != Z_OK || restored.size() != static_cast<size_t>(originalLength))
        return "Invalid compressed file.";
    if (!WriteFileReplacing(output, restored.data(), restored.size(), error))
        return "Decompression of " + FileNameOnly(input.string()) +
               " failed. Output file may be in use.";
    if (!tempList.empty()) {
        std::error_code ec;
        fs::path full = fs::absolute(output, ec);
        AppendToTempList(tempList, ec ? output : full);
    }
    return std::nullopt;
}

std::string FileNameOnly(std::string_view path) {
    const std::string text = TrimSpaces(path);
    size_t cut = text.find_last_of("/\\");
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

namespace {

// Every game of an installation shares its temporary-file list. A change to the list holds a
// lock on the list's folder from reading to writing, so that two games ending or extracting
// at the same time lose none of each other's lines and bring back none that were taken off.
class TempListLock {
  public:
    explicit TempListLock(const fs::path& tempList)
        : fd_(::open(tempList.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~TempListLock() {
        if (fd_ >= 0) ::close(fd_); // closing releases the lock
    }
    TempListLock(const TempListLock&) = delete;
    TempListLock& operator=(const TempListLock&) = delete;

  private:
    int fd_;
};

} // namespace

bool AppendToTempList(const fs::path& tempList, const fs::path& file) {
    TempListLock lock(tempList);
    std::FILE* list = std::fopen(tempList.c_str(), "ab");
    if (list == nullptr) return false;
    std::string line = file.string() + "\r\n";
    bool ok = std::fwrite(line.data(), 1, line.size(), list) == line.size();
    return std::fclose(list) == 0 && ok;
}

namespace {

// Goes through the temporary-file list under its lock. For each full path that names a file,
// `remove` says whether the file goes (its line with it); the lines of the files that stay
// are kept, those of files that are gone are dropped, and the list goes once it is empty.
void FilterTempList(const fs::path& tempList, const std::function<bool(const fs::path&)>& remove) {
    std::error_code ec;
    if (tempList.empty()) return;
    TempListLock lock(tempList);
    if (!fs::is_regular_file(tempList, ec)) return;
    std::string error;
    auto text = ReadFileBytes(tempList, error);
    std::string kept; // lines that still name a file which stays
    if (text) {
        std::string line;
        auto finish = [&] {
            fs::path p(line);
            // Only full paths are ours; a relative line would name a file wherever the
            // program happens to run.
            if (p.is_absolute() && fs::is_regular_file(fs::symlink_status(p, ec))) {
                if (remove(p))
                    fs::remove(p, ec);
                else
                    kept += line + "\r\n";
            }
            line.clear();
        };
        for (unsigned char c : *text) {
            if (c == '\r' || c == '\n') {
                finish();
            } else {
                line += static_cast<char>(c);
            }
        }
        finish();
    }
    if (kept.empty()) {
        fs::remove(tempList, ec);
        return;
    }
    if (text && kept == std::string(text->begin(), text->end())) return; // nothing changed
    std::string ignored;
    WriteFileReplacing(tempList, kept.data(), kept.size(), ignored);
}

} // namespace

void RemoveTempFiles(const fs::path& tempList, const std::vector<std::string>* ours) {
    FilterTempList(tempList, [ours](const fs::path& p) {
        return !ours || std::find(ours->begin(), ours->end(), p.string()) != ours->end();
    });
}

void RemoveStaleTempFiles(const fs::path& tempList) {
    FilterTempList(tempList, [](const fs::path& p) {
        const fs::path dir = p.parent_path();
        return IsTempDirectoryName(dir.filename().string()) && !TempDirectoryInUse(dir);
    });
}

} // namespace zelk

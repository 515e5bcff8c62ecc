// Arbitrary bytes as a compressed file (marker 167, length, zlib stream), and as a stream with
// a size hint.
#include "pack/compression.h"
#include "platform/temp_directory.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const zelk::TempDirectory dir("zelk-fuzz-decompress");
    const fs::path in = dir.Path() / "in.z";
    const fs::path out = dir.Path() / "out.bin";
    const fs::path list = dir.Path() / "Dcp.ZPR";
    if (FILE* f = std::fopen(in.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    const bool restored = !zelk::DecompressFile(in, out, list); // no message: written
    std::error_code ec;
    if (restored != fs::exists(out, ec)) __builtin_trap(); // true exactly when written
    zelk::RemoveTempFiles(list);
    fs::remove(out, ec);

    if (size >= 5) {
        int32_t hint = 0;
        for (int i = 0; i < 4; ++i)
            hint |= static_cast<int32_t>(uint32_t(data[1 + i]) << (8 * i));
        zelk::Bytes buffer(data + 5, data + size);
        zelk::DecompressData(buffer, hint);
    }
    return 0;
}

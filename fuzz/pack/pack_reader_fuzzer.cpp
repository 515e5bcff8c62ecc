// Arbitrary bytes as a pack file: every reading operation must neither crash nor allocate
// absurdly, and a pack saved from what was loaded must be sound.
#include "pack/pack_check.h"
#include "pack/power_packer.h"
#include "platform/temp_directory.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so one directory serves every input of the process; the pack in it is overwritten
    // each time.
    static const zelk::TempDirectory dir("zelk-fuzz-pack");
    const fs::path pack = dir.Path() / "fuzz.pck";
    const fs::path out = dir.Path() / "out";
    if (FILE* f = std::fopen(pack.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    fs::create_directories(out);

    zelk::PowerPacker packer(dir.Path());
    packer.CheckValidPackage(pack);
    packer.GetPackFileList(pack);
    // The list counts from 1. Stopping at 16 bounds the work when an input declares a great many
    // files.
    for (int16_t i = 1; i <= packer.NOFInPack() && i <= 16; ++i)
        packer.LoadFromPack(pack, packer.PackageList(i).Filename);
    // A fixed name, asked for whether or not the pack lists it, so looking up an absent file is
    // exercised too.
    packer.LoadFromPack(pack, "minimap1.bmp");
    packer.ExportAllFilesFromPack(pack, out);
    zelk::CheckPack(pack);

    packer.LoadPackIntoMemory(pack);
    // Entry 1 is the first file, hence the check that there is one.
    if (packer.EntryCount() > 0) packer.ExportFileFromMemory(packer.Entries()[1].Name(), out);
    const fs::path saved = dir.Path() / "saved.pck";
    if (packer.SavePack(saved)) {
        zelk::ReadOnlyFile file(saved);
        zelk::PackDirectory written = zelk::ReadPackDirectory(file);
        // A trap ends the process, which the fuzzer records as a failing input.
        if (!written.Problem.empty()) __builtin_trap();
        for (size_t i = 1; i < written.Entries.size(); ++i)
            if (!zelk::EntryBoundsProblem(written.Entries[i], written.FileSize).empty())
                __builtin_trap();
    }
    packer.KillTempFiles();
    std::error_code ec;
    // Exported files must not carry over into the next input, which creates the directory anew.
    fs::remove_all(out, ec);
    return 0;
}

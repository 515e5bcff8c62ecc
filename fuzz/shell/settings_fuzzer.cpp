// Arbitrary bytes as the two settings files: each is read or refused with a message, and the
// options read from "zelk.ini", written out again, read back the same.
#include "platform/temp_directory.h"
#include "shell/settings.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

const std::filesystem::path& Directory() {
    // Removed with its files when the fuzzer ends.
    static const zelk::TempDirectory dir("zelk-settings-fuzz");
    return dir.Path();
}

bool SameOptions(const zelk::Form1& a, const zelk::Form1& b) {
    return a.OptIndicatorAlpha == b.OptIndicatorAlpha &&
           a.OptExplosionAlpha == b.OptExplosionAlpha && a.OptElementAlpha == b.OptElementAlpha &&
           a.OptCursorAlpha == b.OptCursorAlpha && a.OptCitadelGlow == b.OptCitadelGlow;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto input = Directory() / "zelk.ini";
    const auto output = Directory() / "written.ini";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    auto cinematics = std::make_unique<zelk::Form1>();
    auto refused = zelk::ReadCinematicsSetting(*cinematics, input);
    if (refused && refused->empty()) std::abort(); // a refusal always says why

    auto read = std::make_unique<zelk::Form1>();
    if (auto error = zelk::ReadSettings(*read, input)) {
        if (error->empty()) std::abort();
        return 0;
    }
    if (auto error = zelk::WriteSettings(*read, output)) std::abort();
    auto again = std::make_unique<zelk::Form1>();
    if (zelk::ReadSettings(*again, output) || !SameOptions(*read, *again)) std::abort();
    return 0;
}

// Arbitrary bytes as the element-selection screen's description files, read as the screen
// reads them when it is set up, then every description and its button lines drawn with the
// game's own fonts: the same file gives every description the same lines, and no text
// touches memory outside the back buffer.
#include "pack/pack_files.h"
#include "platform/temp_directory.h"
#include "platform/text_fonts.h"
#include "render/display.h"
#include "screens/element_screen.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

const std::filesystem::path& InstallDir() {
    // Removed with its files when the fuzzer ends.
    static const zelk::TempDirectory dir = [] {
        zelk::TempDirectory d("zelk-description-fuzz");
        std::filesystem::create_directories(d.Path() / "Descriptions");
        return d;
    }();
    return dir.Path();
}

zelk::DisplayDevice& Display() {
    static zelk::TtfTextRenderer fonts;
    static zelk::DisplayDevice display = [] {
        zelk::DisplayDevice d;
        zelk::InitDisplay(d, nullptr, &fonts);
        return d;
    }();
    return display;
}

void Write(const std::string& name, std::string_view bytes) {
    std::ofstream(InstallDir() / "Descriptions" / name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every description file and the button file hold the input.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int n = 0; n < 16; ++n)
        Write(std::to_string(n) + ".txt", text);
    Write("buttons.txt", text);

    auto f = std::make_unique<zelk::Form1>();
    zelk::PackFiles files(InstallDir());
    zelk::LoadDescriptions(*f, files);
    for (const auto& lines : f->DescriptionLines)
        if (lines != f->DescriptionLines[0]) std::abort(); // the same file gives the same lines
    for (int n = 0; n < 16; ++n)
        zelk::ShowDescription(*f, Display(), n);
    return 0;
}

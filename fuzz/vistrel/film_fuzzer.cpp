// Arbitrary bytes as a cinematic, played through the video library's exports as the game
// plays one: opened, started, drawn frame by frame until the library says the film is over,
// stopped and released. Nothing may be written outside the target surface, and the film
// must end.
#include "vistrel/vistrel.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

// The failure logs go to the current directory: a private one.
const std::filesystem::path& Directory() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("zelk-film-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        std::filesystem::current_path(d);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = Directory() / "film.avi";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    // A 320 x 200 target with a guard row on either side.
    constexpr int kWidth = 320, kHeight = 200, kGuard = 320;
    std::vector<uint16_t> pixels(kGuard + kWidth * kHeight + kGuard, 0xBEEF);
    VistrelSurface target{kWidth, kHeight, kWidth * 2, pixels.data() + kGuard};
    int display = 1;
    InitAVI7(file.c_str(), &display, &target, 16);
    int32_t w = -1, h = -1;
    GetVideoSize(&w, &h);
    StartVideo();
    for (int frame = 0; frame < 400 && DrawVideoFrame7(&target, kWidth, kHeight) == VISTREL_TRUE;
         ++frame) {
    }
    StopVideo();
    UninitAVI7(&target, 16);
    for (int i = 0; i < kGuard; ++i)
        if (pixels[i] != 0xBEEF || pixels[pixels.size() - 1 - i] != 0xBEEF) std::abort();
    return 0;
}

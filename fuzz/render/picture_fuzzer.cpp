// Arbitrary bytes as one of the game's pictures (a bitmap of a pack, the map JPEG), loaded as
// the asset catalogue loads them: a picture is read whole into a surface of its size or
// refused with a message naming the file, and a read picture blits and blends without
// touching memory outside either surface.
#include "platform/temp_directory.h"
#include "render/display.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The picture's name says its decoder: a bitmap of a pack, or the map's JPEG. The first
// byte chooses, so that both seeds ("B" of a bitmap, 0xFF of a JPEG) keep their kind.
std::filesystem::path File(const uint8_t* data, size_t size) {
    // Removed with its files when the fuzzer ends.
    static const zelk::TempDirectory dir("zelk-picture-fuzz");
    return dir.Path() / (size > 0 && (data[0] & 1) ? "map.jpg" : "picture.bmp");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = File(data, size);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    zelk::Surface picture;
    zelk::Rect rect;
    if (auto error = zelk::LoadSurface(picture, file, rect, 0, false)) {
        if (error->empty()) std::abort(); // a refusal always says why
        return 0;
    }
    if (rect.Right != picture.Width() || rect.Bottom != picture.Height()) std::abort();

    // Drawn as the game draws its strips: keyed frames and a blend, half off the screen.
    static zelk::DisplayDevice display;
    static bool ready = false;
    if (!ready) {
        zelk::InitDisplay(display, nullptr, nullptr);
        ready = true;
    }
    const zelk::Integer w = static_cast<zelk::Integer>(std::max<zelk::Long>(1, rect.Right / 3));
    zelk::Rect frame = rect;
    zelk::Integer x = -20, y = 590;
    zelk::BlitFrame(display, picture, frame, x, y, 2, w, true, true);
    zelk::Long bx = 780, by = -10;
    zelk::AlphaBlendFrame(display, picture, rect, bx, by, 128, w, 1, true);
    return 0;
}

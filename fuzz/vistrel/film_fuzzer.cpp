// Arbitrary bytes as a cinematic, played through the video library's exports as the game
// plays one: opened, started, drawn frame by frame until the library says the film is over,
// stopped and released. Nothing may be written outside the target surface, and the film
// must end.
//
// Made for speed, so that CI's short run tries many films: the frames are drawn unpaced, as
// the game draws them on its virtual clock (the clock and the sound track are started and
// stopped again before the first frame, so a damaged frame rate cannot make an input wait);
// the sound track plays into a silent device of this program's own (below) instead of SDL's
// dummy driver, whose closing waits out a whole buffer period (some 90 ms a film); the film
// is a memory file.
#include "vistrel/vistrel.h"

#include <SDL.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// The film lives in memory and leaves nothing behind: a memory file, opened by the library
// through its /proc name. The library's failure logs go to a folder that does not exist, so
// that they are tried and written nowhere.
const std::string& FilmFile(int& fd) {
    static int file = -1;
    static const std::string name = [] {
        file = ::memfd_create("film.avi", MFD_CLOEXEC);
        if (file < 0) std::abort();
        SetLogDirectory("/nonexistent/zelk-film-fuzz");
        return "/proc/self/fd/" + std::to_string(file);
    }();
    fd = file;
    return name;
}

volatile uint8_t sink; // what the device "plays", so that every queued byte is read

} // namespace

// The audio calls the library makes, answered by a device that takes everything and plays
// nothing. They stand in for SDL's: the library looks them up in this program first.
extern "C" {
int SDL_InitSubSystem(Uint32) {
    return 0;
}
void SDL_QuitSubSystem(Uint32) {}
SDL_AudioDeviceID SDL_OpenAudioDevice(const char*, int, const SDL_AudioSpec* want,
                                      SDL_AudioSpec* have, int) {
    if (have) *have = *want;
    return 1;
}
int SDL_QueueAudio(SDL_AudioDeviceID, const void* data, Uint32 len) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (Uint32 i = 0; i < len; i += 64)
        sink = bytes[i];
    if (len) sink = bytes[len - 1];
    return 0;
}
void SDL_PauseAudioDevice(SDL_AudioDeviceID, int) {}
void SDL_ClearQueuedAudio(SDL_AudioDeviceID) {}
void SDL_CloseAudioDevice(SDL_AudioDeviceID) {}
}

namespace {

// The target's guard rows hold this in every byte, so that a whole buffer is set at once.
constexpr unsigned char kGuardByte = 0xBE;
constexpr uint16_t kGuard = 0xBEBE;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int fd = -1;
    const std::string& file = FilmFile(fd);
    if (::ftruncate(fd, 0) != 0 ||
        (size > 0 && ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)))
        std::abort();

    // A 320 x 200 target with a guard row on either side.
    constexpr int kWidth = 320, kHeight = 200, kGuardPixels = 320;
    static std::vector<uint16_t> pixels(kGuardPixels + kWidth * kHeight + kGuardPixels);
    std::memset(pixels.data(), kGuardByte, pixels.size() * sizeof(uint16_t));
    VistrelSurface target{kWidth, kHeight, kWidth * 2, pixels.data() + kGuardPixels};
    int display = 1;
    InitAVI7(file.c_str(), &display, &target, 16);
    int32_t w = -1, h = -1;
    GetVideoSize(&w, &h);
    StartVideo();
    StopVideo();
    for (int frame = 0; frame < 400 && DrawVideoFrame7(&target, kWidth, kHeight) == VISTREL_TRUE;
         ++frame) {
    }
    StopVideo();
    UninitAVI7(&target, 16);
    for (int i = 0; i < kGuardPixels; ++i)
        if (pixels[i] != kGuard || pixels[pixels.size() - 1 - i] != kGuard) std::abort();
    return 0;
}

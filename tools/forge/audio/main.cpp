// zelkforge-audio: composes the game's tunes and synthesises its sound effects, writing
// OUT/music/*.mid and OUT/sounds/*.wav for the build to pack.
#include "effects.h"
#include "tunes.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A file that can't be opened leaves the stream in its fail state, where the write does nothing,
// so the single test at the end reports that as well. A file already there is emptied first.
bool Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--out") != 0) {
        std::fputs("Usage: zelkforge-audio --out DIR\n"
                   "Writes the tunes to DIR/music/ and the sound effects to DIR/sounds/.\n",
                   stderr);
        return 2;
    }
    fs::path out = argv[2];
    std::error_code ec;
    // Passing ec keeps a failure here from throwing. A directory that exists is no error, and one
    // that couldn't be made shows up below, when the first Write into it fails.
    fs::create_directories(out / "music", ec);
    fs::create_directories(out / "sounds", ec);
    for (const forge::audio::Tune& tune : forge::audio::GameTunes()) {
        if (!Write(out / "music" / tune.name, forge::audio::Compose(tune.style))) {
            std::fprintf(stderr, "zelkforge-audio: cannot write %s\n", tune.name.c_str());
            // Stops at the first file that can't be written, with 1 where a bad command line gives
            // 2. Files already written stay.
            return 1;
        }
        std::printf("%-24s %5.1f s\n", tune.name.c_str(), forge::audio::TuneSeconds(tune.style));
    }
    for (const forge::audio::SoundEffect& e : forge::audio::MakeEffects()) {
        if (!Write(out / "sounds" / e.name, forge::audio::WavFile(e.samples))) {
            std::fprintf(stderr, "zelkforge-audio: cannot write %s\n", e.name.c_str());
            return 1;
        }
    }
    return 0;
}

// zelkfilms: draws the game's cinematics from the forge's pictures and encodes them into AVI
// files (MPEG-4 pictures, PCM sound) in the installation directory.
#include "core/forge.h"
#include "film_writer.h"
#include "films.h"
#include "stage.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace forge;

namespace {

// Exit status 2 marks a bad command line, while main returns 1 when a film could not be made.
int Usage() {
    std::fputs("Usage: zelkfilms --pictures DIR --out DIR [--only FILE] [--stills DIR]\n"
               "Draws the cinematics from the forge's pictures in DIR into OUT/<film>.avi.\n"
               "--stills writes one PNG a second of each film for looking at them.\n",
               stderr);
    return 2;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Renders and encodes one film; the file is replaced only when its bytes change.
bool MakeFilmFile(const films::Film& film, const fs::path& out, const fs::path& stills) {
    FilmFormat format;
    format.width = films::kWidth;
    format.height = films::kHeight;
    format.framesPerSecond = films::kFramesPerSecond;
    format.sampleRate = films::kSampleRate;
    format.channels = 1;
    format.quantiser = 3;
    const fs::path target = out / film.file;
    // Encoding goes to a side file, so a failure on the way leaves the existing film as it was.
    const fs::path partial = out / (film.file + ".partial");
    FilmWriter writer;
    std::string error;
    if (!writer.Open(partial.string(), format, film.sound, error)) {
        std::fprintf(stderr, "zelkfilms: %s: %s\n", film.file.c_str(), error.c_str());
        return false;
    }
    // The cast drops any fraction of a frame at the end.
    const int frames = static_cast<int>(film.seconds * films::kFramesPerSecond);
    // Frames are drawn in parallel but must enter the AVI in order, so they go in batches: 50
    // frames run as 24, 24 and 2. The batch size also bounds how many finished frames are held in
    // memory.
    const int batch = 24;
    // One slot per frame of a batch, reused by the next; each worker writes only its own slot, so
    // no lock is needed.
    std::vector<std::vector<uint8_t>> rgb(batch);
    for (int first = 0; first < frames; first += batch) {
        int n = std::min(batch, frames - first);
        ParallelFor(n, [&](int i) {
            Canvas frame(films::kWidth, films::kHeight, Rgb(0, 0, 0));
            // Time comes from the frame's index and not from a running sum, so frames can be drawn
            // in any order without drift.
            float t = static_cast<float>(first + i) / films::kFramesPerSecond;
            film.draw(frame, t);
            films::FrameBytes(frame, rgb[i]);
            if (!stills.empty() && (first + i) % films::kFramesPerSecond == 0) {
                // The name loses its last four characters, so it must end in a three-letter
                // extension: "a.avi" gives "a-0.png", "a-1.png" and so on.
                std::string name = film.file.substr(0, film.file.size() - 4) + "-" +
                                   std::to_string((first + i) / films::kFramesPerSecond) + ".png";
                WriteFileIfChanged((stills / name).string(), EncodePng(frame));
            }
        });
        for (int i = 0; i < n; ++i)
            if (!writer.AddFrame(rgb[i].data(), error)) {
                std::fprintf(stderr, "zelkfilms: %s: %s\n", film.file.c_str(), error.c_str());
                return false;
            }
    }
    if (!writer.Finish(error)) {
        std::fprintf(stderr, "zelkfilms: %s: %s\n", film.file.c_str(), error.c_str());
        return false;
    }
    // The comparison has to wait for Finish, when the partial file is complete.
    std::vector<uint8_t> made = ReadAll(partial);
    std::error_code ec;
    if (fs::exists(target) && ReadAll(target) == made) {
        fs::remove(partial, ec);
        return true;
    }
    fs::rename(partial, target, ec);
    if (ec) std::fprintf(stderr, "zelkfilms: cannot write %s\n", target.c_str());
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    std::string pictures, out, only, stills;
    for (int i = 1; i < argc; ++i) {
        // Takes the next argument as the option's value and moves i past it; returns false when
        // the option comes last.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        // Starts false so that an unknown option ends in Usage just like a missing value.
        bool ok = false;
        if (!std::strcmp(argv[i], "--pictures"))
            ok = value(pictures);
        else if (!std::strcmp(argv[i], "--out"))
            ok = value(out);
        else if (!std::strcmp(argv[i], "--only"))
            ok = value(only);
        else if (!std::strcmp(argv[i], "--stills"))
            ok = value(stills);
        if (!ok) return Usage();
    }
    if (pictures.empty() || out.empty()) return Usage();
    if (!stills.empty()) fs::create_directories(stills);
    fs::create_directories(out);

    auto cast = std::make_shared<const films::Cast>(pictures);
    // Films finish on different threads, and char gives each its own byte; vector<bool> would pack
    // the flags into shared words. Starting at 1 lets films skipped by --only count as good.
    std::vector<char> ok(films::kFilmCount, 1);
    ParallelFor(films::kFilmCount, [&](int i) {
        films::Film film = films::MakeFilm(i, cast);
        // The file name is known only once the film is made, so --only saves the drawing and
        // encoding but not MakeFilm.
        if (!only.empty() && film.file != only) return;
        ok[i] = MakeFilmFile(film, out, stills);
    });
    for (char good : ok)
        if (!good) return 1;
    std::printf("zelkfilms: %d films\n", films::kFilmCount);
    return 0;
}

// Decoding and converting one 800 x 600 frame of a film, as each DrawVideoFrame7 call does.
#include "film_writer.h"
#include "vistrel/video_file.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace {

// Two seconds at 15 frames a second of moving, textured pictures, like the cinematics.
std::string MakeFilm() {
    // The process id in the name keeps two runs at the same time from writing to one film.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("zelk-vistrel-bench-" + std::to_string(::getpid()) + ".avi"))
                           .string();
    forge::FilmFormat format;
    format.width = 800;
    format.height = 600;
    format.framesPerSecond = 15;
    std::vector<int16_t> sound(static_cast<size_t>(format.sampleRate) * 2);
    for (size_t i = 0; i < sound.size(); ++i)
        sound[i] = static_cast<int16_t>(4000 * std::sin(i * 0.05));
    forge::FilmWriter film;
    std::string error;
    // An empty path is the failure result; the benchmark tests for it before opening anything.
    if (!film.Open(path, format, sound, error)) return {};
    std::vector<uint8_t> rgb(800 * 600 * 3);
    // 30 frames at 15 a second last two seconds.
    for (int f = 0; f < 30; ++f) {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                // Rows lie one after another at three bytes a pixel: x = 2, y = 1 starts at byte
                // (800 + 2) * 3 = 2406.
                uint8_t* p = &rgb[(static_cast<size_t>(y) * 800 + x) * 3];
                double t = f * 0.2;
                // 128 plus or minus 100 stays within 28..228, so the cast to a byte never wraps.
                p[0] = static_cast<uint8_t>(128 + 100 * std::sin(x * 0.02 + t));
                p[1] = static_cast<uint8_t>(128 + 100 * std::sin(y * 0.03 - t));
                p[2] = static_cast<uint8_t>(128 + 100 * std::sin((x + y) * 0.01 + t * 2));
            }
        if (!film.AddFrame(rgb.data(), error)) return {};
    }
    return film.Finish(error) ? path : std::string();
}

void BM_DecodeAndConvert800x600(benchmark::State& state) {
    // The sound track would need a device; the picture is what is measured.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string path = MakeFilm();
    if (path.empty()) {
        state.SkipWithError("the film could not be made");
        return;
    }
    vistrel::VideoFile video;
    vistrel::VideoFile::Failure failure;
    if (!video.Open(path, failure)) {
        state.SkipWithError("the film could not be opened");
        return;
    }
    for (auto _ : state) {
        // The film is shorter than a long run. At its end it is opened again and its first frame
        // read with the clock stopped, which keeps the cost of opening out of the result.
        if (!video.NextFrame()) {
            state.PauseTiming();
            video.Open(path, failure);
            video.NextFrame();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(video.Sample());
    }
    // About 66.7 ms at 15 frames a second, a yardstick for the measured time per frame.
    state.counters["frame period ms"] = video.FramePeriod() * 1000;
    video.Close();
    std::filesystem::remove(path);
}
BENCHMARK(BM_DecodeAndConvert800x600)->Unit(benchmark::kMillisecond);

} // namespace

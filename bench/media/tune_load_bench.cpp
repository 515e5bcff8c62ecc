// Loading a tune as the playlist does between two tunes: the MIDI file through SDL2_mixer and
// FluidSynth with the sound font. Runs on SDL's dummy audio driver, so no sound is heard.
#include "media/music.h"
#include "media/sound_effects.h"
#include "pack/power_packer.h"
#include "platform/audio_output.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <unistd.h>

using namespace zelk;
namespace fs = std::filesystem;

namespace {

void BM_LoadTune(benchmark::State& state, const char* name) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error, midiError;
    auto audio = OpenAudioOutput(kEffectCount, error, midiError);
    if (!audio || !audio->CanPlayMidi()) {
        state.SkipWithError((error + midiError).c_str());
        return;
    }
    fs::path dir = fs::temp_directory_path() / ("zelk-bench-tune-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    PowerPacker packer(dir);
    fs::path file = packer.LoadFromPack(fs::path(ZELK_GAME_DIR) / "music.pck", name);
    for (auto _ : state) {
        if (!audio->LoadTune(file, error)) state.SkipWithError(error.c_str());
    }
    audio.reset();
    packer.KillTempFiles();
    fs::remove_all(dir);
}

BENCHMARK_CAPTURE(BM_LoadTune, menu, "battlelust(final).mid")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadTune, credits, "LifeMusic.mid")->Unit(benchmark::kMillisecond);

} // namespace

// Loading a tune as the playlist does between two tunes: the MIDI file through SDL2_mixer and
// FluidSynth with the sound font. Runs on SDL's dummy audio driver, so no sound is heard.
#include "media/music.h"
#include "media/sound_effects.h"
#include "pack/pack_files.h"
#include "platform/audio_output.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace zelk;

namespace {

void BM_LoadTune(benchmark::State& state, const char* name) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error, midiError;
    auto audio = OpenAudioOutput(kEffectCount, error, midiError);
    if (!audio || !audio->CanPlayMidi()) {
        state.SkipWithError((error + midiError).c_str());
        return;
    }
    const std::string bytes = PackFiles(ZELK_GAME_DIR).ReadEntry("\\music.pck", name);
    for (auto _ : state) {
        if (!audio->LoadTune(name, bytes, error)) state.SkipWithError(error.c_str());
    }
}

BENCHMARK_CAPTURE(BM_LoadTune, menu, "battlelust(final).mid")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadTune, credits, "LifeMusic.mid")->Unit(benchmark::kMillisecond);

} // namespace

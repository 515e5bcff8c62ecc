// The state digest of a whole game, as a replay test takes it after its frames.
#include "world/state_digest.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_StateDigestOfAFullWorld(benchmark::State& state) {
    auto f = std::make_unique<zelk::Form1>();
    // Every table slot in use, so every line has a value to write.
    f->oElementCount = f->eElementCount = zelk::kMaxElements;
    for (int i = 1; i <= zelk::kMaxElements; ++i)
        f->oElements[i].Life = f->eElements[i].Life = static_cast<zelk::Integer>(100 + i);
    f->ManastoneCount = zelk::kMaxManastones;
    for (int i = 1; i <= zelk::kMaxManastones; ++i)
        f->Manastones[i].Progress = 0.5f * i;
    f->Rng.Seed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(zelk::StateDigest(*f));
}

} // namespace

BENCHMARK(BM_StateDigestOfAFullWorld)->Unit(benchmark::kMicrosecond);

// What recording costs a frame, and how fast a replay verifies: the real game, headless, from
// the installation's packs.
#include "platform/temp_directory.h"
#include "shell/main_loop.h"
#include "shell/replay_session.h"
#include "shell/startup.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

// A headless battle of the second level, recorded into `file` when it is given.
std::unique_ptr<Game> StartBattle(const std::filesystem::path& file) {
    auto g = std::make_unique<Game>();
    g->Data.SetAppPath(ZELK_GAME_DIR);
    LaunchOptions options;
    options.Headless = options.VirtualClock = true;
    options.Seed = 3;
    options.Battle = std::pair{1, 2};
    if (!file.empty()) options.Record = file;
    if (StartGame(*g, options)) return nullptr;
    return g;
}

// The recorder's own work in a frame of a busy game: the pointer moves every frame, a button
// goes down or up every fourth, a key every tenth, the clock is read three times, and every
// hundredth frame takes the digest's checksum. A frame lasts 60 ms: 1% of it is 600 us.
void BM_RecordingAFrame(benchmark::State& state) {
    TempDirectory dir("zelk-bench");
    auto g = StartBattle(dir.Path() / "bench.replay");
    if (!g) return state.SkipWithError("the game did not start");
    RunFrame(*g); // into the battle
    ReplayRecorder& recorder = *g->Recorder;
    std::vector<KeyEvent> none, key{{KeyEvent::KeyDown, 'M', 50}};
    for (auto _ : state) {
        Game& game = *g;
        ++game.FrameNumber;
        recorder.FrameStart(game);
        for (int i = 0; i < 3; ++i)
            game.FrameClock->Millis();
        recorder.EventsDispatched(game, 0, game.FrameNumber % 10 ? none : key, false, false);
        game.Feed.PointerX = static_cast<int32_t>(game.FrameNumber % 800);
        if (game.FrameNumber % 4 == 0) game.Feed.Buttons[0] ^= 128;
        recorder.InputRead(game);
        recorder.FrameEnd(game);
    }
}

// A whole frame of the same battle, with and without the recorder, for comparison.
void BM_BattleFrame(benchmark::State& state) {
    TempDirectory dir("zelk-bench");
    auto g = StartBattle(state.range(0) ? dir.Path() / "bench.replay" : std::filesystem::path());
    if (!g) return state.SkipWithError("the game did not start");
    for (auto _ : state)
        RunFrame(*g);
}

// `zelk --replay FILE --headless --verify` of a kept five-minute bot game, start to end.
void BM_VerifyReplay(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::path(ZELK_SOURCE_DIR) / "tests/replays/bot-arc2-level1.replay";
    uint64_t frames = 0;
    for (auto _ : state) {
        Game g;
        g.Data.SetAppPath(ZELK_GAME_DIR);
        LaunchOptions options;
        options.Headless = options.Verify = true;
        options.Replay = file;
        if (Form_Load(g, options) != 0) return state.SkipWithError("the replay does not verify");
        frames += g.FrameNumber;
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_RecordingAFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VerifyReplay)->Unit(benchmark::kMillisecond)->Iterations(3);

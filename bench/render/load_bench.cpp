// The start-up loading of picture groups 0 to 7 from the packs of the installation directory,
// and the whole start of a game to its first battle frame.
#include "platform/paths.h"
#include "render/asset_catalogue.h"
#include "shell/game.h"
#include "shell/main_loop.h"
#include "shell/pack_pictures.h"
#include "shell/startup.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

void BM_StartupLoadingFromThePacks(benchmark::State& state) {
    PackFiles files(ZELK_GAME_DIR);
    SpriteSizes sizes;
    // The first map of the maps pack stands for the level's.
    std::string map;
    files.Packer.GetPackFileList(ResolvePath(files.AppPath(), kMapsPack));
    if (files.Packer.NOFInPack() > 0) map = files.Packer.PackageList(1).Filename;
    PackPictures source(files);
    for (auto _ : state) {
        AssetCatalogue c;
        Rect view;
        LoadStartupSurfaces(c, source, sizes);
        for (int group = 1; group <= 6; ++group)
            LoadLevelSurfaces(c, source, sizes, group);
        LoadMapSurfaces(c, source, view, map, 1, 1);
        benchmark::DoNotOptimize(c.MapSurface.Data());
    }
}

// From the start of the game (`--headless --virtual-clock --battle 1:1`: settings, the level,
// the fonts, the pictures) until the first frame of the battle has been drawn. Under 0.4 s
// on a quiet machine and under 0.5 s on one loaded by a parallel build.
void BM_StartToFirstBattleFrame(benchmark::State& state) {
    LaunchOptions options;
    options.Headless = true;
    options.VirtualClock = true;
    options.Seed = 1;
    options.Battle = std::pair{1, 1};
    int frames = 0;
    for (auto _ : state) {
        Game g;
        g.Data.SetAppPath(ZELK_GAME_DIR);
        if (StartGame(g, options)) {
            state.SkipWithError("the game did not start");
            return;
        }
        g.Form.LoopRunning = true;
        // The first frame that begins with the battle on the screen draws it.
        for (frames = 1; frames < 1000; ++frames) {
            const bool battle = g.Form.BattleOn && g.Form.MapViewOn;
            RunFrame(g);
            if (battle) break;
        }
        state.PauseTiming();
        EndGame(g);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}

} // namespace

BENCHMARK(BM_StartupLoadingFromThePacks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstBattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

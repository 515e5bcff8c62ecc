// The start-up loading of picture groups 0 to 7 from the packs of the installation directory.
#include "platform/paths.h"
#include "render/asset_catalogue.h"
#include "shell/pack_pictures.h"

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

} // namespace

BENCHMARK(BM_StartupLoadingFromThePacks)->Unit(benchmark::kMillisecond);

// The start-up loading of picture groups 0 to 7 from the packs of the installation directory.
#include "platform/paths.h"
#include "render/asset_catalogue.h"
#include "shell/pack_pictures.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

void BM_StartupLoadingFromThePacks(benchmark::State& state) {
    auto f = std::make_unique<Form1>();
    f->AppPath = ZELK_GAME_DIR;
    f->Packer.SetAppDirectory(f->AppPath);
    // The first map of the maps pack stands for the level's.
    std::string map;
    f->Packer.GetPackFileList(ResolvePath(f->AppPath, kMapsPack));
    if (f->Packer.NOFInPack() > 0) map = f->Packer.PackageList(1).Filename;
    PackPictures source(*f);
    for (auto _ : state) {
        AssetCatalogue c;
        Rect view;
        LoadStartupSurfaces(c, source, *f);
        for (int group = 1; group <= 6; ++group)
            LoadLevelSurfaces(c, source, *f, group);
        LoadMapSurfaces(c, source, view, map, 1, 1);
        benchmark::DoNotOptimize(c.MapSurface.Data());
    }
}

} // namespace

BENCHMARK(BM_StartupLoadingFromThePacks)->Unit(benchmark::kMillisecond);

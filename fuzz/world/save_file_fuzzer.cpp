// Arbitrary bytes as a save file: a file the reader accepts goes into a world, and writing
// that world gives a file that reads back to the same world.
#include "world/clear_map.h"
#include "world/save_game.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto f = std::make_unique<zelk::Form1>();
    for (int arc = 1; arc <= 3; ++arc)
        for (int level = 1; level <= 8; ++level)
            f->LevelFiles[arc][level] = f->UnitFiles[arc][level] = "level.txt";
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto game = std::make_unique<zelk::SavedGame>();
    if (zelk::ParseSavedGame(text, "save001.sav", *f, *game)) return 0;

    zelk::ClearWorld(*f);
    zelk::ApplySavedGame(*f, *game);
    std::string written = zelk::SaveGameText(*f);
    auto again = std::make_unique<zelk::SavedGame>();
    if (zelk::ParseSavedGame(written, "save001.sav", *f, *again)) std::abort();
    auto g = std::make_unique<zelk::Form1>();
    g->LevelFiles = f->LevelFiles;
    g->UnitFiles = f->UnitFiles;
    zelk::ClearWorld(*g);
    zelk::ApplySavedGame(*g, *again);
    g->SelectionActive = f->SelectionActive;
    g->oGroupSelected = f->oGroupSelected;
    if (zelk::SaveGameText(*g) != written) std::abort();
    return 0;
}

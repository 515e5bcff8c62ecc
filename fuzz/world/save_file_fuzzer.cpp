// Arbitrary bytes as a save file: a file the reader accepts goes into a world that holds the
// world's invariants and keeps them through a few frames of the battle, and writing that
// world gives a file that reads back to the same world.
#include "battle/destruction.h"
#include "battle/world_step.h"
#include "world/clear_map.h"
#include "world/save_game.h"
#include "world/world_invariants.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void Prepare(zelk::Form1& f) {
    for (int arc = 1; arc <= 3; ++arc)
        for (int level = 1; level <= 8; ++level)
            f.LevelFiles[arc][level] = f.UnitFiles[arc][level] = "level.txt";
    // The standing pictures' sizes, as the game's pictures give them.
    for (int type = 1; type <= 9; ++type)
        f.ElementSize[type] = zelk::Rect{0, 0, 40, 40};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto f = std::make_unique<zelk::Form1>();
    Prepare(*f);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto game = std::make_unique<zelk::SavedGame>();
    if (zelk::ParseSavedGame(text, "save001.sav", *f, *game)) return 0;

    zelk::ClearWorld(*f);
    zelk::ApplySavedGame(*f, *game);
    std::string written = zelk::SaveGameText(*f);
    auto again = std::make_unique<zelk::SavedGame>();
    if (zelk::ParseSavedGame(written, "save001.sav", *f, *again)) std::abort();
    auto g = std::make_unique<zelk::Form1>();
    Prepare(*g);
    zelk::ClearWorld(*g);
    zelk::ApplySavedGame(*g, *again);
    g->SelectionActive = f->SelectionActive;
    g->oGroupSelected = f->oGroupSelected;
    if (zelk::SaveGameText(*g) != written) std::abort();

    // The loaded battle, shown and joined, as the game starts it after a load. The world
    // holds its invariants at the end of a frame: an element that falls in the world step
    // stays dead with its type until the battle's frame clears the fallen ones after it.
    f->MapViewOn = f->BattleOn = f->BattleJoined = true;
    if (zelk::BrokenInvariant(*f)) std::abort();
    zelk::NoPainter painter;
    for (int frame = 0; frame < 4; ++frame) {
        zelk::UpdateMap(*f, painter);
        zelk::DestroyStrayElements(*f);
        if (zelk::BrokenInvariant(*f)) std::abort();
    }
    return 0;
}

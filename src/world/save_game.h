#pragma once
#include "core/data_source.h"
#include "world/field_reader.h"
#include "world/form1.h"

#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// The one save slot, written and read under the same name, so that both resolve to the same
// file whatever folders of other letter cases lie beside it.
inline constexpr std::string_view kSaveFile = "\\Saves\\save001.sav";

// Everything a save file restores, read into a scratch copy first so that a damaged file is
// found before anything in the running game changes.
struct SavedGame {
    Integer CampaignLevel = 0, CampaignArc = 0, Alignment = 0;
    Integer oLifeCarry = 0, oDeathCarry = 0;
    Integer ManastonesDestroyed = 0;
    Long TimeElapsed = 0;
    Integer oElementCount = 0, eElementCount = 0, ManastoneCount = 0;
    ElementTable oElements{}, eElements{};
    ManastoneTable Manastones{};
    InventoryTypes oInvType{}, eInvType{};
    InventoryCounts oInvCount{}, eInvCount{};
    Integer InvFirst = 0, InvLast = 0;
    Single oMana = 0, oManaRate = 0, eMana = 0, eManaRate = 0; // already rounded down
    Long ViewLeft = 0, ViewTop = 0;
};

// A Single as the save file writes it: the shortest text that reads back to the same value,
// without a zero before the decimal point (".25", "1.5", "500").
std::string SingleText(Single value);

// The whole save file of the running battle, lines ending in CR LF.
std::string SaveGameText(const Form1& f);

// Reads a save file's text. Fails, naming the line, on a file shorter than its counts call
// for, a count or slot beyond its table, a number that does not fit its type, a campaign
// position that is no level of `world`'s campaign, or any value that the world's invariants
// (world/world_invariants.h) reject: a type or kind out of its range, a live element or a
// standing stone off the map (measured by `world`'s sprite sizes), a view beyond the map.
std::optional<ReadError> ParseSavedGame(std::string_view text, std::string_view fileName,
                                        const Form1& world, SavedGame& out);

// Puts a saved game's battle into the world (the level's own files must be loaded already):
// the records overwrite the unit file's in the same slots; citadels, caps and objectives stay.
void ApplySavedGame(Form1& f, const SavedGame& game);

// Replaces the world with a saved game that ParseSavedGame has read and checked: clears the
// map, loads the saved campaign position's level from `data`, puts the saved battle into it
// and requests the battle start.
void StartSavedGame(Form1& f, DataSource& data, const SavedGame& game);

} // namespace zelk

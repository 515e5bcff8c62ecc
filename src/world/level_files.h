#pragma once
#include "world/field_reader.h"
#include "world/form1.h"

#include <optional>
#include <string_view>

namespace zelk {

// The pack that holds every level file, unit file and epilogue text.
inline constexpr std::string_view kLevelPack = "\\leveldata.PCK";

// Read a level file (title, map, mana, the opponent's parameters and inventory, the player's
// stocks, tune, objectives, briefing) or a unit file (citadels, manastones, elements, start
// view) from its text into the game. They overwrite only what they read; on a fault (a file
// shorter than its counts, a count beyond its table, a number that does not fit) they stop
// there and say where. `fileName` names the file in the error.
std::optional<ReadError> ReadLevelText(Form1& f, std::string_view text, std::string_view fileName);
std::optional<ReadError> ReadUnitText(Form1& f, std::string_view text, std::string_view fileName);

} // namespace zelk

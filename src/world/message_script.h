#pragma once
#include "world/field_reader.h"
#include "world/screens_state.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

using MessageEntries = std::array<std::string, kMessageScriptEntries + 1>;

// The message script of a level inside "\leveldata.PCK": "messages_<arc>_<level>.txt".
std::string MessageScriptFile(Integer arc, Integer level);

// Reads a script's text into entries 1..150 (the rest empty). Each block is a step, a line
// count N and N lines; the script ends at the first block whose step entry is empty. A script
// of more than 150 entries, or a block whose count is negative or above 10, is refused,
// naming the file and the line, so that it never reaches a running battle.
std::optional<ReadError> ReadMessageScript(std::string_view text, std::string_view fileName,
                                           MessageEntries& out);

} // namespace zelk

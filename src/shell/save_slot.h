#pragma once
#include "pack/pack_files.h"
#include "world/form1.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zelk {

// Writes the save file in the player's data directory (PackFiles::Player().Data) without ever
// losing the previous one: the text goes to a new file in "Saves" (created when missing),
// which replaces "save001.sav" only once it is complete. Returns a sentence for the player
// ("The game was not saved: " and why); nothing when it was saved.
std::optional<std::string> SaveGameData(const Form1& f, const std::filesystem::path& dataDirectory);

// Replaces the world with the saved game in "\Saves\save001.sav" of the player's data (the
// file SaveGameData writes) and requests the battle start. The whole file is read and checked
// first: a missing, damaged or oversized file, or one that is no regular file, changes
// nothing, and the text returned says which file (and line) is at fault.
std::optional<std::string> LoadGameData(Form1& f, PackFiles& files);

} // namespace zelk

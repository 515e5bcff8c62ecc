#pragma once
#include "core/data_source.h"
#include "world/form1.h"

#include <string>
#include <string_view>

namespace zelk {

// The text of a file inside "\leveldata.PCK". A file missing from the pack raises FatalError
// naming the pack and the file.
std::string ReadFromLevelPack(DataSource& data, std::string_view name);

// Read a level file or a unit file out of "\leveldata.PCK" into the game. The data is the
// game's own: a file that is missing, shorter than its counts call for, or whose counts or
// numbers do not fit raises FatalError with a message naming the file and the line.
void LoadLevel(Form1& f, DataSource& data, std::string_view LevelPath);
void LoadLevelUnits(Form1& f, DataSource& data, std::string_view LevelPath);

// Loads both files of the level at the current campaign position (CampaignArc,
// CampaignLevel) and sets up its messages; a position without a level raises FatalError.
void LoadCurrentLevel(Form1& f, DataSource& data);

// Builds the message script of the level at the current campaign position and starts it
// from its first block. A missing or damaged script raises FatalError naming the file.
void SetUpMessages(Form1& f, DataSource& data);

} // namespace zelk

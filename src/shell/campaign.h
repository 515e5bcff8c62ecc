#pragma once
#include "core/data_source.h"
#include "world/field_reader.h"
#include "world/form1.h"

#include <optional>
#include <string_view>

namespace zelk {

// The epilogue texts of the two final arcs, inside "\leveldata.PCK".
inline constexpr std::string_view kGoodEpilogueFile = "epiloguegood.txt";
inline constexpr std::string_view kEvilEpilogueFile = "epilogueevil.txt";
// How many epilogue entries each final arc fills (the rest of the 30 stay as they are).
inline constexpr int kGoodEpilogueLines = 20;
inline constexpr int kEvilEpilogueLines = 21;

// Fills the six level tables and starts the campaign in the opening arc.
void SetUpCampaign(Form1& f);

// The objective check of a live battle frame: sets LevelWon and LevelLost from the level's
// objectives, the fallen citadels and the time elapsed. The later tests never undo the
// earlier ones, so one frame can both win and lose.
void CheckObjectives(Form1& f);

// After the check in the same frame, when LevelWon: advances the campaign position, chooses
// the final arc by Alignment after the opening arc, and ends the campaign after the last
// level of a final arc (ending cinematic or epilogue). The next level is loaded later, by the
// victory follow-up.
void ProcessVictory(Form1& f, DataSource& data);

// The step of the live battle frame: the check, then victory processing.
void CheckObjectivesAndVictory(Form1& f, DataSource& data);

// Fills the epilogue entries of `arc` (2 or 3) from its text, one entry per line; entries the
// text does not reach are empty. A text with more lines than the arc's entries is refused.
std::optional<ReadError> FillEpilogue(CampaignState& c, Integer arc, std::string_view text,
                                      std::string_view fileName);

// The epilogue set-up: fills EpilogueLines for the arc from its file in "\leveldata.PCK".
void SetUpEpilogue(Form1& f, DataSource& data, Integer arc);

} // namespace zelk

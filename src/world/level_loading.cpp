/*
 * Loads the level at the campaign position in a fixed order: level file, unit file, difficulty
 * scaling, message script. A fault in the data is thrown as a FatalError, at which point the
 * fields read before it have already changed.
 */
#include "world/level_loading.h"

#include "core/fatal_error.h"
#include "world/difficulty.h"
#include "world/level_files.h"
#include "world/message_script.h"

namespace zelk {

namespace {

[[noreturn]] void RaiseReadError(const ReadError& error) {
    throw FatalError("The level data in leveldata.PCK is damaged: " + error.Message());
}

} // namespace

std::string ReadFromLevelPack(DataSource& data, std::string_view name) {
    return data.ReadEntry(kLevelPack, name);
}

void LoadLevel(Form1& f, DataSource& data, std::string_view LevelPath) {
    if (auto error = ReadLevelText(f, ReadFromLevelPack(data, LevelPath), LevelPath))
        RaiseReadError(*error);
}

void LoadLevelUnits(Form1& f, DataSource& data, std::string_view LevelPath) {
    if (auto error = ReadUnitText(f, ReadFromLevelPack(data, LevelPath), LevelPath))
        RaiseReadError(*error);
}

void LoadCurrentLevel(Form1& f, DataSource& data) {
    Integer arc = f.CampaignArc, level = f.CampaignLevel;
    // The ranges are tested before the tables are indexed; an empty name marks an entry past the
    // arc's last level.
    if (arc < kOpeningArc || arc > kEvilArc || level < 1 || level > kLevelTableSize ||
        f.LevelFiles[arc][level].empty()) {
        throw FatalError("The campaign has no level " + std::to_string(level) + " in arc " +
                         std::to_string(arc));
    }
    LoadLevel(f, data, f.LevelFiles[arc][level]);
    LoadLevelUnits(f, data, f.UnitFiles[arc][level]);
    // Scales the values just read in place, so it must run once after each LoadLevel: a second run
    // at Easy would leave 25 percent of the mana rate, not 50.
    ApplyDifficulty(f);
    SetUpMessages(f, data);
}

void SetUpMessages(Form1& f, DataSource& data) {
    f.MessageScript.fill(std::string());
    f.MessageClock = 0;
    std::string name = MessageScriptFile(f.CampaignArc, f.CampaignLevel);
    if (auto error = ReadMessageScript(ReadFromLevelPack(data, name), name, f.MessageScript))
        RaiseReadError(*error);
    // A block of the previous script must not show before the first tick of this one.
    f.ShownMessages.fill(std::string());
    f.MessageLineCount = 0;
    f.MessageCursor = 1;
    f.MessagesVisible = true;
    // Goes from 0 to 1 only after the script was read and the shown lines were emptied.
    f.MessageClock = 1;
}

} // namespace zelk

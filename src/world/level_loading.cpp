#include "world/level_loading.h"

#include "core/fatal_error.h"
#include "world/level_files.h"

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
    if (arc < kOpeningArc || arc > kEvilArc || level < 1 || level > kLevelTableSize ||
        f.LevelFiles[arc][level].empty()) {
        throw FatalError("The campaign has no level " + std::to_string(level) + " in arc " +
                         std::to_string(arc));
    }
    LoadLevel(f, data, f.LevelFiles[arc][level]);
    LoadLevelUnits(f, data, f.UnitFiles[arc][level]);
    // The level's messages and its tune are set up here once they exist.
}

} // namespace zelk

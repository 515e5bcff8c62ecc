#include "world/level_loading.h"

#include "pack/power_packer.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "world/level_files.h"
#include "world/message_script.h"

namespace zelk {

namespace {

[[noreturn]] void ExitWithReadError(Form1& f, const ReadError& error) {
    f.Packer.RemoveTempDirectory();
    ExitWithError("The level data in leveldata.PCK is damaged: " + error.Message());
}

} // namespace

std::string ReadFromLevelPack(Form1& f, std::string_view name) {
    std::filesystem::path pack = ResolvePath(f.AppPath, kLevelPack);
    std::filesystem::path file = RequireFromPack(f.Packer, pack, name);
    auto text = ReadWholeFile(file);
    if (!text) {
        f.Packer.RemoveTempDirectory();
        ExitWithError("Cannot read " + std::string(name) + " extracted from " + pack.string() +
                      " at " + file.string());
    }
    return *text;
}

void LoadLevel(Form1& f, std::string_view LevelPath) {
    if (auto error = ReadLevelText(f, ReadFromLevelPack(f, LevelPath), LevelPath))
        ExitWithReadError(f, *error);
}

void LoadLevelUnits(Form1& f, std::string_view LevelPath) {
    if (auto error = ReadUnitText(f, ReadFromLevelPack(f, LevelPath), LevelPath))
        ExitWithReadError(f, *error);
}

void LoadCurrentLevel(Form1& f) {
    Integer arc = f.CampaignArc, level = f.CampaignLevel;
    if (arc < kOpeningArc || arc > kEvilArc || level < 1 || level > kLevelTableSize ||
        f.LevelFiles[arc][level].empty()) {
        f.Packer.RemoveTempDirectory();
        ExitWithError("The campaign has no level " + std::to_string(level) + " in arc " +
                      std::to_string(arc));
    }
    LoadLevel(f, f.LevelFiles[arc][level]);
    LoadLevelUnits(f, f.UnitFiles[arc][level]);
    SetUpMessages(f);
}

void SetUpMessages(Form1& f) {
    f.MessageScript.fill(std::string());
    f.MessageClock = 0;
    std::string name = MessageScriptFile(f.CampaignArc, f.CampaignLevel);
    if (auto error = ReadMessageScript(ReadFromLevelPack(f, name), name, f.MessageScript))
        ExitWithReadError(f, *error);
    // A block of the previous script must not show before the first tick of this one.
    f.ShownMessages.fill(std::string());
    f.MessageLineCount = 0;
    f.MessageCursor = 1;
    f.MessagesVisible = true;
    f.MessageClock = 1;
}

} // namespace zelk

#include "shell/screen_flow.h"

#include "platform/paths.h"
#include "shell/save_slot.h"
#include "shell/settings.h"
#include "world/clear_map.h"

namespace zelk {

void SetStartPowers(Form1& f) {
    f.oDeathPower = f.oLifePower = f.oLifeCarry = f.oDeathCarry = 50;
    f.oLifeMax = f.oDeathMax = 50;
}

void ClearAndLoadLevel(Form1& f, DataSource& data) {
    ClearMap(f, data, true);
}

void LoadNextLevel(Form1& f, DataSource& data) {
    ClearAndLoadLevel(f, data);
    f.LoadLevelPending = true;
}

void AfterLevelDecided(Form1& f, DataSource& data) {
    DisableTimer(f.tmMessages);
    f.LevelWon = f.LevelLost = false;
    f.CitadelDestroyed = 0;
    LoadNextLevel(f, data);
}

void NewGame(Form1& f, DataSource& data) {
    SetStartPowers(f);
    f.Alignment = 0;
    f.CampaignArc = kOpeningArc;
    f.CampaignLevel = 1;
    LoadNextLevel(f, data);
    f.MenuOn = false;
}

void ShowMenu(Form1& f) {
    f.ElementScreenOn = f.BattleOn = f.MapViewOn = f.CreditsOn = false;
    f.MenuPage = kMainPage;
    f.MenuNotice.clear();
    f.MenuOn = true;
}

void ResumeBattle(Form1& f) {
    f.MenuOn = false;
    f.BattleOn = true;
    f.MapViewOn = true;
}

void GameMenuServices::NewGame() {
    zelk::NewGame(f_, files_);
}

std::optional<std::string> GameMenuServices::LoadGame() {
    if (auto error = LoadGameData(f_, files_)) return error;
    f_.MenuOn = false;
    return std::nullopt;
}

std::optional<std::string> GameMenuServices::SaveGame() {
    if (auto error = SaveGameData(f_, files_.Player().Data)) return error;
    ResumeBattle(f_);
    return std::nullopt;
}

std::optional<std::string> GameMenuServices::StoreSettings() {
    return WriteSettings(f_, ResolvePath(files_.Player().Settings, kSettingsFile));
}

} // namespace zelk

/*
 * Moves the game between its screens by setting flags on Form1. A new game or a decided level
 * resets the world and reads the level at once, but only flags the slow picture loading.
 * ServeLevelRequests does that loading later in the frame, behind the loading screen, and then
 * turns on the screen that follows. GameMenuServices leads the menu's requests into the same
 * functions and closes the menu only when they succeed.
 */
#include "shell/screen_flow.h"

#include "interface/control_groups.h"
#include "platform/paths.h"
#include "platform/stop_signals.h"
#include "render/asset_catalogue.h"
#include "render/display.h"
#include "shell/save_slot.h"
#include "shell/settings.h"
#include "world/clear_map.h"

namespace zelk {

namespace {

// Draws into the back buffer only. Nothing shows until the caller flips, which lets the start-up
// sequence add its bar first.
void DrawLoadingScreen(Game& g) {
    DisplayDevice& d = g.Graphics.Display;
    AssetCatalogue& pictures = g.Graphics.Pictures;
    FillArea(d.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0);
    Integer x = 0, y = 100;
    BlitSurface(d, pictures.SurfaceOf("levelload.bmp"), pictures.RectOf("levelload.bmp"), x, y,
                false, true);
}

void LoadLevelMap(Game& g) {
    Form1& f = g.Form;
    LoadMapSurfaces(g.Graphics.Pictures, *g.Assets, g.Form.ViewRect, f.MapFile, f.CampaignArc,
                    f.CampaignLevel);
}

// The far edges are derived from the start corner, so the view has exactly one screen's size
// whatever it was before.
void SetStartView(Game& g) {
    Rect& v = g.Form.ViewRect;
    v.Left = g.Form.StartViewX;
    v.Top = g.Form.StartViewY;
    v.Right = v.Left + kScreenWidth;
    v.Bottom = v.Top + kScreenHeight;
}

// The loading screen, the level's map, the start view.
void LoadLevelBehindLoadingScreen(Game& g) {
    g.Form.GameInProgress = false;
    // A new or loaded battle starts running, with no groups of the world before it.
    g.Form.Paused = g.Form.HelpShown = false;
    ClearControlGroups(g.Form);
    g.Music.StopTune();
    DrawLoadingScreen(g);
    // Flipped before the map loads, or the old screen would stay up during the wait.
    FlipDisplay(g.Graphics.Display, true);
    LoadLevelMap(g);
    SetStartView(g);
}

void InitialLoadingSequence(Game& g) {
    Form1& f = g.Form;
    DisplayDevice& d = g.Graphics.Display;
    AssetCatalogue& pictures = g.Graphics.Pictures;
    f.GameInProgress = false;
    // Each step shows its bar before it loads: {300, 4} puts up a bar 300 wide, then loads group
    // 4. The last step, {552, 0}, only shows its bar. Leaving early keeps InitialLoad set and
    // turns no screen on.
    for (const LoadingStep& step : kLoadingSteps) {
        // A stop signal need not wait for the whole loading: the loop ends after this frame.
        if (StopSignal()) return;
        DrawLoadingScreen(g);
        // This narrows the catalogue's own rectangle, not a copy, so the width lasts until the
        // next step sets it.
        pictures.RectOf("levelloadbar.bmp").Right = step.BarWidth;
        Integer x = 130, y = 422;
        BlitSurface(d, pictures.SurfaceOf("levelloadbar.bmp"), pictures.RectOf("levelloadbar.bmp"),
                    x, y, false, true);
        FlipDisplay(d, true);
        if (step.Group >= 1 && step.Group <= 6)
            LoadLevelSurfaces(pictures, *g.Assets, f, step.Group);
        if (step.Group == 7) LoadLevelMap(g);
    }
    SetStartView(g);
    f.InitialLoad = false;
    if (g.Options.Battle) {
        // Straight into the loaded level's battle, past the screens before it.
        f.MapViewOn = true;
        f.BattleOn = true;
        g.Music.PlayTune();
    } else if (g.Options.ElementScreen) {
        // Straight to the loaded level's element-selection screen; its OK starts the battle.
        f.ElementScreenOn = true;
    } else {
        f.PlayIntroCinematic = true;
    }
}

} // namespace

void SetStartPowers(Form1& f) {
    f.oDeathPower = f.oLifePower = f.oLifeCarry = f.oDeathCarry = 50;
    f.oLifeMax = f.oDeathMax = 50;
}

void ClearAndLoadLevel(Form1& f, DataSource& data) {
    ClearMap(f, data, true);
}

void LoadNextLevel(Form1& f, DataSource& data) {
    ClearAndLoadLevel(f, data);
    // Only a request: the level's data is in place now, its map pictures follow in
    // ServeLevelRequests.
    f.LoadLevelPending = true;
}

void AfterLevelDecided(Form1& f, DataSource& data) {
    DisableTimer(f.tmMessages);
    f.LevelWon = f.LevelLost = false;
    f.CitadelDestroyed = FallenCitadel::None;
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
    f.MenuPage = MenuScreenPage::Main;
    f.MenuNotice.clear();
    f.MenuOn = true;
}

void ResumeBattle(Form1& f) {
    f.MenuOn = false;
    f.BattleOn = true;
    f.MapViewOn = true;
}

void ServeLevelRequests(Game& g) {
    Form1& f = g.Form;
    if (f.StartBattle) {
        LoadLevelBehindLoadingScreen(g);
        f.MapViewOn = true;
        // Cleared once served, or the battle would be loaded again in the next frame.
        f.StartBattle = false;
        f.MenuOn = false;
        f.BattleOn = true;
        g.Music.PlayTune();
    }
    if (f.LoadLevelPending) {
        LoadLevelBehindLoadingScreen(g);
        f.LoadLevelPending = false;
        f.ElementScreenOn = false;
        f.BriefingOn = true;
    }
    // InitialLoadingSequence clears this flag itself, and only when it ran to its end.
    if (f.InitialLoad) InitialLoadingSequence(g);
}

void GameMenuServices::NewGame() {
    // The qualifier is needed: a plain NewGame would find this member, which takes no arguments.
    zelk::NewGame(f_, files_);
}

std::optional<std::string> GameMenuServices::LoadGame() {
    // On an error the menu stays open and the world is as it was. On success the battle start is
    // already requested, and ServeLevelRequests turns the battle on.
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

#pragma once
#include "core/data_source.h"
#include "pack/pack_files.h"
#include "screens/menu.h"
#include "shell/game.h"
#include "world/form1.h"

#include <optional>
#include <string>

namespace zelk {

// The changes from one screen to the next, in one place: the menu's requests, the keys, the
// follow-up of a decided level and the start all go through these.

// The Life and Death powers and carries a campaign starts with.
void SetStartPowers(Form1& f);

// The world reset and the level at the current campaign position, read from `data`.
void ClearAndLoadLevel(Form1& f, DataSource& data);
// Then its map and briefing follow behind the loading screen in this frame's loading step.
void LoadNextLevel(Form1& f, DataSource& data);
// The follow-up of a won or lost level (after its film or picture, or on Esc): the message
// timer stops, the decision is forgotten and the level at the campaign position loads.
void AfterLevelDecided(Form1& f, DataSource& data);
// A new campaign from its first level, with the start powers; the menu closes.
void NewGame(Form1& f, DataSource& data);

// The main page of the menu over everything else.
void ShowMenu(Form1& f);
// The menu closes over the paused battle, which goes on.
void ResumeBattle(Form1& f);

// The bar widths of the start-up loading screen and the group each step loads (7 the map
// group, 0 none).
struct LoadingStep {
    Long BarWidth;
    int Group;
};
inline constexpr LoadingStep kLoadingSteps[] = {{50, 1},  {142, 2}, {220, 3}, {300, 4},
                                                {356, 5}, {403, 6}, {480, 7}, {552, 0}};

// The level loads the frame asks for, after its clicks: the battle a loaded game starts
// (StartBattle), the level after a decided one or a new game (LoadLevelPending: its map, then
// the briefing) and the start-up loading with its bar (InitialLoad). Each loads the map
// behind the loading screen and sets the level's start view.
void ServeLevelRequests(Game& g);

// What the menu asks of the shell, served from the installation's and the player's files.
class GameMenuServices final : public MenuServices {
  public:
    GameMenuServices(Form1& f, PackFiles& files) : f_(f), files_(files) {}
    void NewGame() override;
    std::optional<std::string> LoadGame() override;
    std::optional<std::string> SaveGame() override;
    std::optional<std::string> StoreSettings() override;

  private:
    Form1& f_;
    PackFiles& files_;
};

} // namespace zelk

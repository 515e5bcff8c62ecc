#pragma once
#include "pack/power_packer.h"
#include "platform/random.h"
#include "world/campaign_state.h"
#include "world/input_state.h"
#include "world/interface_state.h"
#include "world/level_state.h"
#include "world/opponent_state.h"
#include "world/screens_state.h"
#include "world/shell_state.h"
#include "world/sprite_sizes.h"
#include "world/world_state.h"

#include <filesystem>

namespace zelk {

// The game object: owns the whole game state for the whole run. Every rule reads and writes
// it directly; there is no other mutable state, so a test can build a whole game in memory.
struct Form1 : WorldState,
               SettingsState,
               TimerState,
               LoopState,
               CampaignState,
               LevelState,
               ScreensState,
               InterfaceState,
               OpponentState,
               InputState,
               SpriteSizes {
    // The installation directory every game path is relative to.
    std::filesystem::path AppPath;
    Random Rng;
    // The one pack reader: extracts the game's data files from their packs.
    PowerPacker Packer;
};

} // namespace zelk

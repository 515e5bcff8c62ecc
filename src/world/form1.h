#pragma once
#include "core/random.h"
#include "world/campaign_state.h"
#include "world/command_state.h"
#include "world/input_state.h"
#include "world/interface_state.h"
#include "world/level_state.h"
#include "world/music_requests.h"
#include "world/opponent_state.h"
#include "world/player_aids_state.h"
#include "world/screens_state.h"
#include "world/shell_state.h"
#include "world/sprite_sizes.h"
#include "world/world_state.h"

namespace zelk {

// The game object: owns the whole game state for the whole run, as plain data. Every rule
// reads and writes it directly; there is no other mutable state, so a test can build a whole
// game in memory, copy it, run frames on the copy and compare. The resources (packs, display,
// devices, clock) live beside it in the shell's Game. Every field of these states is written
// by StateDigest (world/state_digest.cpp): a field added here is added there too.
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
               CommandState,
               MusicRequests,
               SpriteSizes,
               PlayerAidsState {
    Random Rng;

    bool operator==(const Form1&) const = default;
};

} // namespace zelk

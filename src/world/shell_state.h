#pragma once
#include <array>
#include <cstdint>

#include "world/types.h"

namespace zelk {

// The settings of "\zelk.ini" and "/cinematics.ini".
struct SettingsState {
    bool OptIndicatorAlpha = false;
    bool OptExplosionAlpha = false;
    bool OptElementAlpha = false;
    bool OptCursorAlpha = false;
    bool OptCitadelGlow = false;
    // Entries 0..4 mirror the five options as 1 or 0; entry 5 is the options page's OK frame.
    std::array<Integer, 6> OptionButtons{};
    bool CinematicsOn = false;
};

// A window timer: fires every Interval ms while enabled.
struct Timer {
    uint32_t Interval = 0;
    bool Enabled = false;
    uint32_t NextDue = 0; // clock time of the next tick while enabled
};

struct TimerState {
    Timer tmErrorDelay{1500};
    Timer tmMessages{1};
    Timer tmTimeLimit{1000};
    Timer tmMusic{200};
    Timer tmMStone{700};
};

// The main loop's pacing and game-state flags.
struct LoopState {
    bool LoopRunning = false;
    bool InitialLoad = false;
    Integer Fps = 0;
    Integer FrameDelay = 0;
    Integer AiInterval = 0;
    Integer AiFrameCounter = 0; // live battle frames since the last opponent run

    bool LevelWon = false;
    bool LevelLost = false;
    bool LoadLevelPending = false; // loading screen, map picture, then the briefing
    bool StartBattle = false;      // loading screen, map picture, then the battle
    bool EpilogueOn = false;
    bool PlayGoodEndCinematic = false;
    bool PlayEvilEndCinematic = false;
};

} // namespace zelk

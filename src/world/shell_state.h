#pragma once
#include "world/button_look.h"
#include "world/types.h"

#include <array>
#include <cstdint>

namespace zelk {

// The settings of "\zelk.ini" and "/cinematics.ini".
struct SettingsState {
    bool OptIndicatorAlpha = false;
    bool OptExplosionAlpha = false;
    bool OptElementAlpha = false;
    bool OptCursorAlpha = false;
    bool OptCitadelGlow = false;
    // The looks of the options page's buttons: entries 0..4 the five toggles, highlighted while
    // their option is on (stored as 1 or 0); entry 5 the OK button, highlighted under the pointer.
    std::array<ButtonLook, 6> OptionButtons{};
    bool CinematicsOn = false;

    bool operator==(const SettingsState&) const = default;
};

// A window timer: fires every Interval ms while enabled.
struct Timer {
    uint32_t Interval = 0;
    bool Enabled = false;
    uint32_t NextDue = 0; // clock time of the next tick while enabled

    bool operator==(const Timer&) const = default;
};

struct TimerState {
    Timer tmErrorDelay{1500};
    Timer tmMessages{1};
    Timer tmTimeLimit{1000};
    Timer tmMusic{200};
    Timer tmMStone{700};
    // The clock reading at the latest event dispatch; timers enabled now count from it.
    uint32_t TimerClock = 0;

    bool operator==(const TimerState&) const = default;
};

// Starts a disabled timer: its first tick comes one interval from now. An enabled timer is
// left as it is.
inline void EnableTimer(TimerState& t, Timer& timer) {
    if (timer.Enabled) return;
    timer.Enabled = true;
    timer.NextDue = t.TimerClock + timer.Interval;
}
inline void DisableTimer(Timer& timer) {
    timer.Enabled = false;
}

// The main loop's pacing and game-state flags.
struct LoopState {
    bool LoopRunning = false;
    bool InitialLoad = false;
    bool MapViewOn = false;
    bool BattleOn = false;
    bool GameInProgress = false;
    bool MenuOn = false;
    bool BriefingOn = false;
    bool ElementScreenOn = false;
    bool EpilogueOn = false;
    bool CreditsOn = false;
    bool LevelWon = false;
    bool LevelLost = false;
    bool LoadLevelPending = false;
    bool StartBattle = false;
    bool PlayIntroCinematic = false;
    bool PlayVictoryCinematic = false;
    bool PlayDefeatCinematic = false;
    bool PlayGoodEndCinematic = false;
    bool PlayEvilEndCinematic = false;
    bool VideoPlaying = false; // a cinematic is running; any key ends it
    // A cinematic is on the screen, from its black fill to its clean-up (VideoPlaying already
    // falls with the last frame or a key): the music timer rests meanwhile.
    bool FilmShowing = false;

    Integer FrameDelay = 0; // a frame lasts at least FrameDelay + 4 ms
    Integer AiInterval = 0;
    Integer AiFrameCounter = 0;
    Long FpsMark = 0;
    Integer FpsFrames = 0;
    Long Fps = 0;
    bool DebugOn = false;
    bool ShowFps = false;
    bool ShowMapCoords = false;
    bool ShadowsOn = false;
    bool ShiftHeld = false;

    bool operator==(const LoopState&) const = default;
};

} // namespace zelk

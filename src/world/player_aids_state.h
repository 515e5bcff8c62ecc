#pragma once
#include "world/types.h"

#include <array>

namespace zelk {

// The player's aids beyond the original battle: the pause, the list of commands and the
// control groups. All of them rest at their defaults unless the player uses their keys.
struct PlayerAidsState {
    bool Paused = false;    // P: the battle stands still, drawn as it was
    bool HelpShown = false; // F1: the list of commands over the battle, which stands still too
    bool CtrlHeld = false;  // a Ctrl key was down when the frame's input was read
    // Groups 1..9 (entry 0 unused): the player's element slots stored with Ctrl and the
    // number, in selection order, 0 after the last.
    std::array<std::array<Integer, kGroupSize + 1>, 10> ControlGroups{};

    bool operator==(const PlayerAidsState&) const = default;
};

} // namespace zelk

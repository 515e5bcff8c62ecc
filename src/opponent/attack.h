#pragma once
#include "opponent/opponent_trace.h"
#include "world/form1.h"

namespace zelk {

// Chooses what the next attack force goes for: the player's lowest standing manastone while
// the player has more than one, otherwise the player's citadel. A target whose attack just
// failed is not chosen again at once.
void AiPickAttackTarget(Form1& f, OpponentTrace* trace = nullptr);

// Sends the gathered force into the target zone.
void AiAttackPlayer(Form1& f, OpponentTrace* trace = nullptr);

// Idle computer elements pick a target within their scan box: an element, else a
// manastone, else the citadel.
void AiAttackScan(Form1& f);

// The player's idle ranged elements open fire on what comes within range.
void PlayerAttackScan(Form1& f);

// Passes in a row in which a sent force moved nobody before the attack is given up.
constexpr Integer kSendStallLimit = 20;

} // namespace zelk

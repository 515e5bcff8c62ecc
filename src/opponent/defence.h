#pragma once
#include "opponent/opponent_trace.h"
#include "world/form1.h"

namespace zelk {

// One pass of the defence set-up at the start of a level: guards around the citadel and the
// computer's manastones, at most 25 passes.
void AiSetUpDefence(Form1& f, OpponentTrace* trace = nullptr);

// The answer to the first noticed attack on the computer's citadel or on one of its stones:
// the guards counter-attack, one idle element is called in, or a new one is summoned.
void AiReactToCitadelAttack(Form1& f, OpponentTrace* trace = nullptr);
void AiReactToBuildingAttack(Form1& f, int BuildingNum, OpponentTrace* trace = nullptr);

// Idle elements that are attacked strike back: the computer's, and the player's unless the
// player ordered them otherwise.
void AiCheckifAttacked(Form1& f);
void PlayerCheckifAttacked(Form1& f);

} // namespace zelk

#pragma once
#include "opponent/opponent_trace.h"
#include "world/form1.h"

namespace zelk {

// One pass of the computer opponent, run on every 16th live battle frame: the strike-backs
// and target scans of both sides, the computer's manastones, its answers to attacks on its
// buildings, and its strategic cycle (set-up, gathering, sending). `trace`, when given,
// receives what the pass did.
void Ai(Form1& f, OpponentTrace* trace = nullptr);

// eDefending: a standing computer stone or the computer's citadel has been noticed under attack.
void CheckIfDefending(Form1& f);

// One line describing a pass for --trace-opponent: the phase, mana, force and target, then
// what the pass did.
std::string TraceLine(const Form1& f, const OpponentTrace& trace);

} // namespace zelk

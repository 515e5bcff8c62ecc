#pragma once
#include "world/form1.h"

namespace zelk {

constexpr int kManastonePrice = 8000;
constexpr Single kManastoneRate = 1.5f;
constexpr Single kConstructionStep = 1.25f;
constexpr Integer kManastoneMaxLife = 500;
constexpr Integer kStoneCoolDownTicks = 4;

// One frame of regeneration: mana + 5 x rate, held at the cap, else rounded down.
void AdvanceCappedValue(ManaTriple triple);
// The mana step of a battle frame: the player's triple, then the computer's.
void ManaStep(Form1& f);

// The player places a manastone centred on a map point (the order of a left click on the map
// while StonePending); nothing for a point off the map.
void intPlaceNewManastone(Form1& f, Long mx, Long my);
// Fills a new manastone slot for an owner at (x, y).
void FillNewManastone(ManastoneRecord& s, Integer owner, Integer x, Integer y);
// One frame of construction of a stone that is Building; on completion its owner's rate rises.
void ManastoneConstruct(Form1& f, int StoneNum);
// The construction step of a battle frame: every stone 1..ManastoneCount that is Building.
void ConstructManastones(Form1& f);
// The tmMStone tick: the placement cool-down ends at the fourth.
void tmMStone_Timer(Form1& f);
// After construction: each of the player's idle elements gets KeepTarget false.
void ResetIdleKeepTargets(Form1& f);

} // namespace zelk

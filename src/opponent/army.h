#pragma once
#include "opponent/opponent_trace.h"
#include "world/form1.h"

namespace zelk {

// The first type of the preference list (Tilt, Role, Attack) that the computer still holds
// in an inventory slot other than 0; 0 when there is none.
Integer GoodElement(const Form1& f, int Tilt, int Role, int Attack);

// How many elements the computer could still gather into an attack force: for each type on
// one of the force's two preference lists, the count of the slot it would be drawn from.
int AttackStock(const Form1& f);

// The highest inventory slot 0..10 holding a type; 0 when none does.
int FindInvIndx(const Form1& f, int eElementNum);
// The player's counterpart; plus 1 while the element screen is shown.
int oFindInvIndx(const Form1& f, int oElementNum);

// Creates a computer element of type `elnum` at (x, y), paid by distance from its citadel.
// Does nothing for type 0, an empty inventory slot or a full table.
void DeployNewElement(Form1& f, int x, int y, int elnum, OpponentTrace* trace = nullptr);

// Places a computer manastone near its citadel for 8000 mana.
void AiDeployNewManastone(Form1& f, OpponentTrace* trace = nullptr);

// One step of gathering the attack force in the staging area.
void AiBuildAttackForce(Form1& f, OpponentTrace* trace = nullptr);

} // namespace zelk

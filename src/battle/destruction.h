#pragma once
#include "world/form1.h"

namespace zelk {

// Clears the six target fields of an element of a side; slot 0 does nothing. Fighting stays.
void ClearAttacks(Form1& f, int ElementNum, int Side);
// Empties an element record: off the map, no type, strength or target, Dead.
void DestroyElement(ElementRecord& e);
void DestroyoElement(Form1& f, int ElementNum);
void DestroyeElement(Form1& f, int ElementNum);
// The sweep after the sound pass: empties every element of both sides whose Life is below 1
// or whose type is 0.
void DestroyStrayElements(Form1& f);
// Empties a manastone slot; the owner's mana rate is not touched.
void DestroyManastone(Form1& f, int StoneNum);

// Element `TargetNum` of the side opposing `Side` falls to an attacker of `Side`: it is marked
// dead, sinks, requests its sound, drops the player's selection if it was selected, and every
// element of `Side` aimed at it is released.
void ElementFalls(Form1& f, int Side, int TargetNum);
// A stone falls to an attacker of `Side` (the player's count and sound only for side 1), and
// every element of `Side` aimed at it is released.
void ManastoneFalls(Form1& f, int Side, int StoneNum);
// The citadel attacked by `Side` falls, and every element of `Side` aimed at it is released.
void CitadelFalls(Form1& f, int Side);

} // namespace zelk

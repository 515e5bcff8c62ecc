#pragma once
#include "world/form1.h"

namespace zelk {

// Steps the melee and ranged passes share.

// The attack animation starts from its first frame.
void StartFighting(ElementRecord& a);
// An element of `Side` aimed at the other side's citadel (`aimed` is MeleeCitadel or
// RangedCitadel) strikes it when `struck` (MeleeBlow or RangedHit) is set: a citadel whose
// life is already 0 or below falls, otherwise it loses the attacker's Life.
void CitadelStrike(Form1& f, int Side, ElementRecord& a, bool& aimed, bool& struck,
                   ExplosionKind kind, Long dx, Long dy);
// A slot number that names a slot of a table of `max` slots.
inline bool ValidSlot(int n, int max) {
    return n >= 1 && n <= max;
}
// A hit of `strength` on an element: to Life once its defence is broken (a blow also when its
// Life is already below 0), otherwise to Defence, whose excess is lost. True when it falls.
bool HitElement(ElementRecord& t, Integer strength, bool lifeBelowZeroTakesIt);
// The other side.
inline int OtherSide(int Side) {
    return Side == kPlayerSide ? kComputerSide : kPlayerSide;
}

} // namespace zelk

#pragma once
#include "world/form1.h"

namespace zelk {

// Steps the melee and ranged passes share.

// The attack animation starts from its first frame.
void StartFighting(ElementRecord& a);
// An element of `Side` aimed at the other side's citadel (`aimed` is MeleeCitadel or
// RangedCitadel) strikes it when `struck` (MeleeBlow or RangedHit) is set: a citadel whose
// life is already 0 or below falls, otherwise it loses the attacker's Life.
void CitadelStrike(Form1& f, int Side, ElementRecord& a, bool& aimed, bool& struck, Integer kind,
                   Long dx, Long dy);
// The other side.
inline int OtherSide(int Side) {
    return Side == kPlayerSide ? kComputerSide : kPlayerSide;
}

} // namespace zelk

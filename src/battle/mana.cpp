/*
 * Runs the mana economy of both sides: regeneration, the player's purchase of manastones, and
 * their construction. A purchase fills a slot with a stone that is Building; ConstructManastones
 * raises its Progress frame by frame, and its completion raises the owner's mana rate, which
 * ManaStep then uses. A purchase also starts the cool-down that tmMStone_Timer counts out.
 */
#include "battle/mana.h"

#include "battle/geometry.h"
#include "battle/movement.h"
#include "battle/orders.h"
#include "world/error_cue.h"

#include <cmath>

namespace zelk {

void AdvanceCappedValue(ManaTriple t) {
    const double next = static_cast<double>(t.Mana) + 5.0 * t.Rate;
    // Mana 100 at rate 1.5 gives 107.5 and is stored as 107 under a higher cap. Mana already above
    // the cap is brought down to it.
    t.Mana = next >= t.Cap ? t.Cap : static_cast<Single>(std::floor(next));
}

void ManaStep(Form1& f) {
    AdvanceCappedValue(f.Mana(kPlayerSide));
    AdvanceCappedValue(f.Mana(kComputerSide));
}

void FillNewManastone(ManastoneRecord& s, Integer owner, Integer x, Integer y) {
    s.X = x;
    s.Y = y;
    s.Life = 1;
    s.MaxLife = kManastoneMaxLife;
    s.Owner = owner;
    s.Standing = StonePresence::Standing;
    s.Building = true;
    s.BuildFrame = 0;
}

void intPlaceNewManastone(Form1& f, Long mx, Long my) {
    if (!OnMap(mx, my)) return;
    const Single left = f.oMana - kManastonePrice;
    if (left < 0) SetUpError(f, ErrorCue::NoMana);
    // A purchase must leave some mana, so the player needs more than 8000.
    if (!(left > 0)) return;
    const Size s = ManastoneSizeOf(f);
    // Slot 0 matches no element, so nothing is exempt from the test.
    if (IsBlocked(f, mx - s.W / 2, my - s.H / 2, s.W, s.H, 0, 0)) {
        SetUpError(f, ErrorCue::CantPlace);
        return;
    }
    const int slot = TakeManastoneSlot(f);
    // Payment comes after the last refusal, so a full table costs nothing; StonePending also stays
    // set, and the order can be tried again.
    if (slot == 0) return;
    ManastoneRecord& stone = f.Manastones[slot];
    stone.SndPlaced = 1;
    FillNewManastone(stone, kPlayerSide, NearestInteger(mx - s.W / 2.0),
                     NearestInteger(my - s.H / 2.0));
    f.oStonePlacing = true;
    f.oMana -= kManastonePrice;
    EnableTimer(f, f.tmMStone);
    f.StonePending = false;
}

void ManastoneConstruct(Form1& f, int StoneNum) {
    if (StoneNum < 1 || StoneNum > kMaxManastones) return;
    ManastoneRecord& s = f.Manastones[StoneNum];
    s.Progress += kConstructionStep;
    // While the stone is Building its Life is derived from Progress in each call: 1.25, 2.5, 3.75
    // and 5 give Life 1, 2, 3 and 5. From Progress 0 the maximum of 500 takes 400 calls.
    s.Life = NearestInteger(std::floor(s.Progress));
    if (s.Life < s.MaxLife) return;
    if (s.Owner == kPlayerSide) {
        s.SndBuilt = 1;
        f.oManaRate += kManastoneRate;
    }
    if (s.Owner == kComputerSide) f.eManaRate += kManastoneRate;
    s.Life = s.MaxLife;
    // Clearing Building ends the calls from ConstructManastones, so the rate is added once per
    // stone.
    s.Building = false;
}

void ConstructManastones(Form1& f) {
    for (int i = 1; i <= f.ManastoneCount && i <= kMaxManastones; ++i)
        if (f.Manastones[i].Building) ManastoneConstruct(f, i);
}

void tmMStone_Timer(Form1& f) {
    ++f.oStoneTicks;
    if (f.oStoneTicks < kStoneCoolDownTicks) return;
    f.oStoneTicks = 0;
    f.oStonePlacing = false;
    DisableTimer(f.tmMStone);
}

void ResetIdleKeepTargets(Form1& f) {
    for (int i = 1; i <= f.oElementCount && i <= kMaxElements; ++i)
        if (IsIdle(f, i)) f.oElements[i].KeepTarget = false;
}

} // namespace zelk

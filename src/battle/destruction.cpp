/*
 * Takes beaten elements, manastones and citadels out of the battle. The three Falls functions act
 * at the moment of the kill and release every counted attacker that was aimed at the loser; their
 * `Side` is the attacker's. An element then keeps its type and place, so that its sinking can be
 * shown, until DestroyStrayElements empties the record, whereas a manastone's slot is emptied at
 * once.
 */
#include "battle/destruction.h"

#include "battle/combat_steps.h"

namespace zelk {

void ClearAttacks(Form1& f, int ElementNum, int Side) {
    if (!ValidSlot(ElementNum, kMaxElements)) return;
    ElementRecord& e = f.Elements(Side)[ElementNum];
    e.MeleeTarget = e.RangedTarget = 0;
    e.MeleeStone = e.RangedStone = 0;
    e.MeleeCitadel = e.RangedCitadel = false;
}

// The slot stays in its table and the side's count is unchanged, so loops over 1..count meet
// emptied records and must skip them by type or Dead. Fighting, the animation fields and the sound
// request are left as they were.
void DestroyElement(ElementRecord& e) {
    e.Life = 0;
    e.ElType = 0;
    e.X = e.Y = kClearedPosition;
    e.Defence = e.Evasion = e.MaxDefence = e.MaxLife = 0;
    e.Selected = false;
    e.MeleeTarget = e.RangedTarget = 0;
    e.MeleeStone = e.RangedStone = 0;
    e.MeleeCitadel = e.RangedCitadel = false;
    e.Dead = true;
}

void DestroyoElement(Form1& f, int ElementNum) {
    if (ValidSlot(ElementNum, kMaxElements)) DestroyElement(f.oElements[ElementNum]);
}

void DestroyeElement(Form1& f, int ElementNum) {
    if (ValidSlot(ElementNum, kMaxElements)) DestroyElement(f.eElements[ElementNum]);
}

void DestroyStrayElements(Form1& f) {
    for (int side : {kPlayerSide, kComputerSide}) {
        ElementTable& table = f.Elements(side);
        const int count = f.ElementCount(side);
        for (int i = 1; i <= count && i <= kMaxElements; ++i) {
            if (table[i].Life < 1) DestroyElement(table[i]);
            // A record emptied by the test above now has type 0 and is emptied again here; the
            // repeat changes nothing.
            if (table[i].ElType == 0) DestroyElement(table[i]);
        }
    }
}

void DestroyManastone(Form1& f, int StoneNum) {
    if (!ValidSlot(StoneNum, kMaxManastones)) return;
    ManastoneRecord& s = f.Manastones[StoneNum];
    s.Progress = 0;
    s.X = s.Y = kDestroyedStonePosition;
    s.Life = s.MaxLife = 0;
    s.Owner = 0;
    s.Standing = StonePresence::Absent;
}

// Life is not touched here: HitElement reports a fall only with Life below 1, and that is what
// later makes the sweep empty this record.
void ElementFalls(Form1& f, int Side, int TargetNum) {
    if (!ValidSlot(TargetNum, kMaxElements)) return;
    const int targetSide = OtherSide(Side);
    ElementRecord& t = f.Elements(targetSide)[TargetNum];
    t.Fighting = false;
    t.Dead = true;
    t.OldX = t.X;
    t.OldY = t.Y;
    t.AnimFrame = 7;
    t.AnimPhase = ElementPhase::Sinking;
    t.SndDestroyed = 1;
    // While MiniMapDrag is set the selection survives the fall, so oSelected can name a dead
    // element.
    if (targetSide == kPlayerSide && f.oSelected == TargetNum && !f.MiniMapDrag) {
        f.oSelected = 0;
        f.SelectionActive = false;
    }
    ElementTable& attackers = f.Elements(Side);
    const int count = f.ElementCount(Side);
    for (int i = 1; i <= count && i <= kMaxElements; ++i) {
        ElementRecord& a = attackers[i];
        // Target numbers name slots of the opposing table, so only the attackers' own table has to
        // be searched. The melee and ranged aims are tested apart because one element can hold
        // both.
        if (a.MeleeTarget == TargetNum) {
            a.Fighting = false;
            a.MeleeTarget = 0;
        }
        if (a.RangedTarget == TargetNum) {
            a.Fighting = false;
            a.RangedTarget = 0;
        }
    }
}

void ManastoneFalls(Form1& f, int Side, int StoneNum) {
    if (!ValidSlot(StoneNum, kMaxManastones)) return;
    DestroyManastone(f, StoneNum);
    if (Side == kPlayerSide) {
        f.Manastones[StoneNum].SndDestroyed = 1;
        ++f.ManastonesDestroyed;
    }
    ElementTable& attackers = f.Elements(Side);
    const int count = f.ElementCount(Side);
    for (int i = 1; i <= count && i <= kMaxElements; ++i) {
        ElementRecord& a = attackers[i];
        if (a.MeleeStone == StoneNum) {
            a.Fighting = false;
            a.MeleeStone = 0;
        }
        if (a.RangedStone == StoneNum) {
            a.Fighting = false;
            a.RangedStone = 0;
        }
    }
}

void CitadelFalls(Form1& f, int Side) {
    // `Side` struck the blow, so the citadel recorded as fallen is the other side's.
    f.CitadelDestroyed = Side == kPlayerSide ? FallenCitadel::Computer : FallenCitadel::Player;
    ElementTable& attackers = f.Elements(Side);
    const int count = f.ElementCount(Side);
    for (int i = 1; i <= count && i <= kMaxElements; ++i) {
        ElementRecord& a = attackers[i];
        if (a.MeleeCitadel) {
            a.Fighting = false;
            a.MeleeCitadel = false;
        }
        if (a.RangedCitadel) {
            a.Fighting = false;
            a.RangedCitadel = false;
        }
    }
}

} // namespace zelk

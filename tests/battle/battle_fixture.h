#pragma once
#include "world/element_catalogue.h"
#include "world/form1.h"

#include <memory>

namespace zelk::test_support {

// Picture sizes of the made-up world the battle tests play in: every element 40 x 40 except
// Water 30 x 20 (the edge margin) and the empty Creation box, stones 60 x 50, citadels
// 200 x 150.
inline constexpr Long kElementW = 40, kElementH = 40;
inline constexpr Long kStoneW = 60, kStoneH = 50;
inline constexpr Long kCitadelW = 200, kCitadelH = 150;

inline std::unique_ptr<Form1> MakeBattleWorld() {
    auto f = std::make_unique<Form1>();
    for (int t = 1; t <= 9; ++t)
        f->ElementSize[t] = Rect{0, 0, kElementW, kElementH};
    f->ElementSize[kWater] = Rect{0, 0, 30, 20};
    f->ManastoneSize = Rect{0, 0, kStoneW, kStoneH};
    f->PlayerCitadelSize = f->EnemyCitadelSize = Rect{0, 0, kCitadelW, kCitadelH};
    f->oCitadelX = 100;
    f->oCitadelY = 1200;
    f->eCitadelX = 1200;
    f->eCitadelY = 100;
    f->oCitadelLife = f->eCitadelLife = 1000;
    // Every slot empty and off the map, as a cleared world is.
    for (int i = 1; i <= kMaxElements; ++i)
        for (ElementRecord* e : {&f->oElements[i], &f->eElements[i]}) {
            e->X = e->Y = e->OldX = e->OldY = kClearedPosition;
        }
    for (int i = 1; i <= kMaxManastones; ++i)
        f->Manastones[i].X = f->Manastones[i].Y = kClearedPosition;
    f->oMana = f->eMana = 100000;
    f->oManaCap = f->eManaCap = 100000;
    f->ViewRect = Rect{0, 0, 800, 600};
    f->Rng.Seed(7);
    return f;
}

// Puts a standing element of a type in the next slot of a side; returns the slot.
inline int AddElement(Form1& f, int side, int type, Integer x, Integer y) {
    int slot = TakeElementSlot(f, side);
    ElementRecord& e = f.Elements(side)[slot];
    FillFromCatalogue(e, type);
    e.X = x;
    e.Y = y;
    e.AnimFrame = StandingFrame(type);
    e.AnimPhase = ElementPhase::Rising;
    return slot;
}

// Puts a standing, complete manastone of an owner in the next slot; returns the slot.
inline int AddStone(Form1& f, int owner, Integer x, Integer y, Integer life = 500) {
    int slot = TakeManastoneSlot(f);
    ManastoneRecord& s = f.Manastones[slot];
    s.X = x;
    s.Y = y;
    s.Life = life;
    s.MaxLife = 500;
    s.Owner = static_cast<Integer>(owner);
    s.Standing = StonePresence::Standing;
    return slot;
}

} // namespace zelk::test_support

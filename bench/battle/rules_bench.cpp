// The battle rules of the heaviest frames: thirty elements a side all fighting, a hundred
// manastones (some under construction), and the orders that scan the whole map.
#include "battle/combat.h"
#include "battle/destruction.h"
#include "battle/mana.h"
#include "battle/movement.h"
#include "battle/orders.h"
#include "world/element_catalogue.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace zelk {
namespace {

// Element types in turn, melee and ranged, standing in a grid; the map's pictures at the
// sizes the game's own have.
std::unique_ptr<Form1> CrowdedBattle() {
    auto f = std::make_unique<Form1>();
    for (int t = 1; t <= 9; ++t)
        f->ElementSize[t] = Rect{0, 0, 60, 60};
    f->ElementSize[kWater] = Rect{0, 0, 50, 55};
    f->ManastoneSize = Rect{0, 0, 70, 60};
    f->PlayerCitadelSize = f->EnemyCitadelSize = Rect{0, 0, 240, 200};
    f->oCitadelX = 60;
    f->oCitadelY = 1200;
    f->eCitadelX = 1200;
    f->eCitadelY = 60;
    f->oCitadelLife = f->eCitadelLife = 30000;
    f->oMana = f->eMana = f->oManaCap = f->eManaCap = 1e9f;
    f->oManaRate = f->eManaRate = 1.5f;
    f->BattleJoined = true;
    const Integer types[] = {kFire, kWater, kEarth, kLava, kIce, kMetal, kSpirit, kMist, kQuake};
    for (int side : {kPlayerSide, kComputerSide}) {
        for (int i = 1; i <= kMaxElements; ++i) {
            int slot = TakeElementSlot(*f, side);
            ElementRecord& e = f->Elements(side)[slot];
            FillFromCatalogue(e, types[(i - 1) % 9]);
            e.X = static_cast<Integer>(300 + 70 * ((i - 1) % 10));
            e.Y = static_cast<Integer>((side == kPlayerSide ? 700 : 400) + 70 * ((i - 1) / 10));
            // Half of each side at the other side's elements, the rest at stones and the
            // citadel.
            if (i <= 15) {
                (e.AttackKind == AttackStyle::Melee ? e.MeleeTarget : e.RangedTarget) =
                    static_cast<Integer>(i);
            } else if (i <= 25) {
                (e.AttackKind == AttackStyle::Melee ? e.MeleeStone : e.RangedStone) =
                    static_cast<Integer>(side == kPlayerSide ? 50 + i : i);
            } else {
                (e.AttackKind == AttackStyle::Melee ? e.MeleeCitadel : e.RangedCitadel) = true;
            }
        }
    }
    for (int i = 1; i <= kMaxManastones; ++i) {
        int slot = TakeManastoneSlot(*f);
        ManastoneRecord& s = f->Manastones[slot];
        FillNewManastone(s, static_cast<Integer>(i <= 50 ? kComputerSide : kPlayerSide),
                         static_cast<Integer>(80 * ((i - 1) % 17)),
                         static_cast<Integer>(i <= 50 ? 100 + 70 * ((i - 1) / 17)
                                                      : 1000 + 70 * ((i - 51) / 17)));
        s.Building = i % 3 == 0;
        if (!s.Building) s.Life = s.MaxLife = 30000;
    }
    return f;
}

// Every element strikes in the same frame (sixteen times the real rate), and what it wore
// away is restored afterwards so that the frame stays the heaviest.
void BM_CombatFrameAllFighting(benchmark::State& state) {
    auto f = CrowdedBattle();
    for (auto _ : state) {
        for (int side : {kPlayerSide, kComputerSide})
            for (int i = 1; i <= kMaxElements; ++i) {
                ElementRecord& e = f->Elements(side)[i];
                e.MeleeBlow = e.AttackKind == AttackStyle::Melee;
                e.RangedHit = e.AttackKind == AttackStyle::Ranged;
                e.Defence = e.MaxDefence = 30000;
                e.Life = 30000;
            }
        RunCombatPasses(*f);
        DestroyStrayElements(*f);
        ManaStep(*f);
        ConstructManastones(*f);
        ResetIdleKeepTargets(*f);
        for (int i = 1; i <= kMaxManastones; ++i)
            if (f->Manastones[i].Life < 1000) f->Manastones[i].Life = 1000;
        f->oCitadelLife = f->eCitadelLife = 30000;
        benchmark::DoNotOptimize(f->EvadeRoll);
    }
}
BENCHMARK(BM_CombatFrameAllFighting);

// A melee walk round the computer's citadel on a crowded map: 1,120 points of the round, each
// tested against what lies near it.
void BM_WalkAroundCitadel(benchmark::State& state) {
    auto f = CrowdedBattle();
    for (auto _ : state) {
        oCitadelPos(*f, 1);
        benchmark::DoNotOptimize(f->oElements[1].X);
    }
}
BENCHMARK(BM_WalkAroundCitadel);

// The player's group order: fifteen members scattered round the pointer.
void BM_GroupMove(benchmark::State& state) {
    auto f = CrowdedBattle();
    for (int k = 1; k <= kGroupSize; ++k)
        f->oGroup[k] = static_cast<Integer>(k);
    f->oGroupSelected = f->SelectionActive = true;
    f->oSelected = 1;
    // Open ground at map (1100, 620), east of both armies.
    MoveAttackOrder order;
    order.X = 1100;
    order.Y = 620;
    const ElementTable start = f->oElements;
    for (auto _ : state) {
        // Back where they stood, so that the pointer's point is free again.
        for (int k = 1; k <= kGroupSize; ++k) {
            f->oElements[k].X = start[k].X;
            f->oElements[k].Y = start[k].Y;
        }
        f->oMana = 1e9f;
        intMoveAttackElement(*f, order);
        benchmark::DoNotOptimize(f->oElements[1].X);
    }
}
BENCHMARK(BM_GroupMove);

// The right button held over the computer's citadel with a group of fifteen: every frame
// repeats the order, and each melee member walks round the citadel again.
void BM_HeldGroupCitadelAttack(benchmark::State& state) {
    auto f = CrowdedBattle();
    for (int k = 1; k <= kGroupSize; ++k)
        f->oGroup[k] = static_cast<Integer>(k);
    f->oGroupSelected = f->SelectionActive = true;
    f->oSelected = 1;
    MoveAttackOrder order;
    order.Under.EnemyCitadel = order.Under.EnemyBuilding = true;
    order.X = 1300;
    order.Y = 150;
    for (auto _ : state) {
        f->oMana = 1e9f;
        intMoveAttackElement(*f, order);
        benchmark::DoNotOptimize(f->oElements[1].X);
    }
}
BENCHMARK(BM_HeldGroupCitadelAttack);

} // namespace
} // namespace zelk

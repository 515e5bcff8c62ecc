// One opponent pass on the heaviest battle: thirty elements a side, a hundred manastones.
// The pass scans every pair of elements and every stone; while it gathers a force on a map
// with no room for the staging area it also searches the whole staging band every pass.
#include "battle/mana.h"
#include "opponent/ai_turn.h"
#include "world/element_catalogue.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace zelk {
namespace {

// The game's own picture sizes; both sides' elements in two blocks in mid-map, the stones
// in rows across the top and the bottom, as crowded as a level can get.
std::unique_ptr<Form1> HeaviestBattle(bool everyoneBusy) {
    auto f = std::make_unique<Form1>();
    const Rect sizes[] = {{},
                          {0, 0, 74, 100},
                          {0, 0, 195, 150},
                          {0, 0, 160, 150},
                          {0, 0, 120, 130},
                          {0, 0, 122, 140},
                          {0, 0, 115, 135},
                          {0, 0, 59, 85},
                          {0, 0, 59, 90},
                          {0, 0, 155, 120}};
    for (int t = 1; t <= 9; ++t)
        f->ElementSize[t] = sizes[t];
    f->ManastoneSize = Rect{0, 0, 189, 180};
    f->PlayerCitadelSize = f->EnemyCitadelSize = Rect{0, 0, 234, 224};
    f->oCitadelX = 60;
    f->oCitadelY = 1200;
    f->eCitadelX = 1200;
    f->eCitadelY = 60;
    f->oCitadelLife = f->eCitadelLife = 30000;
    f->oMana = f->eMana = 1e9f;
    f->oManaCap = f->eManaCap = 2e9f;
    f->eCitadelDefenceFactor = 1.2f;
    f->eDefenceStrength = 300;
    f->eStoneGoal = 50;
    f->eGuardStone = 1;
    f->eDefenceReady = true;
    f->eBuildingForce = true;
    f->BattleJoined = true;
    for (int k = 1; k < kInventorySlots; ++k) {
        f->eInvType[k] = static_cast<Integer>(k);
        f->eInvCount[k] = 20;
    }
    const Integer types[] = {kFire, kWater, kEarth, kLava, kIce, kMetal, kSpirit, kMist, kQuake};
    for (int side : {kPlayerSide, kComputerSide}) {
        for (int i = 1; i <= kMaxElements; ++i) {
            int slot = TakeElementSlot(*f, side);
            ElementRecord& e = f->Elements(side)[slot];
            FillFromCatalogue(e, types[(i - 1) % 9]);
            e.X = static_cast<Integer>(150 + 120 * ((i - 1) % 10));
            e.Y = static_cast<Integer>((side == kPlayerSide ? 850 : 420) + 140 * ((i - 1) / 10));
            if (everyoneBusy) e.MeleeTarget = static_cast<Integer>(i);
        }
    }
    for (int i = 1; i <= kMaxManastones; ++i) {
        int slot = TakeManastoneSlot(*f);
        const bool computer = i <= 50;
        FillNewManastone(f->Manastones[slot], static_cast<Integer>(computer ? 2 : 1),
                         static_cast<Integer>(60 * ((i - 1) % 25)),
                         static_cast<Integer>(computer ? 40 + 90 * ((i - 1) / 25)
                                                       : 1150 + 90 * ((i - 51) / 25)));
    }
    return f;
}

void RunPasses(benchmark::State& state, bool everyoneBusy) {
    const auto start = HeaviestBattle(everyoneBusy);
    auto f = std::make_unique<Form1>(*start);
    int passes = 0;
    for (auto _ : state) {
        // A fresh copy every few passes, so the world stays this crowded.
        if (++passes % 8 == 0) {
            state.PauseTiming();
            *f = *start;
            state.ResumeTiming();
        }
        Ai(*f);
        benchmark::DoNotOptimize(f->eElementCount);
    }
}

// Every element already fighting: the scans find nothing to add; the gathering step looks
// for a staging area in a band the crowd fills.
void BM_OpponentPassEveryoneFighting(benchmark::State& state) {
    RunPasses(state, true);
}
BENCHMARK(BM_OpponentPassEveryoneFighting)->Unit(benchmark::kMicrosecond);

// Every element idle: each scans the other side's thirty and the stones and goes for one.
void BM_OpponentPassEveryoneIdle(benchmark::State& state) {
    RunPasses(state, false);
}
BENCHMARK(BM_OpponentPassEveryoneIdle)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zelk

// The heaviest battle frame: 30 elements against 30, every one fighting, 100 manastones (a
// fifth of them building), projectiles and explosions in flight, every graphics option on;
// the whole frame of the real game, headless on the virtual clock, with the pictures and the
// first level of the installation's packs.
#include "battle/movement.h"
#include "platform/text_fonts.h"
#include "render/asset_catalogue.h"
#include "render/map_view.h"
#include "shell/main_loop.h"
#include "shell/pack_pictures.h"
#include "shell/startup.h"
#include "world/element_catalogue.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

constexpr Integer kTough = 32000; // strengths that outlast any measuring run

// A headless game at the first level's live battle, as `--battle 1:1` starts it.
std::unique_ptr<Game> StartHeadlessBattle() {
    auto g = std::make_unique<Game>();
    g->Data.SetAppPath(ZELK_GAME_DIR);
    LaunchOptions options;
    options.Headless = options.VirtualClock = true;
    options.Seed = 1;
    options.Battle = std::pair{1, 1};
    g->Options = options;
    if (LoadStartValuesAndSettings(g->Form, g->Data.AppPath(), options) != 0) return nullptr;
    LoadFirstLevel(g->Form, g->Data, options);
    g->FrameClock = std::make_unique<VirtualClock>();
    g->Fonts = std::make_unique<TtfTextRenderer>();
    InitDisplay(g->Graphics.Display, nullptr, g->Fonts.get());
    InitInput(*g);
    g->Assets = std::make_unique<PackPictures>(g->Data);
    LoadStartupSurfaces(g->Graphics.Pictures, *g->Assets, g->Form);
    g->Form.InitialLoad = true;
    RunFrame(*g); // the loading sequence, straight into the battle
    return g;
}

// The first free place for a footprint of w x h, scanning the view row by row and then the
// whole map: the layout the rules allow, as nothing may be placed on anything else.
bool FreePlace(const Form1& f, Long w, Long h, Long& x, Long& y) {
    const Rect& v = f.ViewRect;
    for (const Rect& area :
         {Rect{v.Left, v.Top, v.Right - w, v.Bottom - h}, Rect{0, 0, kMapSize - w, kMapSize - h}})
        for (y = area.Top; y <= area.Bottom; y += 8)
            for (x = area.Left; x <= area.Right; x += 8)
                if (!IsBlocked(f, x, y, w, h, 0, 0)) return true;
    return false;
}

ElementRecord& Place(Form1& f, int side, int slot, Integer type) {
    ElementRecord& e = f.Elements(side)[static_cast<size_t>(slot)];
    e = ElementRecord();
    const Size size = ElementSizeOf(f, type);
    Long x = 0, y = 0;
    FreePlace(f, size.W, size.H, x, y);
    FillFromCatalogue(e, type);
    e.Defence = e.MaxDefence = kTough; // a blow's strength is the Life, which stays as it is
    e.Evasion = 20;
    e.X = static_cast<Integer>(x);
    e.Y = static_cast<Integer>(y);
    e.AnimFrame = StandingFrame(type);
    e.AnimPhase = ElementPhase::Rising;
    e.Fighting = true;
    e.AttackFrame = static_cast<Integer>(1 + slot % 16); // blows spread over the cycle
    e.ProjX = static_cast<Integer>(x + 50);
    e.ProjY = static_cast<Integer>(y + 50);
    return e;
}

// The citadels in the view, then the 60 elements in pairs of foes side by side, then the 100
// manastones where there is room.
void InstallHeaviestBattle(Form1& f) {
    for (int side : {kPlayerSide, kComputerSide})
        for (ElementRecord& e : f.Elements(side))
            e.X = e.Y = kClearedPosition;
    for (ManastoneRecord& s : f.Manastones)
        s = ManastoneRecord{.X = kClearedPosition, .Y = kClearedPosition};
    const Long left = f.ViewRect.Left, top = f.ViewRect.Top;
    f.oCitadelLife = f.eCitadelLife = f.oCitadelMaxLife = f.eCitadelMaxLife = kTough;
    f.oCitadelX = static_cast<Integer>(left + 520);
    f.oCitadelY = static_cast<Integer>(top + 360);
    f.eCitadelX = static_cast<Integer>(left + 20);
    f.eCitadelY = static_cast<Integer>(top + 360);
    f.oCitadelFrame = f.eCitadelFrame = 1;

    constexpr Integer kTypes[] = {kFire,  kWater,  kEarth, kLava, kIce,
                                  kMetal, kSpirit, kMist,  kQuake};
    f.oElementCount = f.eElementCount = kMaxElements;
    for (int slot = 1; slot <= kMaxElements; ++slot) {
        ElementRecord& own = Place(f, kPlayerSide, slot, kTypes[(slot - 1) % 9]);
        ElementRecord& enemy = Place(f, kComputerSide, slot, kTypes[(slot + 3) % 9]);
        own.Selected = slot <= kGroupSize;
        for (ElementRecord* e : {&own, &enemy}) {
            const bool ranged = e->AttackKind == AttackStyle::Ranged;
            if (slot <= 24) {
                (ranged ? e->RangedTarget : e->MeleeTarget) = static_cast<Integer>(slot);
            } else if (slot <= 27) {
                (ranged ? e->RangedStone : e->MeleeStone) = static_cast<Integer>(slot * 3);
            } else {
                (ranged ? e->RangedCitadel : e->MeleeCitadel) = true;
            }
        }
    }
    const Size stone = ManastoneSizeOf(f);
    f.ManastoneCount = kMaxManastones;
    for (int slot = 1; slot <= kMaxManastones; ++slot) {
        ManastoneRecord& s = f.Manastones[static_cast<size_t>(slot)];
        Long x = kClearedPosition, y = kClearedPosition;
        FreePlace(f, stone.W, stone.H, x, y);
        s.Standing = StonePresence::Standing;
        s.Owner = static_cast<Integer>(slot % 2 ? kPlayerSide : kComputerSide);
        s.X = static_cast<Integer>(x);
        s.Y = static_cast<Integer>(y);
        s.Life = s.MaxLife = kTough;
        s.Building = slot % 5 == 0;
        if (s.Building) {
            s.Progress = s.Life = 1;
            s.BuildFrame = static_cast<Integer>(slot % 17);
        }
    }
    f.oSelected = 1;
    f.oGroupSelected = f.SelectionActive = true;
    for (int i = 1; i <= kGroupSize; ++i)
        f.oGroup[static_cast<size_t>(i)] = static_cast<Integer>(i);
    // Every placement preview at once: a summon, a manastone and the move of the selection.
    f.SummonPending = f.StonePending = true;
    f.oSummonType = kLava;
    f.MouseX = static_cast<Integer>(f.eElements[1].X - left + 10);
    f.MouseY = static_cast<Integer>(f.eElements[1].Y - top + 10);
    f.BattleJoined = true;
    f.OptIndicatorAlpha = f.OptExplosionAlpha = f.OptElementAlpha = f.OptCursorAlpha = true;
    f.OptCitadelGlow = true;
}

// The heaviest battle in a headless game, or none after telling the benchmark why.
std::unique_ptr<Game> HeaviestBattle(benchmark::State& state) {
    std::unique_ptr<Game> g = StartHeadlessBattle();
    if (!g) {
        state.SkipWithError("the game cannot start from " ZELK_GAME_DIR);
        return nullptr;
    }
    InstallHeaviestBattle(g->Form);
    return g;
}

// Runs `step` once per iteration on the heaviest battle, put back as it was every 1000
// frames so that nothing wears down or finishes building while it is measured.
template <typename Step> void MeasureHeaviest(benchmark::State& state, Step step) {
    std::unique_ptr<Game> g = HeaviestBattle(state);
    if (!g) return;
    const Form1 heaviest = g->Form;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 1000 == 0) {
            state.PauseTiming();
            g->Form = heaviest;
            state.ResumeTiming();
        }
        step(*g);
    }
    state.SetItemsProcessed(state.iterations());
}

// The whole frame of the real game.
void BM_HeaviestBattleFrame(benchmark::State& state) {
    MeasureHeaviest(state, [](Game& g) { RunFrame(g); });
}

// The world's share of that frame: the map blit and the world step (the drawing passes and
// their advance steps, the combat passes, projectiles and explosions), without the overlays,
// the panel, the texts and the rest of the battle frame.
void BM_HeaviestBattleWorldStep(benchmark::State& state) {
    MeasureHeaviest(state, [](Game& g) {
        BlitMap(g.Graphics.Display, g.Graphics.Pictures.MapSurface, g.Form.ViewRect);
        StepWorldOnScreen(g);
    });
}

// The same frame at twice the speed (frames of 30 ms): the rules and drawing of a frame are
// those of the normal speed, so its work is the same.
void BM_HeaviestBattleFrameAtTwiceTheSpeed(benchmark::State& state) {
    MeasureHeaviest(state, [](Game& g) {
        g.Prefs.GameSpeed = 200;
        RunFrame(g);
    });
}

// A frame of the heaviest battle paused: the world drawn from a copy of the state.
void BM_HeaviestBattlePausedFrame(benchmark::State& state) {
    MeasureHeaviest(state, [](Game& g) {
        g.Form.Paused = true;
        RunFrame(g);
    });
}

// Twice the speed on the wall clock: each iteration is one whole frame, its wait included,
// so the time per iteration is the frame period the game keeps (30 ms while the work fits).
void BM_HeaviestBattleAtTwiceTheSpeedOnTheWallClock(benchmark::State& state) {
    std::unique_ptr<Game> g = HeaviestBattle(state);
    if (!g) return;
    const Form1 heaviest = g->Form;
    g->Prefs.GameSpeed = 200;
    g->FrameClock = std::make_unique<RealClock>();
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 1000 == 0) g->Form = heaviest;
        RunFrame(*g);
    }
    state.SetItemsProcessed(state.iterations());
}

// A whole 15-minute level, 15,000 frames, of the same battle as it plays on.
void BM_HeaviestBattleLevelReplay(benchmark::State& state) {
    std::unique_ptr<Game> g = HeaviestBattle(state);
    if (!g) return;
    const Form1 heaviest = g->Form;
    constexpr int kLevelFrames = 15000;
    for (auto _ : state) {
        state.PauseTiming();
        g->Form = heaviest;
        state.ResumeTiming();
        for (int frame = 0; frame < kLevelFrames; ++frame)
            RunFrame(*g);
    }
    state.SetItemsProcessed(state.iterations() * kLevelFrames);
}

} // namespace

BENCHMARK(BM_HeaviestBattleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestBattleWorldStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestBattleFrameAtTwiceTheSpeed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestBattlePausedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestBattleAtTwiceTheSpeedOnTheWallClock)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(200);
BENCHMARK(BM_HeaviestBattleLevelReplay)->Unit(benchmark::kSecond)->Iterations(1);

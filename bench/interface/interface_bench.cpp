// The interface's share of the heaviest battle frame, drawn with the game's own pictures and
// fonts: thirty elements a side, every one selected and fighting, a hundred manastones, the
// pointer on an enemy with a pending move, every overlay and the full panel and minimap.
#include "interface/information_display.h"
#include "interface/interface_panel.h"
#include "platform/paths.h"
#include "platform/text_fonts.h"
#include "render/battle_overlays.h"
#include "shell/pack_pictures.h"
#include "world/element_catalogue.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace zelk {
namespace {

// Builds one crowded battle by hand, without the game's start-up or main loop: pictures first,
// then the display, then the world state. The benchmarks build one before their timing loop, so
// loading is not measured.
struct Battle {
    Battle() : source(files) {
        LoadStartupSurfaces(graphics.Pictures, source, *f);
        for (int group = 1; group <= 6; ++group)
            LoadLevelSurfaces(graphics.Pictures, source, *f, group);
        // The list must be read first, because the count and the entry name below come from it.
        // With no entries the map load is skipped. The local view is not used afterwards; the
        // battle's own view is set by hand further down.
        files.Packer.GetPackFileList(ResolvePath(files.AppPath(), kMapsPack));
        Rect view;
        if (files.Packer.NOFInPack() > 0)
            LoadMapSurfaces(graphics.Pictures, source, view, files.Packer.PackageList(1).Filename,
                            1, 1);
        InitDisplay(graphics.Display, nullptr, &text);

        // A window 800 wide and 600 high. Both citadels' corners lie outside it: one at y 1200,
        // below the bottom edge of 900, the other at x 1200, right of the edge at 1000.
        f->ViewRect = Rect{200, 300, 1000, 900};
        f->PanelVisible = true;
        f->CampaignArc = 1;
        f->oMana = 4000;
        f->oManaCap = 9000;
        f->oCitadelX = 60;
        f->oCitadelY = 1200;
        f->eCitadelX = 1200;
        f->eCitadelY = 60;
        f->oCitadelLife = f->eCitadelLife = f->oCitadelMaxLife = f->eCitadelMaxLife = 3000;
        f->OptIndicatorAlpha = f->OptCursorAlpha = true;
        f->CollisionOverlayOn = true;
        f->CollisionOverlayAlpha = 140;
        const Integer types[] = {kFire,  kWater,  kEarth, kLava, kIce,
                                 kMetal, kSpirit, kMist,  kQuake};
        for (int side : {kPlayerSide, kComputerSide})
            for (int i = 1; i <= kMaxElements; ++i) {
                const int slot = TakeElementSlot(*f, side);
                ElementRecord& e = f->Elements(side)[slot];
                FillFromCatalogue(e, types[(i - 1) % 9]);
                // Rows of ten: i = 12 on the computer's side gives x 250 + 70 * 1 = 320 and y 400
                // + 70 * 1 = 470. The corners of both armies stay inside the view.
                e.X = static_cast<Integer>(250 + 70 * ((i - 1) % 10));
                e.Y = static_cast<Integer>((side == kPlayerSide ? 700 : 400) + 70 * ((i - 1) / 10));
                e.MeleeTarget = static_cast<Integer>(i);
                e.RangedStone = static_cast<Integer>(i);
                e.Selected = side == kPlayerSide;
                e.SelectAnim = 80;
                e.SelectFrame = SelectionPulse::Brightening;
            }
        for (int i = 1; i <= kMaxManastones; ++i) {
            const int slot = TakeManastoneSlot(*f);
            ManastoneRecord& s = f->Manastones[slot];
            // Ten to a row, 130 apart, so the hundredth stone stands at (1270, 1270) and part of
            // the grid lies beyond the view.
            s.X = static_cast<Integer>(100 + 130 * ((i - 1) % 10));
            s.Y = static_cast<Integer>(100 + 130 * ((i - 1) / 10));
            s.Owner = static_cast<Integer>(i % 2 + 1);
            s.Life = s.MaxLife = 500;
        }
        for (int i = 0; i < 9; ++i) {
            f->oInvType[i] = types[i];
            f->oInvCount[i] = 3;
        }
        // The pointer on an enemy element, with a move of the first selected element pending.
        const ElementRecord& enemy = f->eElements[12];
        // The pointer is relative to the view, so the view's corner is subtracted: an enemy at
        // (320, 470) gives 140 and 190.
        f->MouseX = static_cast<Integer>(enemy.X - f->ViewRect.Left + 20);
        f->MouseY = static_cast<Integer>(enemy.Y - f->ViewRect.Top + 20);
        // The hover state is set directly here, so this index must name the same enemy the pointer
        // was placed on.
        f->OverEnemyElement = true;
        f->eElementUnderCursor = 12;
        f->SelectionActive = true;
        f->oSelected = 1;
    }
    // Members are built in this order and before the constructor's body runs; source takes files,
    // so files must stay above it.
    PackFiles files{ZELK_GAME_DIR};
    PackPictures source;
    std::unique_ptr<Form1> f = std::make_unique<Form1>();
    TtfTextRenderer text;
    Graphics graphics;
};

// Everything the interface draws in one battle frame, in the frame's order.
void BM_InterfaceOfAFullBattleFrame(benchmark::State& state) {
    Battle b;
    Form1& f = *b.f;
    for (auto _ : state) {
        DrawSelectionCircles(f, b.graphics);
        // Steps the pulse after the circles are drawn, so the state carries from one iteration to
        // the next.
        AdvanceSelectionPulse(f);
        DrawFightingIndicator(f, b.graphics);
        DrawPointerBars(f, b.graphics);
        WriteCues(f, b.graphics);
        WriteHighlights(f, b.graphics);
        DrawCollisionSquare(f, b.graphics);
        DrawInterface(f, b.graphics);
        // Makes the compiler treat the drawn pixels as read, so that it cannot drop the writes.
        benchmark::ClobberMemory();
    }
}

void BM_DrawInterfaceWithAFullMiniMap(benchmark::State& state) {
    Battle b;
    for (auto _ : state) {
        DrawInterface(*b.f, b.graphics);
        benchmark::ClobberMemory();
    }
}

} // namespace
} // namespace zelk

BENCHMARK(zelk::BM_InterfaceOfAFullBattleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(zelk::BM_DrawInterfaceWithAFullMiniMap)->Unit(benchmark::kMicrosecond);

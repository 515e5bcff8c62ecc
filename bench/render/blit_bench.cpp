// Our keyed frame blit and alpha blend against SDL's own software blits of the same 5-6-5
// surfaces doing the same work, and the opaque map blit against a memcpy of its bytes. The
// game indexes the opaque runs of every picture it loads, so the keyed blit is timed on an
// indexed strip (the game's path) and on an unindexed one, against SDL's keyed blit and against
// the ceiling, a memcpy of each row's opaque pixels. The message box's darkening, the
// vector loop against the pixel-by-pixel one it replaced.
#include "render/display.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstring>

using namespace zelk;

namespace {

constexpr int kFrameW = 120, kFrameH = 100, kFrames = 8;

// A sprite strip with a transparent black border and a body of varied colours.
Surface MakeStrip() {
    Surface s(kFrameW * kFrames, kFrameH);
    for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < s.Width(); ++x) {
            int fx = x % kFrameW;
            bool body = (fx - 60) * (fx - 60) + (y - 50) * (y - 50) < 45 * 45;
            s.At(x, y) = body ? static_cast<uint16_t>(0x1234 + x * 7 + y * 131) | 1 : 0;
        }
    return s;
}

// The strip as the game loads it: its opaque runs indexed frame by frame.
Surface MakeIndexedStrip() {
    Surface s = MakeStrip();
    s.IndexOpaqueRuns(kFrameW);
    return s;
}

struct Fixture {
    DisplayDevice d;
    Surface strip = MakeStrip();
    Surface indexed = MakeIndexedStrip();
    SDL_Surface* sdlStrip;
    SDL_Surface* sdlBack;
    Fixture() {
        InitDisplay(d, nullptr, nullptr);
        FillArea(d.BackBuffer, 0, 0, 800, 600, 0x4208);
        sdlStrip =
            SDL_CreateRGBSurfaceWithFormatFrom(strip.Data(), strip.Width(), strip.Height(), 16,
                                               strip.Width() * 2, SDL_PIXELFORMAT_RGB565);
        sdlBack = SDL_CreateRGBSurfaceWithFormatFrom(d.BackBuffer.Data(), 800, 600, 16, 1600,
                                                     SDL_PIXELFORMAT_RGB565);
    }
    ~Fixture() {
        SDL_FreeSurface(sdlStrip);
        SDL_FreeSurface(sdlBack);
    }
};

// The frames walk across the screen so that every run touches the same memory.
void KeyedBlitFrames(benchmark::State& state, const Surface& strip, DisplayDevice& d) {
    Rect r{0, 0, kFrameW * kFrames, kFrameH};
    int i = 0;
    for (auto _ : state) {
        Integer x = static_cast<Integer>(i % 6 * 110), y = static_cast<Integer>(i % 5 * 100);
        BlitFrame(d, strip, r, x, y, static_cast<Integer>(i % kFrames + 1), kFrameW, true, true);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrameW * kFrameH);
}

// The game's path: every picture is indexed when it is loaded.
void BM_OurKeyedBlitFrame(benchmark::State& state) {
    Fixture f;
    KeyedBlitFrames(state, f.indexed, f.d);
}

// A picture without an index, which the game never draws.
void BM_OurKeyedBlitFrameUnindexed(benchmark::State& state) {
    Fixture f;
    KeyedBlitFrames(state, f.strip, f.d);
}

// The ceiling: one memcpy per row of the frame's opaque pixels, from the same packed copy
// to the same places.
void BM_MemcpyFrameRuns(benchmark::State& state) {
    Fixture f;
    const Surface& s = f.indexed;
    int i = 0;
    for (auto _ : state) {
        const int band = i % kFrames, x = i % 6 * 110, y = i % 5 * 100;
        for (int row = 0; row < kFrameH; ++row)
            for (const Surface::Run* run = s.BandRuns(row, band); run != s.BandRunsEnd(row, band);
                 ++run)
                std::memcpy(f.d.BackBuffer.Row(y + row) + x + run->Begin - band * kFrameW,
                            s.PackedPixels() + run->Packed,
                            static_cast<size_t>(run->End - run->Begin) * 2);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrameW * kFrameH);
}

void BM_SdlKeyedBlit(benchmark::State& state) {
    Fixture f;
    SDL_SetColorKey(f.sdlStrip, SDL_TRUE, 0);
    int i = 0;
    for (auto _ : state) {
        SDL_Rect src{i % kFrames * kFrameW, 0, kFrameW, kFrameH};
        SDL_Rect dst{i % 6 * 110, i % 5 * 100, 0, 0};
        SDL_BlitSurface(f.sdlStrip, &src, f.sdlBack, &dst);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrameW * kFrameH);
}

void BM_OurAlphaBlendFrame(benchmark::State& state) {
    Fixture f;
    Rect r{0, 0, kFrameW * kFrames, kFrameH};
    int i = 0;
    for (auto _ : state) {
        Long x = i % 6 * 110, y = i % 5 * 100;
        AlphaBlendFrame(f.d, f.strip, r, x, y, 185, kFrameW, static_cast<Integer>(i % kFrames),
                        true);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrameW * kFrameH);
}

// SDL with surface alpha and the colour key: the same work as ours (key pixels skipped).
void BM_SdlAlphaKeyedBlit(benchmark::State& state) {
    Fixture f;
    SDL_SetColorKey(f.sdlStrip, SDL_TRUE, 0);
    SDL_SetSurfaceAlphaMod(f.sdlStrip, 185);
    SDL_SetSurfaceBlendMode(f.sdlStrip, SDL_BLENDMODE_BLEND);
    int i = 0;
    for (auto _ : state) {
        SDL_Rect src{i % kFrames * kFrameW, 0, kFrameW, kFrameH};
        SDL_Rect dst{i % 6 * 110, i % 5 * 100, 0, 0};
        SDL_BlitSurface(f.sdlStrip, &src, f.sdlBack, &dst);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrameW * kFrameH);
}

// SDL with surface alpha alone (its fastest 5-6-5 blend, which blends every pixel).
void BM_SdlAlphaBlit(benchmark::State& state) {
    Fixture f;
    SDL_SetSurfaceAlphaMod(f.sdlStrip, 185);
    SDL_SetSurfaceBlendMode(f.sdlStrip, SDL_BLENDMODE_BLEND);
    int i = 0;
    for (auto _ : state) {
        SDL_Rect src{i % kFrames * kFrameW, 0, kFrameW, kFrameH};
        SDL_Rect dst{i % 6 * 110, i % 5 * 100, 0, 0};
        SDL_BlitSurface(f.sdlStrip, &src, f.sdlBack, &dst);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrameW * kFrameH);
}

struct MapFixture {
    DisplayDevice d;
    Surface map{1500, 1500};
    MapFixture() {
        InitDisplay(d, nullptr, nullptr);
        for (int y = 0; y < 1500; ++y)
            for (int x = 0; x < 1500; ++x)
                map.At(x, y) = static_cast<uint16_t>(x * 3 + y * 5);
    }
};

void BM_OurMapBlit(benchmark::State& state) {
    MapFixture f;
    int i = 0;
    for (auto _ : state) {
        Long left = 16 + i % 40 * 16, top = 16 + i % 30 * 16;
        Integer x = 0, y = 0;
        BlitSurface(f.d, f.map, Rect{left, top, left + 800, top + 600}, x, y, false, false);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 800 * 600 * 2);
}

// The view at rest, as in most battle frames: the same part of the map every time.
void BM_OurMapBlitStill(benchmark::State& state) {
    MapFixture f;
    for (auto _ : state) {
        Integer x = 0, y = 0;
        BlitSurface(f.d, f.map, Rect{300, 400, 1100, 1000}, x, y, false, false);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 800 * 600 * 2);
}

// The same bytes copied by one memcpy per row from the same places.
void BM_MemcpyMapRows(benchmark::State& state) {
    MapFixture f;
    int i = 0;
    for (auto _ : state) {
        int left = 16 + i % 40 * 16, top = 16 + i % 30 * 16;
        for (int row = 0; row < 600; ++row)
            std::memcpy(f.d.BackBuffer.Row(row), f.map.Row(top + row) + left, 1600);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 800 * 600 * 2);
}

// One memcpy of the 960 000 bytes of a screen, the plainest possible copy.
void BM_MemcpyScreen(benchmark::State& state) {
    std::vector<uint16_t> a(800 * 600, 7), b(800 * 600);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 2);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 800 * 600 * 2);
}

// The message box's backing as the game darkens it each frame the box is up (two lines of
// message: rows 35 to 105, columns 135 to 730), with the vector loop and pixel by pixel.
constexpr int kBackingTop = 35, kBackingRows = 71, kBackingLeft = 135, kBackingWidth = 596;

// A back buffer of varied pixels.
Surface Backing() {
    Surface back(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            back.At(x, y) = static_cast<uint16_t>(x * 37 + y * 101);
    return back;
}

void BM_DarkenMessageBacking(benchmark::State& state) {
    Surface back = Backing();
    for (auto _ : state) {
        for (int row = kBackingTop; row < kBackingTop + kBackingRows; ++row)
            DarkenSpan(back.Row(row) + kBackingLeft, kBackingWidth);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBackingRows * kBackingWidth);
}

void BM_DarkenMessageBackingPixelByPixel(benchmark::State& state) {
    Surface back = Backing();
    for (auto _ : state) {
        for (int row = kBackingTop; row < kBackingTop + kBackingRows; ++row) {
            uint16_t* p = back.Row(row) + kBackingLeft;
            for (uint16_t* const end = p + kBackingWidth; p != end; ++p) {
                const unsigned v = *p;
                *p = static_cast<uint16_t>(((v >> 11) / 3) << 11 | ((v >> 5 & 63) / 3) << 5 |
                                           (v & 31) / 3);
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBackingRows * kBackingWidth);
}

} // namespace

BENCHMARK(BM_OurKeyedBlitFrame);
BENCHMARK(BM_OurKeyedBlitFrameUnindexed);
BENCHMARK(BM_MemcpyFrameRuns);
BENCHMARK(BM_SdlKeyedBlit);
BENCHMARK(BM_OurAlphaBlendFrame);
BENCHMARK(BM_SdlAlphaKeyedBlit);
BENCHMARK(BM_SdlAlphaBlit);
BENCHMARK(BM_OurMapBlit);
BENCHMARK(BM_OurMapBlitStill);
BENCHMARK(BM_MemcpyMapRows);
BENCHMARK(BM_MemcpyScreen);
BENCHMARK(BM_DarkenMessageBacking);
BENCHMARK(BM_DarkenMessageBackingPixelByPixel);

// The inner loops of the keyed copy, the alpha blend, the text mix and the darkening. They work on
// eight pixels at a time with the compiler's portable vector types; the AVX2 clone is chosen at
// load time where the processor has it.
#include "render/display.h"

#include <cstdint>
#include <cstring>

// GCC builds an AVX2 clone of each loop, chosen at load time; clang 14 does not resolve such
// clones across files, so a clang build has the default one only.
#ifdef __clang__
#define ZELK_VECTOR_CLONES
#else
#define ZELK_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif

namespace zelk {

namespace {

typedef uint16_t Pixels16 __attribute__((vector_size(32)));
typedef uint16_t Pixels8 __attribute__((vector_size(16)));
typedef uint16_t Pixels4 __attribute__((vector_size(8)));

// Whether every lane of a comparison result is set.
template <typename V> [[gnu::always_inline]] inline bool AllLanes(const V& mask) {
    uint64_t lanes[sizeof(V) / 8];
    std::memcpy(lanes, &mask, sizeof mask);
    uint64_t all = ~uint64_t{0};
    for (uint64_t lane : lanes)
        all &= lane;
    return all == ~uint64_t{0};
}

// The mix of 5-6-5 pixels s over d by alpha a, lane by lane. Per channel:
// (s * a + d * (255 - a)) / 255, rounded to nearest. The rounded division by 255 of x is
// (t + (t >> 8)) >> 8 with t = x + 128, exact for every value that occurs here (at most
// 63 * 255, so 16-bit lanes never overflow). Vectors go by reference, so that the code does
// not depend on how vectors cross calls.
template <typename V>
[[gnu::always_inline]] inline void MixLanes(const V& s, const V& d, const V& a, V& mixed) {
    const V sr = s >> 11, sg = s >> 5 & 63, sb = s & 31;
    const V dr = d >> 11, dg = d >> 5 & 63, db = d & 31;
    const V ia = 255 - a;
    V r = sr * a + dr * ia + 128;
    V g = sg * a + dg * ia + 128;
    V b = sb * a + db * ia + 128;
    r = (r + (r >> 8)) >> 8;
    g = (g + (g >> 8)) >> 8;
    b = (b + (b >> 8)) >> 8;
    mixed = r << 11 | g << 5 | b;
}

// Blends the run of pixels at `src` (as many as a V holds) over those at `dst` into `out`.
// Keyed: the run may hold colour key pixels, which leave the back buffer's as they are (the
// packed runs of an indexed picture hold none); false, with `out` not written, when it is all
// colour key.
template <typename V, bool Keyed>
[[gnu::always_inline]] inline bool BlendRun(const uint16_t* src, const uint16_t* dst, uint16_t* out,
                                            uint16_t alpha, uint16_t key) {
    V s, d, mixed;
    std::memcpy(&s, src, sizeof s);
    V keep{}; // all ones where the source pixel is the colour key
    if constexpr (Keyed) {
        // A run that is all colour key leaves the back buffer as it is: the transparent
        // margins of unindexed pictures cost no arithmetic.
        keep = (V)(s == (V{} + key));
        if (AllLanes(keep)) return false;
    }
    std::memcpy(&d, dst, sizeof d);
    MixLanes(s, d, V{} + alpha, mixed);
    if constexpr (Keyed) mixed = (mixed & ~keep) | (d & keep);
    std::memcpy(out, &mixed, sizeof mixed);
    return true;
}

// The same mix for one pixel, for spans shorter than a run.
[[gnu::always_inline]] inline uint16_t BlendPixel(uint16_t s, uint16_t d, uint32_t alpha) {
    auto mix = [alpha](uint32_t sc, uint32_t dc) {
        return (sc * alpha + dc * (255 - alpha) + 127) / 255;
    };
    return static_cast<uint16_t>(mix(s >> 11, d >> 11) << 11 | mix(s >> 5 & 63, d >> 5 & 63) << 5 |
                                 mix(s & 31, d & 31));
}

// Blends n source pixels over the back buffer's; Keyed, it leaves those under colour key pixels.
template <bool Keyed>
[[gnu::always_inline]] inline void BlendPixels(const uint16_t* __restrict src,
                                               uint16_t* __restrict dst, int n, uint16_t a,
                                               uint16_t key) {
    if (n < 4) {
        for (int i = 0; i < n; ++i)
            if (!Keyed || src[i] != key) dst[i] = BlendPixel(src[i], dst[i], a);
        return;
    }
    if (n < 8) { // two runs of four, the second overlapping the first as below
        uint16_t last[4];
        const bool lastMixed = BlendRun<Pixels4, Keyed>(src + n - 4, dst + n - 4, last, a, key);
        BlendRun<Pixels4, Keyed>(src, dst, dst, a, key);
        if (lastMixed) std::memcpy(dst + n - 4, last, sizeof last);
        return;
    }
    // A span that does not end on a whole run ends with one run over its last eight pixels,
    // blended before the runs in front of it write any of them: each pixel's mix depends on
    // its own two pixels only, so the overlap comes out the same either way.
    uint16_t last[8];
    const bool lastMixed =
        n % 8 != 0 && BlendRun<Pixels8, Keyed>(src + n - 8, dst + n - 8, last, a, key);
    int i = 0;
#ifndef __clang__
    // Clang refuses 32-byte vector values in the default clone; it keeps to 16-byte ones.
    for (; i + 16 <= n; i += 16)
        BlendRun<Pixels16, Keyed>(src + i, dst + i, dst + i, a, key);
#endif
    for (; i + 8 <= n; i += 8)
        BlendRun<Pixels8, Keyed>(src + i, dst + i, dst + i, a, key);
    if (lastMixed) std::memcpy(dst + n - 8, last, sizeof last);
}

// Vectors of pixels read and written where a pixel may lie: aligned as a pixel, and accessed as
// pixels, so that the stores cannot change the picture's index in the compiler's view (a
// memcpy could, and would make it read the index again after every store).
typedef Pixels16 LoosePixels16 __attribute__((aligned(2)));
typedef Pixels8 LoosePixels8 __attribute__((aligned(2)));
typedef Pixels4 LoosePixels4 __attribute__((aligned(2)));

// One vector of pixels copied, for each vector size (a template would lose the alignment).
[[gnu::always_inline]] inline void Copy16(const uint16_t* src, uint16_t* dst) {
    *reinterpret_cast<LoosePixels16*>(dst) = *reinterpret_cast<const LoosePixels16*>(src);
}
[[gnu::always_inline]] inline void Copy8(const uint16_t* src, uint16_t* dst) {
    *reinterpret_cast<LoosePixels8*>(dst) = *reinterpret_cast<const LoosePixels8*>(src);
}
[[gnu::always_inline]] inline void Copy4(const uint16_t* src, uint16_t* dst) {
    *reinterpret_cast<LoosePixels4*>(dst) = *reinterpret_cast<const LoosePixels4*>(src);
}

// Copies n pixels, in whole vectors with the last one overlapping those before it.
[[gnu::always_inline]] inline void CopyPixels(const uint16_t* src, uint16_t* dst, int n) {
#ifndef __clang__
    // Clang refuses 32-byte vector values in the default clone; it keeps to 16-byte ones.
    if (n > 16) {
        for (int i = 0; i + 16 < n; i += 16)
            Copy16(src + i, dst + i);
        Copy16(src + n - 16, dst + n - 16);
        return;
    }
#endif
    if (n >= 8) {
        for (int i = 0; i + 8 < n; i += 8)
            Copy8(src + i, dst + i);
        Copy8(src + n - 8, dst + n - 8);
    } else if (n >= 4) {
        Copy4(src, dst);
        Copy4(src + n - 4, dst + n - 4);
    } else {
        for (int i = 0; i < n; ++i)
            dst[i] = src[i];
    }
}

typedef uint8_t Coverage16 __attribute__((vector_size(16)));
typedef uint8_t Coverage8 __attribute__((vector_size(8)));

// Mixes the colour `pixel` over the run of pixels at `dst` (as many as a V holds) into `out`,
// each by its coverage (C, a byte a pixel): 0 leaves the pixel as it is, 255 gives the colour.
// False, with `out` not written, when nothing of the run is covered.
template <typename V, typename C>
[[gnu::always_inline]] inline bool CoverRun(const uint8_t* coverage, const uint16_t* dst,
                                            uint16_t* out, uint16_t pixel) {
    C c;
    std::memcpy(&c, coverage, sizeof c);
    uint64_t lanes[sizeof(C) / 8];
    std::memcpy(lanes, &c, sizeof c);
    uint64_t any = 0;
    for (uint64_t lane : lanes)
        any |= lane;
    if (any == 0) return false;
    const V a = __builtin_convertvector(c, V);
    V d, mixed;
    std::memcpy(&d, dst, sizeof d);
    MixLanes(V{} + pixel, d, a, mixed);
    std::memcpy(out, &mixed, sizeof mixed);
    return true;
}

// Mixes the colour over n pixels by their coverage, in whole runs as BlendPixels does.
[[gnu::always_inline]] inline void CoverPixels(const uint8_t* __restrict coverage,
                                               uint16_t* __restrict dst, int n, uint16_t pixel) {
    if (n < 8) {
        for (int i = 0; i < n; ++i)
            if (coverage[i] != 0) dst[i] = BlendPixel(pixel, dst[i], coverage[i]);
        return;
    }
    uint16_t last[8];
    const bool lastMixed =
        n % 8 != 0 && CoverRun<Pixels8, Coverage8>(coverage + n - 8, dst + n - 8, last, pixel);
    int i = 0;
#ifndef __clang__
    for (; i + 16 <= n; i += 16)
        CoverRun<Pixels16, Coverage16>(coverage + i, dst + i, dst + i, pixel);
#endif
    for (; i + 8 <= n; i += 8)
        CoverRun<Pixels8, Coverage8>(coverage + i, dst + i, dst + i, pixel);
    if (lastMixed) std::memcpy(dst + n - 8, last, sizeof last);
}

// The loops over the rows of an area. Where the picture's runs are indexed, each run of a row
// that holds no colour key is drawn from the picture's packed copy of its pixels, band by band
// of the index, cut to the columns drawn. (Plain loops rather than callbacks, so that each variant
// inlines its own pixel loop.)
[[gnu::always_inline]] inline void CopyAreaKeyedRows(const Surface& src, int left, int top,
                                                     int right, int bottom, Surface& dst, int x,
                                                     int y) {
    uint16_t* const corner = dst.Row(y) + x;
    const size_t pitch = static_cast<size_t>(dst.Width());
    if (!src.HasOpaqueRuns()) {
        for (int row = top; row < bottom; ++row) {
            uint16_t* t = corner + static_cast<size_t>(row - top) * pitch;
            const uint16_t* s = src.Row(row) + left;
            for (int i = 0; i < right - left; ++i)
                t[i] = s[i] != src.ColourKey ? s[i] : t[i];
        }
        return;
    }
    const int bandWidth = src.BandWidth();
    const uint16_t* const packed = src.PackedPixels();
    for (int band = left / bandWidth; band * bandWidth < right; ++band) {
        const int bandLeft = band * bandWidth;
        // The runs of a band's rows follow each other, so a row's runs begin where those of
        // the row above end.
        const Surface::Run* run = src.BandRuns(top, band);
        uint16_t* t = corner;
        if (left <= bandLeft && bandLeft + bandWidth <= right) {
            // The whole band is drawn (a frame of a strip, say): no run needs cutting.
            for (int row = top; row < bottom; ++row, t += pitch)
                for (const Surface::Run* end = src.BandRunsEnd(row, band); run != end; ++run)
                    CopyPixels(packed + run->Packed, t + (run->Begin - left),
                               run->End - run->Begin);
            continue;
        }
        for (int row = top; row < bottom; ++row, t += pitch) {
            const Surface::Run* end = src.BandRunsEnd(row, band);
            for (; run != end && run->Begin < right; ++run) {
                if (run->End <= left) continue;
                const int b = run->Begin > left ? run->Begin : left;
                const int e = run->End < right ? run->End : right;
                CopyPixels(packed + run->Packed + (b - run->Begin), t + (b - left), e - b);
            }
            run = end;
        }
    }
}

// NOLINTNEXTLINE(readability-function-size): the body of BlendArea, with its parameters
[[gnu::always_inline]] inline void BlendAreaRows(const Surface& src, int left, int top, int right,
                                                 int bottom, Surface& dst, int x, int y,
                                                 int alpha) {
    // The mix at alpha 0 is the back buffer's pixel and at 255 the picture's, exactly.
    if (alpha == 0) return;
    if (alpha == 255) {
        CopyAreaKeyedRows(src, left, top, right, bottom, dst, x, y);
        return;
    }
    const uint16_t a = static_cast<uint16_t>(alpha), key = src.ColourKey;
    const bool runs = src.HasOpaqueRuns();
    const int bandWidth = runs ? src.BandWidth() : 1, firstBand = left / bandWidth;
    const uint16_t* const packed = runs ? src.PackedPixels() : nullptr;
    uint16_t* const corner = dst.Row(y) + x;
    const size_t pitch = static_cast<size_t>(dst.Width());
    for (int row = top; row < bottom; ++row) {
        uint16_t* t = corner + static_cast<size_t>(row - top) * pitch;
        if (!runs) {
            BlendPixels<true>(src.Row(row) + left, t, right - left, a, key);
            continue;
        }
        for (int band = firstBand; band * bandWidth < right; ++band) {
            const Surface::Run* end = src.BandRunsEnd(row, band);
            for (const Surface::Run* run = src.BandRuns(row, band);
                 run != end && run->Begin < right; ++run) {
                if (run->End <= left) continue;
                const int b = run->Begin > left ? run->Begin : left;
                const int e = run->End < right ? run->End : right;
                BlendPixels<false>(packed + run->Packed + (b - run->Begin), t + (b - left), e - b,
                                   a, key);
            }
        }
    }
}

// Each channel of the run of pixels at `dst` (as many as a V holds) to a third, rounded down:
// x * 171 >> 9 is x / 3 for every channel value (at most 63, so 16-bit lanes never overflow).
template <typename V> [[gnu::always_inline]] inline void DarkenRun(uint16_t* dst) {
    V d;
    std::memcpy(&d, dst, sizeof d);
    const V r = (d >> 11) * 171 >> 9, g = (d >> 5 & 63) * 171 >> 9, b = (d & 31) * 171 >> 9;
    d = r << 11 | g << 5 | b;
    std::memcpy(dst, &d, sizeof d);
}

// Darkens n pixels in whole runs; a span that does not end on a whole run ends with one run
// over its last eight pixels, darkened from the pixels as they were, so that none is
// darkened twice.
[[gnu::always_inline]] inline void DarkenPixels(uint16_t* dst, int n) {
    if (n < 8) {
        for (int i = 0; i < n; ++i) {
            const unsigned v = dst[i];
            dst[i] = static_cast<uint16_t>(((v >> 11) / 3) << 11 | ((v >> 5 & 63) / 3) << 5 |
                                           (v & 31) / 3);
        }
        return;
    }
    uint16_t last[8];
    const bool partial = n % 8 != 0;
    if (partial) {
        std::memcpy(last, dst + n - 8, sizeof last);
        DarkenRun<Pixels8>(last);
    }
    int i = 0;
#ifndef __clang__
    for (; i + 16 <= n; i += 16)
        DarkenRun<Pixels16>(dst + i);
#endif
    for (; i + 8 <= n; i += 8)
        DarkenRun<Pixels8>(dst + i);
    if (partial) std::memcpy(dst + n - 8, last, sizeof last);
}

[[gnu::always_inline]] inline void CopyKeyedPixels(const uint16_t* __restrict src,
                                                   uint16_t* __restrict dst, int n, uint16_t key) {
    for (int i = 0; i < n; ++i) {
        uint16_t s = src[i];
        dst[i] = s != key ? s : dst[i];
    }
}

} // namespace

// The loops as the game calls them: the variant for the processor, chosen at load time.
ZELK_VECTOR_CLONES void CopyAreaKeyed(const Surface& src, int left, int top, int right, int bottom,
                                      Surface& dst, int x, int y) {
    CopyAreaKeyedRows(src, left, top, right, bottom, dst, x, y);
}

// NOLINTNEXTLINE(readability-function-size): a named drawing operation of hundreds of calls
ZELK_VECTOR_CLONES void BlendArea(const Surface& src, int left, int top, int right, int bottom,
                                  Surface& dst, int x, int y, int alpha) {
    BlendAreaRows(src, left, top, right, bottom, dst, x, y, alpha);
}

ZELK_VECTOR_CLONES void CopySpanKeyed(const uint16_t* __restrict src, uint16_t* __restrict dst,
                                      int n, uint16_t key) {
    CopyKeyedPixels(src, dst, n, key);
}

ZELK_VECTOR_CLONES void BlendSpan(const uint16_t* __restrict src, uint16_t* __restrict dst, int n,
                                  int alpha, uint16_t key) {
    BlendPixels<true>(src, dst, n, static_cast<uint16_t>(alpha), key);
}

ZELK_VECTOR_CLONES void CoverSpan(const uint8_t* __restrict coverage, uint16_t* __restrict dst,
                                  int n, uint16_t pixel) {
    CoverPixels(coverage, dst, n, pixel);
}

ZELK_VECTOR_CLONES void DarkenSpan(uint16_t* dst, int n) {
    DarkenPixels(dst, n);
}

// The same loops for any processor of the architecture only.
namespace plain {

void CopyAreaKeyed(const Surface& src, int left, int top, int right, int bottom, Surface& dst,
                   int x, int y) {
    CopyAreaKeyedRows(src, left, top, right, bottom, dst, x, y);
}

// NOLINTNEXTLINE(readability-function-size): a named drawing operation of hundreds of calls
void BlendArea(const Surface& src, int left, int top, int right, int bottom, Surface& dst, int x,
               int y, int alpha) {
    BlendAreaRows(src, left, top, right, bottom, dst, x, y, alpha);
}

void CopySpanKeyed(const uint16_t* __restrict src, uint16_t* __restrict dst, int n, uint16_t key) {
    CopyKeyedPixels(src, dst, n, key);
}

void BlendSpan(const uint16_t* __restrict src, uint16_t* __restrict dst, int n, int alpha,
               uint16_t key) {
    BlendPixels<true>(src, dst, n, static_cast<uint16_t>(alpha), key);
}

void CoverSpan(const uint8_t* __restrict coverage, uint16_t* __restrict dst, int n,
               uint16_t pixel) {
    CoverPixels(coverage, dst, n, pixel);
}

void DarkenSpan(uint16_t* dst, int n) {
    DarkenPixels(dst, n);
}

} // namespace plain

} // namespace zelk

// The inner loops of the keyed copy and the alpha blend. They work on eight pixels at a time
// with the compiler's portable vector types; the AVX2 clone is chosen at load time where the
// processor has it.
#include "core/surface.h"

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

// Whether every lane of a comparison result is set.
template <typename V> [[gnu::always_inline]] inline bool AllLanes(const V& mask) {
    uint64_t lanes[sizeof(V) / 8];
    std::memcpy(lanes, &mask, sizeof mask);
    uint64_t all = ~uint64_t{0};
    for (uint64_t lane : lanes)
        all &= lane;
    return all == ~uint64_t{0};
}

// Blends the run of pixels at `src` (as many as a V holds) over those at `dst` into `out`. Per
// channel: (s * alpha + d * (255 - alpha)) / 255, rounded to nearest. The division by 255 of
// v = x + 127 is (v + 1 + (v >> 8)) >> 8, exact for every value that occurs here (at most
// 63 * 255 + 127, so 16-bit lanes never overflow). No vector is passed to or returned from a
// function, so the code does not depend on how vectors cross calls.
// False, with `out` not written, when the run is all colour key.
template <typename V>
[[gnu::always_inline]] inline bool BlendRun(const uint16_t* src, const uint16_t* dst, uint16_t* out,
                                            uint16_t alpha, uint16_t key) {
    V s, d;
    std::memcpy(&s, src, sizeof s);
    // A run that is all colour key leaves the back buffer as it is: the transparent margins
    // of explosions and sprites cost no arithmetic.
    const V keep = (V)(s == (V{} + key)); // all ones where the source pixel is the colour key
    if (AllLanes(keep)) return false;
    std::memcpy(&d, dst, sizeof d);
    // s * alpha + d * (255 - alpha) formed as d * 255 + (s - d) * alpha: one product per
    // channel. The lanes wrap on the way, but the sum itself fits them, so it comes out exact.
    const V a = V{} + alpha;
    const V sr = s >> 11, sg = s >> 5 & 63, sb = s & 31;
    const V dr = d >> 11, dg = d >> 5 & 63, db = d & 31;
    V r = (dr << 8) - dr + (sr - dr) * a + 127;
    V g = (dg << 8) - dg + (sg - dg) * a + 127;
    V b = (db << 8) - db + (sb - db) * a + 127;
    r = (r + 1 + (r >> 8)) >> 8;
    g = (g + 1 + (g >> 8)) >> 8;
    b = (b + 1 + (b >> 8)) >> 8;
    V mixed = r << 11 | g << 5 | b;
    V result = (mixed & ~keep) | (d & keep);
    std::memcpy(out, &result, sizeof result);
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

// Blends n source pixels over the back buffer's, leaving those under colour key pixels.
[[gnu::always_inline]] inline void BlendPixels(const uint16_t* __restrict src,
                                               uint16_t* __restrict dst, int n, uint16_t a,
                                               uint16_t key) {
    if (n < 8) {
        for (int i = 0; i < n; ++i)
            if (src[i] != key) dst[i] = BlendPixel(src[i], dst[i], a);
        return;
    }
    // A span that does not end on a whole run ends with one run over its last eight pixels,
    // blended before the runs in front of it write any of them: each pixel's mix depends on
    // its own two pixels only, so the overlap comes out the same either way.
    uint16_t last[8];
    const bool lastMixed = n % 8 != 0 && BlendRun<Pixels8>(src + n - 8, dst + n - 8, last, a, key);
    int i = 0;
#ifndef __clang__
    // Clang refuses 32-byte vector values in the default clone; it keeps to 16-byte ones.
    for (; i + 16 <= n; i += 16)
        BlendRun<Pixels16>(src + i, dst + i, dst + i, a, key);
#endif
    for (; i + 8 <= n; i += 8)
        BlendRun<Pixels8>(src + i, dst + i, dst + i, a, key);
    if (lastMixed) std::memcpy(dst + n - 8, last, sizeof last);
}

// Copies n pixels, in whole vectors with the last one overlapping those before it.
[[gnu::always_inline]] inline void CopyPixels(const uint16_t* src, uint16_t* dst, int n) {
    if (n >= 8) {
        for (int i = 0; i + 8 < n; i += 8)
            std::memcpy(dst + i, src + i, 16);
        std::memcpy(dst + n - 8, src + n - 8, 16);
    } else if (n >= 4) {
        std::memcpy(dst, src, 8);
        std::memcpy(dst + n - 4, src + n - 4, 8);
    } else {
        for (int i = 0; i < n; ++i)
            dst[i] = src[i];
    }
}

} // namespace

ZELK_VECTOR_CLONES void CopyAreaKeyed(const Surface& src, int left, int top, int right, int bottom,
                                      Surface& dst, int x, int y) {
    const bool runs = src.HasOpaqueRuns();
    const int n = right - left;
    for (int row = top; row < bottom; ++row) {
        const uint16_t* s = src.Row(row) + left;
        uint16_t* t = dst.Row(y + row - top) + x;
        if (runs) {
            // Each run of the row that holds no colour key, cut to the columns drawn. (Plain
            // loops rather than a callback, so that each clone inlines its own pixel loop.)
            const Surface::Run* end = src.RunsEnd(row);
            for (const Surface::Run* run = src.RunsFrom(row, left);
                 run != end && run->Begin < right; ++run) {
                const int b = run->Begin > left ? run->Begin : left;
                const int e = run->End < right ? run->End : right;
                CopyPixels(s + b - left, t + b - left, e - b);
            }
        } else {
            for (int i = 0; i < n; ++i)
                t[i] = s[i] != src.ColourKey ? s[i] : t[i];
        }
    }
}

ZELK_VECTOR_CLONES void BlendArea(const Surface& src, int left, int top, int right, int bottom,
                                  Surface& dst, int x, int y, int alpha) {
    const uint16_t a = static_cast<uint16_t>(alpha), key = src.ColourKey;
    const bool runs = src.HasOpaqueRuns();
    for (int row = top; row < bottom; ++row) {
        const uint16_t* s = src.Row(row) + left;
        uint16_t* t = dst.Row(y + row - top) + x;
        if (!runs) {
            BlendPixels(s, t, right - left, a, key);
            continue;
        }
        const Surface::Run* end = src.RunsEnd(row);
        for (const Surface::Run* run = src.RunsFrom(row, left); run != end && run->Begin < right;
             ++run) {
            const int b = run->Begin > left ? run->Begin : left;
            const int e = run->End < right ? run->End : right;
            BlendPixels(s + b - left, t + b - left, e - b, a, key);
        }
    }
}

ZELK_VECTOR_CLONES void CopySpanKeyed(const uint16_t* __restrict src, uint16_t* __restrict dst,
                                      int n, uint16_t key) {
    for (int i = 0; i < n; ++i) {
        uint16_t s = src[i];
        dst[i] = s != key ? s : dst[i];
    }
}

ZELK_VECTOR_CLONES void BlendSpan(const uint16_t* __restrict src, uint16_t* __restrict dst, int n,
                                  int alpha, uint16_t key) {
    BlendPixels(src, dst, n, static_cast<uint16_t>(alpha), key);
}

} // namespace zelk

// The inner loops of the keyed copy and the alpha blend. They work on eight pixels at a time
// with the compiler's portable vector types; the AVX2 clone is chosen at load time where the
// processor has it.
#include <cstdint>
#include <cstring>

// The vector helpers are always inlined, so no vector value crosses a call.
#pragma GCC diagnostic ignored "-Wpsabi"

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

template <typename V> [[gnu::always_inline]] inline V Load(const uint16_t* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <typename V> [[gnu::always_inline]] inline void Store(uint16_t* p, V v) {
    std::memcpy(p, &v, sizeof v);
}

// Per channel: (s * alpha + d * (255 - alpha)) / 255, rounded to nearest. The division by
// 255 of v = x + 127 is (v + 1 + (v >> 8)) >> 8, exact for every value that occurs here
// (at most 63 * 255 + 127, so 16-bit lanes never overflow).
template <typename V> [[gnu::always_inline]] inline V Mix(V s, V d, V a, V na, V key) {
    V r = (s >> 11) * a + (d >> 11) * na + 127;
    V g = (s >> 5 & 63) * a + (d >> 5 & 63) * na + 127;
    V b = (s & 31) * a + (d & 31) * na + 127;
    r = (r + 1 + (r >> 8)) >> 8;
    g = (g + 1 + (g >> 8)) >> 8;
    b = (b + 1 + (b >> 8)) >> 8;
    V mixed = r << 11 | g << 5 | b;
    V keep = (V)(s == key); // all ones where the source pixel is the colour key
    return (mixed & ~keep) | (d & keep);
}

} // namespace

ZELK_VECTOR_CLONES void CopySpanKeyed(const uint16_t* __restrict src, uint16_t* __restrict dst,
                                      int n, uint16_t key) {
    for (int i = 0; i < n; ++i) {
        uint16_t s = src[i];
        dst[i] = s != key ? s : dst[i];
    }
}

ZELK_VECTOR_CLONES void BlendSpan(const uint16_t* __restrict src, uint16_t* __restrict dst, int n,
                                  int alpha, uint16_t key) {
    const uint16_t a = static_cast<uint16_t>(alpha), na = static_cast<uint16_t>(255 - alpha);
    int i = 0;
#ifndef __clang__
    // Clang refuses 32-byte vector values in the default clone; it keeps to 16-byte ones.
    for (; i + 16 <= n; i += 16)
        Store(dst + i, Mix(Load<Pixels16>(src + i), Load<Pixels16>(dst + i), Pixels16{} + a,
                           Pixels16{} + na, Pixels16{} + key));
#endif
    for (; i + 8 <= n; i += 8)
        Store(dst + i, Mix(Load<Pixels8>(src + i), Load<Pixels8>(dst + i), Pixels8{} + a,
                           Pixels8{} + na, Pixels8{} + key));
    for (; i < n; ++i) {
        // One pixel at a time through eight-lane vectors, for the last few of a row.
        Pixels8 s{}, d{};
        s[0] = src[i];
        d[0] = dst[i];
        dst[i] = Mix(s, d, Pixels8{} + a, Pixels8{} + na, Pixels8{} + key)[0];
    }
}

} // namespace zelk

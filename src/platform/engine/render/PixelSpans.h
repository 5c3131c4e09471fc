#pragma once

#include "platform/engine/render/PixelMath.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vorn::Platform::Engine::PixelSpans {

// The software painter's inner loops: runs of target pixels blended with one colour, or with a
// row of premultiplied texels where `columns[i]` is the texel of the run's i-th pixel (the
// x-steps of a scaled picture, worked out once per quad). Each loop has a portable scalar form,
// the reference, and, where the machine has SSE2 (every x86-64), one that does four pixels at a
// time with the same integer rounding: for premultiplied input both give the same bytes.
enum class Path : uint8_t { Scalar, Vector };

#if defined(__SSE2__)
constexpr bool HasVector = true;
#else
constexpr bool HasVector = false;
#endif

using namespace PixelMath;

#if defined(__SSE2__)
namespace Sse {

inline __m128i Gather(const uint32_t* texels, const int32_t* columns) {
    return _mm_setr_epi32(static_cast<int>(texels[columns[0]]), static_cast<int>(texels[columns[1]]),
                          static_cast<int>(texels[columns[2]]), static_cast<int>(texels[columns[3]]));
}
// Div255(x · f) in every 16-bit lane holding a byte.
inline __m128i MulLanes(__m128i x, __m128i f) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
// Each of two pixels' alpha (16-bit lanes) in all four of its lanes.
inline __m128i AlphaLanes(__m128i pixels16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, 0xFF), 0xFF); }
// PixelMath::Over for four pixels.
inline __m128i Over(__m128i dst, __m128i src) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i lo = MulLanes(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(full, AlphaLanes(_mm_unpacklo_epi8(src, zero))));
    const __m128i hi = MulLanes(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(full, AlphaLanes(_mm_unpackhi_epi8(src, zero))));
    return _mm_add_epi8(_mm_packus_epi16(lo, hi), src);
}
// PixelMath::Modulate for four pixels, the tint's bytes in 16-bit lanes (twice).
inline __m128i Modulate(__m128i pixels, __m128i tint16) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(MulLanes(_mm_unpacklo_epi8(pixels, zero), tint16),
                            MulLanes(_mm_unpackhi_epi8(pixels, zero), tint16));
}
inline __m128i Lanes16(uint32_t pixel) { return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel)), _mm_setzero_si128()); }
inline __m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// A 16-bit mask of the four pixels' alpha bytes equal to `alpha` (0xFFFF: all four).
inline int AlphasEqual(__m128i pixels, uint32_t alpha) {
    const __m128i mask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, mask), _mm_set1_epi32(static_cast<int>(alpha << 24))));
}

}  // namespace Sse
#endif

// An opaque colour over a run.
inline void FillColor(uint8_t* dst, int count, uint32_t color) {
    for (int i = 0; i < count; ++i, dst += 4) Store(dst, color);
}

// A translucent colour over a run: the screen-wide overlays.
inline void OverColor(Path path, uint8_t* dst, int count, uint32_t color) {
    int i = 0;
#if defined(__SSE2__)
    if (path == Path::Vector) {
        const __m128i source = _mm_set1_epi32(static_cast<int>(color));
        for (; i + 4 <= count; i += 4, dst += 16) Sse::Store(dst, Sse::Over(Sse::Load(dst), source));
    }
#endif
    for (; i < count; ++i, dst += 4) Store(dst, Over(Load(dst), color));
}

// Opaque texels copied.
inline void CopyTexels(uint8_t* dst, int count, const uint32_t* texels, const int32_t* columns) {
    for (int i = 0; i < count; ++i, dst += 4) Store(dst, texels[columns[i]]);
}

// Opaque texels under a translucent colour drawn right after them: both in one pass.
inline void CopyTexelsUnder(Path path, uint8_t* dst, int count, const uint32_t* texels, const int32_t* columns,
                            uint32_t veil) {
    int i = 0;
#if defined(__SSE2__)
    if (path == Path::Vector) {
        const __m128i source = _mm_set1_epi32(static_cast<int>(veil));
        for (; i + 4 <= count; i += 4, dst += 16) Sse::Store(dst, Sse::Over(Sse::Gather(texels, columns + i), source));
    }
#endif
    for (; i < count; ++i, dst += 4) Store(dst, Over(texels[columns[i]], veil));
}

// Texels over the run, as they are: transparent ones skipped, opaque ones copied.
inline void OverTexels(Path path, uint8_t* dst, int count, const uint32_t* texels, const int32_t* columns) {
    int i = 0;
#if defined(__SSE2__)
    if (path == Path::Vector) {
        for (; i + 4 <= count; i += 4, dst += 16) {
            const __m128i s = Sse::Gather(texels, columns + i);
            if (Sse::AlphasEqual(s, 0) == 0xFFFF) continue;
            Sse::Store(dst, Sse::AlphasEqual(s, 255) == 0xFFFF ? s : Sse::Over(Sse::Load(dst), s));
        }
    }
#endif
    for (; i < count; ++i, dst += 4) {
        const uint32_t s = texels[columns[i]];
        if (Alpha(s) == 0) continue;
        Store(dst, Alpha(s) == 255 ? s : Over(Load(dst), s));
    }
}

// Texels times a premultiplied tint over the run.
inline void OverTintedTexels(Path path, uint8_t* dst, int count, const uint32_t* texels, const int32_t* columns,
                             uint32_t tint) {
    int i = 0;
#if defined(__SSE2__)
    if (path == Path::Vector) {
        const __m128i tint16 = Sse::Lanes16(tint);
        for (; i + 4 <= count; i += 4, dst += 16) {
            const __m128i s = Sse::Gather(texels, columns + i);
            if (Sse::AlphasEqual(s, 0) == 0xFFFF) continue;
            Sse::Store(dst, Sse::Over(Sse::Load(dst), Sse::Modulate(s, tint16)));
        }
    }
#endif
    for (; i < count; ++i, dst += 4) {
        uint32_t s = texels[columns[i]];
        if (Alpha(s) == 0) continue;
        s = Modulate(s, tint);
        Store(dst, Alpha(s) == 255 ? s : Over(Load(dst), s));
    }
}

// A premultiplied colour through a row of coverage bytes (a glyph's mask) over the run.
inline void OverCoverage(Path path, uint8_t* dst, int count, const uint8_t* coverage, const int32_t* columns,
                         uint32_t color) {
    int i = 0;
#if defined(__SSE2__)
    if (path == Path::Vector) {
        const __m128i color16 = Sse::Lanes16(color);
        const __m128i zero = _mm_setzero_si128();
        const __m128i solid = _mm_set1_epi32(static_cast<int>(color));
        for (; i + 4 <= count; i += 4, dst += 16) {
            const uint32_t four = coverage[columns[i]] | coverage[columns[i + 1]] << 8 |
                                  coverage[columns[i + 2]] << 16 | static_cast<uint32_t>(coverage[columns[i + 3]]) << 24;
            if (four == 0) continue;
            if (four == 0xFFFFFFFFu && Alpha(color) == 255) {
                Sse::Store(dst, solid);
                continue;
            }
            // Each pixel's coverage in its four bytes, then in 16-bit lanes.
            __m128i c = _mm_cvtsi32_si128(static_cast<int>(four));
            c = _mm_unpacklo_epi8(c, c);
            c = _mm_unpacklo_epi16(c, c);
            const __m128i s = _mm_packus_epi16(Sse::MulLanes(color16, _mm_unpacklo_epi8(c, zero)),
                                               Sse::MulLanes(color16, _mm_unpackhi_epi8(c, zero)));
            Sse::Store(dst, Sse::Over(Sse::Load(dst), s));
        }
    }
#endif
    for (; i < count; ++i, dst += 4) {
        const uint32_t c = coverage[columns[i]];
        if (c == 0) continue;
        const uint32_t s = c == 255 ? color : Scale(color, c);
        Store(dst, Alpha(s) == 255 ? s : Over(Load(dst), s));
    }
}

}  // namespace Vorn::Platform::Engine::PixelSpans

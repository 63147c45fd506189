#include "engine/render/sdl/AffineBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// SSE2 wherever the compiler targets it; the portable vector types wherever the compiler has them.
#if defined(__SSE2__)
#define BB_BLIT_SSE2 1
#include <emmintrin.h>
#else
#define BB_BLIT_SSE2 0
#endif
// (Lanes are taken as bytes b, g, r, a of each pixel: little-endian only.)
#if defined(__GNUC__) && (defined(__clang__) || __GNUC__ >= 12) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define BB_BLIT_VECTOR 1
#else
#define BB_BLIT_VECTOR 0
#endif

namespace eng {

namespace {

inline unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }  // exact for x <= 65535

// The integer pixels x with lo <= x + 0.5 < hi, as [first, last).
inline void span(float lo, float hi, int& first, int& last) {
    first = int(std::ceil(lo - 0.5f));
    last = int(std::ceil(hi - 0.5f));
}

// x where f0 + x * df lies in [0, 1), narrowed into [first, last).
inline void narrow(float f0, float df, int& first, int& last) {
    if (std::fabs(df) < 1e-9f) {
        if (f0 < 0 || f0 >= 1) last = first;
        return;
    }
    // Far outside any target; kept within int range.
    float a = std::clamp(-f0 / df, -1e6f, 1e6f), b = std::clamp((1 - f0) / df, -1e6f, 1e6f);
    if (a > b) std::swap(a, b);
    first = std::max(first, int(std::ceil(a)));
    last = std::min(last, int(std::ceil(b)));
}

// Texel coordinates in 16.16 fixed point: the picture is far smaller than 32768 texels a side.
constexpr float kFixedOne = 65536.0f;

template <bool Additive, bool Tinted>
void blendRow(const ArgbPicture& picture, uint32_t* out, int count, int32_t u, int32_t v, int32_t du,
              int32_t dv, int minX, int maxX, int minY, int maxY, const BlitTint& tint) {
    for (int i = 0; i < count; ++i, u += du, v += dv) {
        const int tx = std::clamp(u >> 16, minX, maxX);
        const int ty = std::clamp(v >> 16, minY, maxY);
        const uint32_t s = picture.pixels[ty * picture.pitch + tx];
        unsigned sa = s >> 24;
        if (Tinted) sa = div255(sa * tint.a);
        if (sa == 0) continue;
        unsigned sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
        if (Tinted) sr = div255(sr * tint.r), sg = div255(sg * tint.g), sb = div255(sb * tint.b);
        uint32_t& d = out[i];
        if (!Additive && sa == 255) {
            d = 0xFF000000u | sr << 16 | sg << 8 | sb;
            continue;
        }
        const unsigned da = d >> 24, dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
        if (Additive) {
            const unsigned r = std::min(255u, dr + div255(sr * sa)), g = std::min(255u, dg + div255(sg * sa)),
                           b = std::min(255u, db + div255(sb * sa));
            d = da << 24 | r << 16 | g << 8 | b;
        } else {
            const unsigned keep = 255 - sa;
            const unsigned r = div255(sr * sa + dr * keep), g = div255(sg * sa + dg * keep),
                           b = div255(sb * sa + db * keep), a = sa + div255(da * keep);
            d = a << 24 | r << 16 | g << 8 | b;
        }
    }
}

// Four texels at a time "over" the target, in 16-bit lanes: most groups are all clear or all
// opaque, and the rest blend without a branch a pixel. Each lane set below does the same sums as
// blendRow, so every path gives the same pixels.

#if BB_BLIT_SSE2
struct Sse2Lanes {
    struct Constants {
        __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(int(0xFF000000u));
        __m128i full = _mm_set1_epi16(255), alphaWord = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
        __m128i tints;
        explicit Constants(const BlitTint& t)
            : tints(_mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b)) {}
    };

    static __m128i div255x8(__m128i x) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
    }
    static __m128i alphaWords(__m128i two) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(two, _MM_SHUFFLE(3, 3, 3, 3)),
                                   _MM_SHUFFLE(3, 3, 3, 3));
    }

    template <bool Tinted>
    static void over4(const uint32_t* texels, uint32_t* out, const Constants& k) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
        __m128i sLo = _mm_unpacklo_epi8(s, k.zero), sHi = _mm_unpackhi_epi8(s, k.zero);
        if (Tinted) {
            sLo = div255x8(_mm_mullo_epi16(sLo, k.tints));
            sHi = div255x8(_mm_mullo_epi16(sHi, k.tints));
            s = _mm_packus_epi16(sLo, sHi);
        }
        const __m128i a = _mm_and_si128(s, k.alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, k.zero)) == 0xFFFF) return;
        __m128i* d = reinterpret_cast<__m128i*>(out);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, k.alpha)) == 0xFFFF) {
            _mm_storeu_si128(d, s);
            return;
        }
        const __m128i t = _mm_loadu_si128(d);
        const __m128i aLo = alphaWords(sLo), aHi = alphaWords(sHi);
        // The source's own alpha lane counts as 255: the target's alpha becomes a + dA (255 - a) / 255.
        const __m128i lo = div255x8(
            _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(sLo, k.alphaWord), aLo),
                          _mm_mullo_epi16(_mm_unpacklo_epi8(t, k.zero), _mm_sub_epi16(k.full, aLo))));
        const __m128i hi = div255x8(
            _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(sHi, k.alphaWord), aHi),
                          _mm_mullo_epi16(_mm_unpackhi_epi8(t, k.zero), _mm_sub_epi16(k.full, aHi))));
        _mm_storeu_si128(d, _mm_packus_epi16(lo, hi));
    }
};
#endif

#if BB_BLIT_VECTOR
// The compiler's own vector types: NEON on arm64, SSE2 on x86-64, SIMD128 in the browser.
using U8x8 = uint8_t __attribute__((vector_size(8)));
using U8x16 = uint8_t __attribute__((vector_size(16)));
using U16x8 = uint16_t __attribute__((vector_size(16)));
using U32x4 = uint32_t __attribute__((vector_size(16)));
using U64x2 = uint64_t __attribute__((vector_size(16)));

struct VectorLanes {
    struct Constants {
        U16x8 tints;
        explicit Constants(const BlitTint& t) : tints{t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a} {}
    };

    static U16x8 div255x8(U16x8 x) { return (x + 1 + (x >> 8)) >> 8; }
    // Texels 0-1 or 2-3, a 16-bit lane a byte.
    static U16x8 widenLow(U8x16 b) {
        return __builtin_convertvector(__builtin_shufflevector(b, b, 0, 1, 2, 3, 4, 5, 6, 7), U16x8);
    }
    static U16x8 widenHigh(U8x16 b) {
        return __builtin_convertvector(__builtin_shufflevector(b, b, 8, 9, 10, 11, 12, 13, 14, 15), U16x8);
    }
    // Every lane holds at most 255, so narrowing keeps it whole.
    static U8x16 narrow(U16x8 lo, U16x8 hi) {
        const U8x8 l = __builtin_convertvector(lo, U8x8), h = __builtin_convertvector(hi, U8x8);
        return __builtin_shufflevector(l, h, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    }
    static U16x8 alphaWords(U16x8 two) { return __builtin_shufflevector(two, two, 3, 3, 3, 3, 7, 7, 7, 7); }

    template <bool Tinted>
    static void over4(const uint32_t* texels, uint32_t* out, const Constants& k) {
        U8x16 s;
        std::memcpy(&s, texels, sizeof s);
        U16x8 sLo = widenLow(s), sHi = widenHigh(s);
        if (Tinted) {
            sLo = div255x8(sLo * k.tints);
            sHi = div255x8(sHi * k.tints);
            s = narrow(sLo, sHi);
        }
        // The alpha bytes alone, two texels a half: all clear, or all opaque.
        const U64x2 a = U64x2(U32x4(s) & 0xFF000000u);
        if ((a[0] | a[1]) == 0) return;
        if ((a[0] & a[1]) == 0xFF000000FF000000ull) {
            std::memcpy(out, &s, sizeof s);
            return;
        }
        U8x16 t;
        std::memcpy(&t, out, sizeof t);
        const U16x8 aLo = alphaWords(sLo), aHi = alphaWords(sHi);
        // The source's own alpha lane counts as 255: the target's alpha becomes a + dA (255 - a) / 255.
        const U16x8 alphaWord{0, 0, 0, 255, 0, 0, 0, 255};
        const U16x8 lo = div255x8((sLo | alphaWord) * aLo + widenLow(t) * (255 - aLo));
        const U16x8 hi = div255x8((sHi | alphaWord) * aHi + widenHigh(t) * (255 - aHi));
        const U8x16 blended = narrow(lo, hi);
        std::memcpy(out, &blended, sizeof blended);
    }
};
#endif

template <class Lanes, bool Tinted>
void overRow(const ArgbPicture& picture, uint32_t* out, int count, int32_t u, int32_t v, int32_t du,
             int32_t dv, int minX, int maxX, int minY, int maxY, const BlitTint& tint) {
    const typename Lanes::Constants k(tint);
    int i = 0;
    // Upright and unscaled, give or take less than half a texel over the row: the row walks one row
    // of the picture texel by texel, four at once. Pixels whose texel lies outside the frame take the
    // clamped path below.
    if (dv == 0 && int64_t(std::abs(du - (1 << 16))) * count < 1 << 15) {
        du = 1 << 16;
        const int tx = u >> 16;
        const int lead = std::clamp(minX - tx, 0, count);
        blendRow<false, Tinted>(picture, out, lead, u, v, du, dv, minX, maxX, minY, maxY, tint);
        const int inside = std::min(count, std::max(lead, maxX - tx + 1));
        const uint32_t* row = picture.pixels + size_t(std::clamp(v >> 16, minY, maxY)) * picture.pitch + tx;
        for (i = lead; i + 4 <= inside; i += 4) Lanes::template over4<Tinted>(row + i, out + i, k);
        u += i * du;
    }
    // Otherwise four texels are gathered at a time.
    for (; i + 4 <= count; i += 4) {
        uint32_t texels[4];
        for (uint32_t& t : texels) {
            t = picture.pixels[std::clamp(v >> 16, minY, maxY) * picture.pitch +
                               std::clamp(u >> 16, minX, maxX)];
            u += du, v += dv;
        }
        Lanes::template over4<Tinted>(texels, out + i, k);
    }
    blendRow<false, Tinted>(picture, out + i, count - i, u, v, du, dv, minX, maxX, minY, maxY, tint);
}

using RowBlender = void (*)(const ArgbPicture&, uint32_t*, int, int32_t, int32_t, int32_t, int32_t, int, int,
                            int, int, const BlitTint&);

template <class Lanes>
RowBlender overBlender(bool tinted) {
    return tinted ? overRow<Lanes, true> : overRow<Lanes, false>;
}

RowBlender rowBlender(const BlitTint& tint, BlitPath path) {
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (tint.additive) return tinted ? blendRow<true, true> : blendRow<true, false>;
    switch (path) {
#if BB_BLIT_SSE2
        case BlitPath::Sse2:
            return overBlender<Sse2Lanes>(tinted);
#endif
#if BB_BLIT_VECTOR
        case BlitPath::Vector:
            return overBlender<VectorLanes>(tinted);
#endif
        default:
            return tinted ? blendRow<false, true> : blendRow<false, false>;
    }
}

}  // namespace

TexelRect texelsSpanned(const AffineCorners& c, int width, int height) {
    const float u3 = c.u[1] + c.u[2] - c.u[0], v3 = c.v[1] + c.v[2] - c.v[0];
    auto texel = [](float uv, int size) { return std::clamp(int(std::lround(uv * size)), 0, size); };
    return {texel(std::min({c.u[0], c.u[1], c.u[2], u3}), width),
            texel(std::min({c.v[0], c.v[1], c.v[2], v3}), height),
            texel(std::max({c.u[0], c.u[1], c.u[2], u3}), width),
            texel(std::max({c.v[0], c.v[1], c.v[2], v3}), height)};
}

BlitPath fastestBlitPath() {
#if BB_BLIT_SSE2
    return BlitPath::Sse2;
#elif BB_BLIT_VECTOR && (defined(__ARM_NEON) || defined(__wasm_simd128__))
    return BlitPath::Vector;
#else
    // Without a vector unit the compiler splits vector sums into plain ones: no gain.
    return BlitPath::Scalar;
#endif
}

std::vector<BlitPath> blitPaths() {
    std::vector<BlitPath> paths{fastestBlitPath()};
    for (BlitPath other : {
#if BB_BLIT_SSE2
             BlitPath::Sse2,
#endif
#if BB_BLIT_VECTOR
                 BlitPath::Vector,
#endif
                 BlitPath::Scalar
         })
        if (other != paths.front()) paths.push_back(other);
    return paths;
}

bool blitAffine(const ArgbPicture& picture, const AffineCorners& c, const BlitTint& tint, ArgbPixels& target,
                int left, int top, BlitPath path) {
    const float ax = c.x[1] - c.x[0], ay = c.y[1] - c.y[0], bx = c.x[2] - c.x[0], by = c.y[2] - c.y[0];
    const float det = ax * by - ay * bx;
    if (std::fabs(det) < 1e-6f || picture.width <= 0 || picture.height <= 0) return false;

    // The texels the corners span: a frame of a sheet never reaches into its neighbours.
    const TexelRect frame = texelsSpanned(c, picture.width, picture.height);
    const int minX = std::min(frame.x0, picture.width - 1), maxX = std::max(minX, frame.x1 - 1);
    const int minY = std::min(frame.y0, picture.height - 1), maxY = std::max(minY, frame.y1 - 1);

    // Rows and columns the parallelogram covers, inside the target.
    const float x3 = c.x[1] + c.x[2] - c.x[0], y3 = c.y[1] + c.y[2] - c.y[0];
    int firstRow, lastRow, firstCol, lastCol;
    span(std::min({c.y[0], c.y[1], c.y[2], y3}) - float(top),
         std::max({c.y[0], c.y[1], c.y[2], y3}) - float(top), firstRow, lastRow);
    span(std::min({c.x[0], c.x[1], c.x[2], x3}) - float(left),
         std::max({c.x[0], c.x[1], c.x[2], x3}) - float(left), firstCol, lastCol);
    firstRow = std::max(firstRow, 0), lastRow = std::min(lastRow, target.height);
    firstCol = std::max(firstCol, 0), lastCol = std::min(lastCol, target.width);

    // A target pixel centre p lies at s along the first edge and t along the second:
    // (s, t) = M^-1 (p - origin), M = [a b]. Both, and the texel under it, are linear in x and y.
    const float ox = c.x[0] - float(left), oy = c.y[0] - float(top);
    const float dsdx = by / det, dsdy = -bx / det, dtdx = -ay / det, dtdy = ax / det;
    const float duds = (c.u[1] - c.u[0]) * picture.width, dudt = (c.u[2] - c.u[0]) * picture.width;
    const float dvds = (c.v[1] - c.v[0]) * picture.height, dvdt = (c.v[2] - c.v[0]) * picture.height;
    const float dudx = duds * dsdx + dudt * dtdx, dvdx = dvds * dsdx + dvdt * dtdx;
    const RowBlender blend = rowBlender(tint, path);

    const int32_t du = int32_t(std::lround(dudx * kFixedOne)), dv = int32_t(std::lround(dvdx * kFixedOne));
    for (int row = firstRow; row < lastRow; ++row) {
        const float py = float(row) + 0.5f - oy;
        // s and t at the centre of pixel x: s0 + (x + 0.5) * dsdx, with x counted from `left`.
        const float s0 = -ox * dsdx + py * dsdy, t0 = -ox * dtdx + py * dtdy;
        int first = firstCol, last = lastCol;
        narrow(s0 + 0.5f * dsdx, dsdx, first, last);
        narrow(t0 + 0.5f * dtdx, dtdx, first, last);
        if (first >= last) continue;
        const float s = s0 + (float(first) + 0.5f) * dsdx, t = t0 + (float(first) + 0.5f) * dtdx;
        const int32_t u = int32_t((c.u[0] * picture.width + s * duds + t * dudt) * kFixedOne);
        const int32_t v = int32_t((c.v[0] * picture.height + s * dvds + t * dvdt) * kFixedOne);
        blend(picture, target.pixels + size_t(row) * target.pitch + first, last - first, u, v, du, dv, minX,
              maxX, minY, maxY, tint);
    }
    return true;
}

}  // namespace eng

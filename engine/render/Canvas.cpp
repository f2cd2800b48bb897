/*
 * Draws affine-mapped unit quads and triangles, solid or bitmap-textured, into a buffer of
 * premultiplied RGBA pixels on the CPU. fillIn() turns away unusable input and picks a sampler and
 * a blend mode; raster() then finds one run of pixels per row, has the sampler produce its source
 * pixels, and blends them or marks them in a stencil mask. Clip, masks and open stencil travel in
 * a State, so the same code serves immediate drawing and batches. Between beginBatch() and
 * endBatch() calls are recorded as commands, and endBatch() replays them band by band on shared
 * threads. Each band has its own State and writes its own rows, so pixels need no lock.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>

#include "engine/platform/Image.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define ENG_CANVAS_SSE2 1
#endif

namespace eng {

namespace {

// The per-pixel helpers must inline into the span loops; left to itself the compiler keeps
// the sampler's next() as a call per pixel.
#define ENG_HOT inline __attribute__((always_inline))

// Rounded x / 255 without a division, for products of two bytes. 100 * 128 = 12800: 12928 >> 8 is
// 50, and (12928 + 50) >> 8 gives 50, as 12800 / 255 = 50.2 rounds to.
inline int div255(int x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

inline uint8_t premul(uint8_t c, uint8_t a) { return (uint8_t)div255(c * a); }

// Full scale is 256 rather than 255, so that (c * 256) >> 8 returns c unchanged. The negated test
// also sends NaN to 0.
inline int fixed256(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 256;
    return (int)std::lround(v * 256.0f);
}

// NaN or infinity must be stopped before coordinates are turned into integers, where the
// conversion would be undefined.
bool finite(const AffineTransform& t) {
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
           std::isfinite(t.tx) && std::isfinite(t.ty);
}

// Tint multipliers (fixed point, 256 = 1) for premultiplied output.
void tintMultipliers(const Color4F& c, int out[4]) {
    // The colour multipliers include alpha because texels are already premultiplied: white at
    // alpha 0.5 gives 128 in all four. A NaN component passes through clamp and becomes 0 in
    // fixed256().
    float a = std::clamp(c.a, 0.f, 1.f);
    out[0] = fixed256(std::clamp(c.r, 0.f, 1.f) * a);
    out[1] = fixed256(std::clamp(c.g, 0.f, 1.f) * a);
    out[2] = fixed256(std::clamp(c.b, 0.f, 1.f) * a);
    out[3] = fixed256(a);
}

// Pixels are handled packed: one uint32 holds R, G, B, A in memory order (little endian:
// R in the low byte), and pairs of channels are worked on in 16-bit lanes at once.
constexpr uint32_t kLo = 0x00FF00FFu;

// memcpy reads the four bytes without needing an aligned pointer or breaking aliasing rules.
inline uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// a + (b - a) * w / 256 for every channel; w in 0..256.
ENG_HOT uint32_t lerp(uint32_t a, uint32_t b, uint32_t w) {
    // The weights add up to 256, so a lane reaches at most 255 * 256 = 65280 and cannot carry into
    // its neighbour. The second pair is shifted down before the multiply and its result already
    // lies in the high bytes, so it is masked but not shifted back.
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((a & kLo) * iw + (b & kLo) * w) >> 8) & kLo;
    const uint32_t ag = (((a >> 8) & kLo) * iw + ((b >> 8) & kLo) * w) & ~kLo;
    return rb | ag;
}

// Every channel times m / 256; m in 0..256.
ENG_HOT uint32_t scale(uint32_t c, uint32_t m) {
    return ((((c & kLo) * m) >> 8) & kLo) | ((((c >> 8) & kLo) * m) & ~kLo);
}

// Every channel times m / 255, rounded; m in 0..255.
ENG_HOT uint32_t scale255(uint32_t c, uint32_t m) {
    // div255() on two lanes at once. The largest lane is 255 * 255 + 128 = 65153, and adding its
    // own high byte, 254, still fits 16 bits.
    uint32_t rb = (c & kLo) * m + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kLo)) >> 8) & kLo;
    uint32_t ag = ((c >> 8) & kLo) * m + 0x00800080u;
    ag = (ag + ((ag >> 8) & kLo)) & ~kLo;
    return rb | ag;
}

// Channel-wise a + b, saturating at 255.
ENG_HOT uint32_t addSat(uint32_t a, uint32_t b) {
    uint32_t rb = (a & kLo) + (b & kLo);
    uint32_t ag = ((a >> 8) & kLo) + ((b >> 8) & kLo);
    // Bit 8 of a lane is its carry. With a carry, 0x100 - 1 = 0xFF is or-ed in and the lane
    // becomes 255; without one only bit 8 is set, and the final mask drops it. 200 + 100 = 0x12C
    // ends as 255.
    rb |= 0x01000100u - ((rb >> 8) & 0x00010001u);
    ag |= 0x01000100u - ((ag >> 8) & 0x00010001u);
    return (rb & kLo) | ((ag & kLo) << 8);
}

// The tint as multipliers of premultiplied texels (256 = unchanged).
#if ENG_CANVAS_SSE2
// Four pixels at once: each channel widened to a 16-bit lane, `lo` holding pixels 0-1 and
// `hi` pixels 2-3. The arithmetic is the scalar helpers' channel for channel, so a pixel comes
// out the same whichever path draws it.
using V = __m128i;
struct Px4 {
    V lo, hi;
};
ENG_HOT V gather4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // _mm_set_epi32 takes the highest lane first, so the reversed arguments put `a` lowest, which
    // is the first pixel in memory.
    return _mm_set_epi32((int)d, (int)c, (int)b, (int)a);
}
ENG_HOT Px4 widen(V p) {
    const V z = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(p, z), _mm_unpackhi_epi8(p, z)};
}
// Lanes hold 0..255 by this point, so the saturating pack narrows them without changing a value.
ENG_HOT V pack(const Px4& p) { return _mm_packus_epi16(p.lo, p.hi); }
// One weight per pixel, repeated in that pixel's four lanes.
ENG_HOT Px4 weights(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
    V w = gather4(w0, w1, w2, w3);
    // The shift copies the weight into the upper half of its 32-bit lane; the unpacks then double
    // that lane, giving four equal 16-bit weights per pixel.
    w = _mm_or_si128(w, _mm_slli_epi32(w, 16));
    return {_mm_unpacklo_epi32(w, w), _mm_unpackhi_epi32(w, w)};
}
// a + (b - a) * w / 256 per lane, as lerp(): a * 256 + (b - a) * w is the same sum, and it
// fits 16 bits, so wrapping arithmetic gives it exactly.
ENG_HOT V lerp16(V a, V b, V w) {
    // With a = 200, b = 100, w = 64: 51200 - 6400 = 44800, and 44800 >> 8 = 175. The shift must be
    // the logical one, as sums above 32767 would read as negative in an arithmetic shift.
    return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), w)), 8);
}
ENG_HOT Px4 lerp4(const Px4& a, const Px4& b, const Px4& w) {
    return {lerp16(a.lo, b.lo, w.lo), lerp16(a.hi, b.hi, w.hi)};
}
// Normal blending of four premultiplied pixels, as addSat(s, scale255(d, 255 - s alpha)); an
// opaque source gives itself and a clear one leaves d.
ENG_HOT V blendNormal4(V s, V d) {
    // Alpha is at most 255, so the xor with 255 equals 255 - alpha.
    V ia = _mm_xor_si128(_mm_srli_epi32(s, 24), _mm_set1_epi32(255));
    ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));
    const Px4 dd = widen(d);
    const V r = _mm_set1_epi16(128);
    V lo = _mm_add_epi16(_mm_mullo_epi16(dd.lo, _mm_unpacklo_epi32(ia, ia)), r);
    V hi = _mm_add_epi16(_mm_mullo_epi16(dd.hi, _mm_unpackhi_epi32(ia, ia)), r);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    // The add saturates because a source channel larger than its alpha could push the sum past
    // 255, which would otherwise wrap to a dark value.
    return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
}
// Lanes of the four pixels whose mask byte is 0 (all ones there).
ENG_HOT V maskedOut4(const uint8_t* m) {
    int32_t bytes;
    // Reads four mask bytes whatever their values, so the caller must have four pixels left. The
    // two unpacks repeat each byte across the four bytes of its pixel.
    std::memcpy(&bytes, m, 4);
    V v = _mm_cvtsi32_si128(bytes);
    v = _mm_unpacklo_epi8(v, v);
    v = _mm_unpacklo_epi16(v, v);
    return _mm_cmpeq_epi8(v, _mm_setzero_si128());
}
#endif

// The tint as multipliers of premultiplied texels (256 = unchanged).
struct Tint {
    // R, G, B, A multipliers in 0..256, the colours already multiplied by alpha.
    int mul[4];
    bool identity, uniform;
#if ENG_CANVAS_SSE2
    V mul16;  // mul[] in the lanes of two pixels
#endif
    explicit Tint(const Color4F& c) {
        tintMultipliers(c, mul);
        // Equal multipliers allow the packed scale() in apply(). White at any alpha is uniform;
        // opaque red gives 256, 0, 0, 256 and takes the channel-by-channel path.
        uniform = mul[0] == mul[3] && mul[1] == mul[3] && mul[2] == mul[3];
        identity = uniform && mul[3] == 256;
#if ENG_CANVAS_SSE2
        // Products reach 255 * 256 = 65280, which fits an unsigned 16-bit lane; apply4() therefore
        // shifts them logically.
        mul16 = _mm_set_epi16((short)mul[3], (short)mul[2], (short)mul[1], (short)mul[0], (short)mul[3], (short)mul[2],
                              (short)mul[1], (short)mul[0]);
#endif
    }
    ENG_HOT uint32_t apply(uint32_t t) const {
        if (identity) return t;
        if (uniform) return scale(t, (uint32_t)mul[3]);
        return (uint32_t)(((t & 0xFF) * mul[0]) >> 8) | (uint32_t)((((t >> 8) & 0xFF) * mul[1]) >> 8) << 8 |
               (uint32_t)((((t >> 16) & 0xFF) * mul[2]) >> 8) << 16 | (uint32_t)(((t >> 24) * mul[3]) >> 8) << 24;
    }
#if ENG_CANVAS_SSE2
    // apply() on widened pixels: (c * m) >> 8 per channel, uniform or not.
    ENG_HOT V apply4(const Px4& t) const {
        if (identity) return pack(t);
        return _mm_packus_epi16(_mm_srli_epi16(_mm_mullo_epi16(t.lo, mul16), 8),
                                _mm_srli_epi16(_mm_mullo_epi16(t.hi, mul16), 8));
    }
    ENG_HOT V apply4(V t) const { return identity ? t : apply4(widen(t)); }
#endif
    // A coverage value (alpha only) in the tint's colour.
    ENG_HOT uint32_t coverage(uint32_t a) const {
        // The result is premultiplied as well: coverage 128 under an opaque red tint gives R =
        // 128, G = B = 0, A = 128.
        return (uint32_t)((a * mul[0]) >> 8) | (uint32_t)((a * mul[1]) >> 8) << 8 |
               (uint32_t)((a * mul[2]) >> 8) << 16 | (uint32_t)((a * mul[3]) >> 8) << 24;
    }
};

// Offers the same start(), next() and row() as BitmapSampler, so that raster() can be instantiated
// with either.
struct SolidSampler {
    uint32_t colour;
    inline void start(double, double, double, double) {}
    ENG_HOT uint32_t next() { return colour; }
    template <class Cache>
    const uint32_t* row(Cache& c, int n) {
        c.src.resize(n);
        std::fill_n(c.src.data(), n, colour);
        return c.src.data();
    }
};

// Far beyond any texel, so that stepping along a span stays inside int64 (16.16 fixed point).
constexpr double kMaxTexelCoord = 1e9;

// Texture coordinates step in 16.16 fixed point along a span.
template <int Channels, bool Bilinear>
struct BitmapSampler {
    // First texel of the whole bitmap, not of the clamp rectangle. It is borrowed, as is the tint,
    // and both need to last only for one fill.
    const uint8_t* data = nullptr;
    int width = 0;
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // inclusive texel index bounds
    const Tint* tint = nullptr;
    // Position of the next pixel and the step per pixel, in 16.16. start() sets them anew for each
    // row, so rounding of the step does not build up from row to row.
    int64_t u = 0, v = 0, du = 0, dv = 0;

    // The row offset is computed in size_t, so a large bitmap does not overflow int.
    ENG_HOT const uint8_t* texel(int x, int y) const { return data + ((size_t)y * width + x) * Channels; }
    ENG_HOT uint32_t fetch(int x, int y) const { return Channels == 4 ? load(texel(x, y)) : (uint32_t)*texel(x, y); }

    static int64_t fixed16(double v) {
        // The limit becomes about 6.6e13 in fixed point, which leaves int64 room for some 140,000
        // steps of the same size.
        return (int64_t)std::llround(std::clamp(v, -kMaxTexelCoord, kMaxTexelCoord) * 65536.0);
    }
    // (u0, v0): texel coordinates of the span's first pixel centre; (du, dv) per pixel.
    inline void start(double u0, double v0, double du0, double dv0) {
        // Bilinear sampling puts texel centres on whole numbers. The centre of texel 3 is at 3.5
        // and becomes 3.0, so the weight of texel 4 is 0 there.
        const double off = Bilinear ? 0.5 : 0.0;
        u = fixed16(u0 - off);
        v = fixed16(v0 - off);
        du = fixed16(du0);
        dv = fixed16(dv0);
        // Must come last, since it reads the v and dv just set.
        fixRows();
    }

    // Upright spans (dv == 0) read the same two texel rows throughout.
    bool rowsFixed = false;
    // Both pointers stand at texel column 0 of their row, so they are indexed with absolute texel
    // columns.
    const uint8_t* row0 = nullptr;
    const uint8_t* row1 = nullptr;
    uint32_t fixedWy = 0;

    inline void fixRows() {
        // Limited to four channels because the row paths read whole packed texels with load().
        rowsFixed = Channels == 4 && dv == 0;
        if (!rowsFixed) return;
        // Nearest sampling drops the fraction first. Clamping to cy1 << 16 leaves a zero fraction
        // at the bottom edge, so the last row is not mixed with anything.
        const int64_t cv =
            std::clamp<int64_t>(Bilinear ? v : (v & ~int64_t(0xFFFF)), (int64_t)cy0 << 16, (int64_t)cy1 << 16);
        // The second row stops at cy1, so texels below the clamp rectangle do not bleed in.
        const int y0 = (int)(cv >> 16), y1 = std::min(y0 + 1, cy1);
        row0 = texel(0, y0);
        row1 = texel(0, y1);
        // The top 8 bits of the 16-bit fraction serve as the weight: row 2.25 gives 64, a quarter
        // of 256.
        fixedWy = Bilinear ? (uint32_t)((cv >> 8) & 0xFF) : 0;
    }

    ENG_HOT uint32_t next() {
        // Samples at the current position and then steps, so the first call returns the pixel that
        // start() was given.
        const int64_t fu = u, fv = v;
        u += du;
        v += dv;
        uint32_t t;
        if (Channels == 4 && rowsFixed) {
            if (!Bilinear) {
                t = load(row0 + std::clamp<int64_t>(fu >> 16, cx0, cx1) * 4);
            } else {
                // Clamping comes before the split into index and fraction. Left of cx0 the
                // fraction is therefore 0 and the edge texel comes out pure, instead of a blend
                // with a leftover weight.
                const int64_t cu = std::clamp<int64_t>(fu, (int64_t)cx0 << 16, (int64_t)cx1 << 16);
                const int x0 = (int)(cu >> 16);
                const int x1 = std::min(x0 + 1, cx1);
                const uint32_t wx = (uint32_t)((cu >> 8) & 0xFF);
                const uint32_t top = lerp(load(row0 + x0 * 4), load(row0 + x1 * 4), wx);
                // A zero weight would give `top` back unchanged, so the second row is not read at
                // all.
                t = fixedWy == 0 ? top : lerp(top, lerp(load(row1 + x0 * 4), load(row1 + x1 * 4), wx), fixedWy);
            }
            return tint->apply(t);
        }
        if (!Bilinear) {
            const int x = (int)std::clamp<int64_t>(fu >> 16, cx0, cx1);
            const int y = (int)std::clamp<int64_t>(fv >> 16, cy0, cy1);
            t = fetch(x, y);
        } else {
            const int64_t cu = std::clamp<int64_t>(fu, (int64_t)cx0 << 16, (int64_t)cx1 << 16);
            const int64_t cv = std::clamp<int64_t>(fv, (int64_t)cy0 << 16, (int64_t)cy1 << 16);
            const int x0 = (int)(cu >> 16), y0 = (int)(cv >> 16);
            const uint32_t wx = (uint32_t)((cu >> 8) & 0xFF), wy = (uint32_t)((cv >> 8) & 0xFF);
            const int x1 = std::min(x0 + 1, cx1), y1 = std::min(y0 + 1, cy1);
            if (Channels == 4) {
                const uint32_t top = lerp(fetch(x0, y0), fetch(x1, y0), wx);
                const uint32_t bottom = lerp(fetch(x0, y1), fetch(x1, y1), wx);
                t = lerp(top, bottom, wy);
            } else {
                // Horizontal and vertical weights together sum to 65536, and 255 * 65536 fits 32
                // bits, so the one shift at the end drops the fraction once instead of after each
                // direction.
                const uint32_t top = fetch(x0, y0) * (256 - wx) + fetch(x1, y0) * wx;
                const uint32_t bottom = fetch(x0, y1) * (256 - wx) + fetch(x1, y1) * wx;
                t = (top * (256 - wy) + bottom * wy) >> 16;
            }
        }
        // One-channel texels are coverage only and take their colour from the tint.
        return Channels == 4 ? tint->apply(t) : tint->coverage(t);
    }

#if ENG_CANVAS_SSE2
    // Four pixels as next() would give them one by one (4 channels only).
    ENG_HOT V next4() {
        int x0[4], x1[4], y0[4], y1[4];
        uint32_t wx[4], wy[4];
        // Indices and weights are worked out pixel by pixel, as SSE2 has no gathered load; only
        // the blending and the tint run on four pixels together.
        for (int k = 0; k < 4; ++k) {
            const int64_t fu = u, fv = v;
            u += du;
            v += dv;
            if (!Bilinear) {
                x0[k] = (int)std::clamp<int64_t>(fu >> 16, cx0, cx1);
                // On fixed rows row0 already points at the right row, so y is not needed.
                y0[k] = rowsFixed ? 0 : (int)std::clamp<int64_t>(fv >> 16, cy0, cy1);
                continue;
            }
            const int64_t cu = std::clamp<int64_t>(fu, (int64_t)cx0 << 16, (int64_t)cx1 << 16);
            x0[k] = (int)(cu >> 16);
            x1[k] = std::min(x0[k] + 1, cx1);
            wx[k] = (uint32_t)((cu >> 8) & 0xFF);
            // Leaves y0, y1 and wy unset for this pixel. The rowsFixed branch below returns before
            // anything reads them.
            if (rowsFixed) continue;
            const int64_t cv = std::clamp<int64_t>(fv, (int64_t)cy0 << 16, (int64_t)cy1 << 16);
            y0[k] = (int)(cv >> 16);
            y1[k] = std::min(y0[k] + 1, cy1);
            wy[k] = (uint32_t)((cv >> 8) & 0xFF);
        }
        if (!Bilinear) {
            if (rowsFixed)
                return tint->apply4(gather4(load(row0 + x0[0] * 4), load(row0 + x0[1] * 4), load(row0 + x0[2] * 4),
                                            load(row0 + x0[3] * 4)));
            return tint->apply4(
                gather4(fetch(x0[0], y0[0]), fetch(x0[1], y0[1]), fetch(x0[2], y0[2]), fetch(x0[3], y0[3])));
        }
        const Px4 w = weights(wx[0], wx[1], wx[2], wx[3]);
        if (rowsFixed) {
            auto row = [&](const uint8_t* r) {
                return lerp4(
                    widen(gather4(load(r + x0[0] * 4), load(r + x0[1] * 4), load(r + x0[2] * 4), load(r + x0[3] * 4))),
                    widen(gather4(load(r + x1[0] * 4), load(r + x1[1] * 4), load(r + x1[2] * 4), load(r + x1[3] * 4))),
                    w);
            };
            const Px4 top = row(row0);
            if (fixedWy == 0) return tint->apply4(top);
            return tint->apply4(lerp4(top, row(row1), weights(fixedWy, fixedWy, fixedWy, fixedWy)));
        }
        auto row = [&](const int* y) {
            return lerp4(widen(gather4(fetch(x0[0], y[0]), fetch(x0[1], y[1]), fetch(x0[2], y[2]), fetch(x0[3], y[3]))),
                         widen(gather4(fetch(x1[0], y[0]), fetch(x1[1], y[1]), fetch(x1[2], y[2]), fetch(x1[3], y[3]))),
                         w);
        };
        return tint->apply4(lerp4(row(y0), row(y1), weights(wy[0], wy[1], wy[2], wy[3])));
    }
#endif

    // The next n pixels into out.
    void span(uint32_t* out, int n) {
        int i = 0;
#if ENG_CANVAS_SSE2
        // next4() and next() advance the same u and v, so the one-by-one tail carries on exactly
        // where the groups of four stopped.
        if (Channels == 4) {
            for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<V*>(out + i), next4());
        }
#endif
        for (; i < n; ++i) out[i] = next();
    }

    // The span's n pixels, in the cache's memory. Every row of an upright quad steps through
    // the same texel columns, and neighbouring rows of a magnified one read the same texel
    // rows: so the columns are worked out once per quad, and each texel row is blended
    // across them once and kept while the rows below still need it. The sums are next()'s.
    template <class Cache>
    const uint32_t* row(Cache& c, int n) {
        // Rotated spans cross texel rows and one-channel texels are not packed, so neither can use
        // the kept rows.
        if (Channels != 4 || !rowsFixed) {
            c.src.resize(n);
            span(c.src.data(), n);
            return c.src.data();
        }
        // Everything the column tables depend on is compared. A row of a triangle usually starts
        // at another pixel or has another length, so it rebuilds them; the rows of an upright quad
        // usually match.
        if (c.n != n || c.data != data || c.u != u || c.du != du || c.cx0 != cx0 || c.cx1 != cx1 ||
            c.bilinear != Bilinear) {
            c.data = data;
            c.u = u;
            c.du = du;
            c.n = n;
            c.cx0 = cx0;
            c.cx1 = cx1;
            c.bilinear = Bilinear;
            // Makes both kept rows stale at once, because they were blended across the old
            // columns.
            ++c.generation;
            c.col0.resize(n);
            c.col1.resize(n);
            c.colW.resize(n);
            int64_t fu = u;
            for (int i = 0; i < n; ++i, fu += du) {
                if (!Bilinear) {
                    // Columns are stored as byte offsets, four per texel, ready to add to a row
                    // pointer.
                    c.col0[i] = (int32_t)std::clamp<int64_t>(fu >> 16, cx0, cx1) * 4;
                    continue;
                }
                const int64_t cu = std::clamp<int64_t>(fu, (int64_t)cx0 << 16, (int64_t)cx1 << 16);
                const int x0 = (int)(cu >> 16);
                c.col0[i] = x0 * 4;
                c.col1[i] = std::min(x0 + 1, cx1) * 4;
                c.colW[i] = (uint32_t)((cu >> 8) & 0xFF);
            }
        }
        // Leaves the sampler where n calls of next() would; v needs no step, since dv is 0 here.
        u += du * n;
        const uint32_t* top = across(c, row0, nullptr, n);
        const bool twoRows = Bilinear && fixedWy != 0;
        // Passing row0 as the row to keep matters: `top` points into its buffer, which must not be
        // overwritten while the second row is computed.
        const uint32_t* bottom = twoRows ? across(c, row1, row0, n) : nullptr;
        // Hands out the kept row itself without a copy. The caller may only read it, as later rows
        // may reuse it.
        if (!twoRows && tint->identity) return top;
        c.src.resize(n);
        uint32_t* out = c.src.data();
        int i = 0;
#if ENG_CANVAS_SSE2
        const Px4 wy = weights(fixedWy, fixedWy, fixedWy, fixedWy);
        for (; i + 4 <= n; i += 4) {
            const V t = _mm_loadu_si128(reinterpret_cast<const V*>(top + i));
            const V r =
                twoRows
                    ? tint->apply4(lerp4(widen(t), widen(_mm_loadu_si128(reinterpret_cast<const V*>(bottom + i))), wy))
                    : tint->apply4(t);
            _mm_storeu_si128(reinterpret_cast<V*>(out + i), r);
        }
#endif
        for (; i < n; ++i) out[i] = tint->apply(twoRows ? lerp(top[i], bottom[i], fixedWy) : top[i]);
        return out;
    }

    // The texel row r blended across the cached columns (untinted), computed unless kept;
    // the row `keep` is not evicted for it.
    template <class Cache>
    const uint32_t* across(Cache& c, const uint8_t* r, const uint8_t* keep, int n) {
        // A kept row counts only if its generation matches; the same texel row blended over other
        // columns is recomputed.
        for (int k = 0; k < 2; ++k)
            if (c.hRow[k] == r && c.hGeneration[k] == c.generation) return c.h[k].data();
        // Slot 0 is overwritten unless it holds the row to keep. Moving down from texel rows 0 and
        // 1 to rows 1 and 2, row 1 is found in its slot and row 2 replaces row 0.
        const int k = c.hRow[0] == keep && c.hGeneration[0] == c.generation ? 1 : 0;
        c.hRow[k] = r;
        c.hGeneration[k] = c.generation;
        c.h[k].resize(n);
        uint32_t* h = c.h[k].data();
        const int32_t* x0 = c.col0.data();
        const int32_t* x1 = c.col1.data();
        const uint32_t* w = c.colW.data();
        int i = 0;
#if ENG_CANVAS_SSE2
        for (; i + 4 <= n; i += 4) {
            const V a = gather4(load(r + x0[i]), load(r + x0[i + 1]), load(r + x0[i + 2]), load(r + x0[i + 3]));
            if (!Bilinear) {
                _mm_storeu_si128(reinterpret_cast<V*>(h + i), a);
                continue;
            }
            const V b = gather4(load(r + x1[i]), load(r + x1[i + 1]), load(r + x1[i + 2]), load(r + x1[i + 3]));
            _mm_storeu_si128(reinterpret_cast<V*>(h + i),
                             pack(lerp4(widen(a), widen(b), weights(w[i], w[i + 1], w[i + 2], w[i + 3]))));
        }
#endif
        for (; i < n; ++i) h[i] = Bilinear ? lerp(load(r + x0[i]), load(r + x1[i]), w[i]) : load(r + x0[i]);
        return h;
    }
};

// Blends n source pixels onto dst; a pixel whose mask byte is 0 stays as it is.
// Mode 0: normal, 1: additive.
template <int Mode>
void blendSpan(uint32_t* dst, const uint32_t* src, int n, const uint8_t* mask) {
    int i = 0;
#if ENG_CANVAS_SSE2
    for (; i + 4 <= n; i += 4) {
        // Unaligned loads and stores, since a run can start at any pixel.
        const V s = _mm_loadu_si128(reinterpret_cast<const V*>(src + i));
        const V d = _mm_loadu_si128(reinterpret_cast<const V*>(dst + i));
        V r = Mode == 0 ? blendNormal4(s, d) : _mm_adds_epu8(s, d);
        if (mask) {
            // Masked pixels are merged back from the old destination, because the four results are
            // stored together.
            const V keep = maskedOut4(mask + i);
            r = _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, r));
        }
        _mm_storeu_si128(reinterpret_cast<V*>(dst + i), r);
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = src[i];
        // A source of 0 changes nothing in either mode: adding it has no effect, and scaling the
        // destination by 255 / 255 gives it back exactly.
        if ((mask && !mask[i]) || s == 0) continue;
        if (Mode == 0) {
            const uint32_t sa = s >> 24;
            dst[i] = sa == 255 ? s : addSat(s, scale255(dst[i], 255 - sa));
        } else {
            dst[i] = addSat(s, dst[i]);
        }
    }
}

// Range of integer x for which f0 + df * x satisfies lo <= f < hi (approximately; the
// caller checks each pixel exactly). Narrows [xmin, xmax].
inline void narrow(double f0, double df, double lo, double hi, double& xmin, double& xmax) {
    // The value is the same along the whole row, so either all of it passes or none does; xmin >
    // xmax is the sign for none.
    if (df == 0) {
        if (!(f0 >= lo && f0 < hi)) {
            xmin = 1;
            xmax = 0;
        }
        return;
    }
    // f0 = 0.05, df = 0.1 and the range 0..1 give a = -0.5 and b = 9.5, that is pixels 0 to 9. A
    // negative df yields the ends in reverse order, hence the swap.
    double a = (lo - f0) / df, b = (hi - f0) / df;
    if (a > b) std::swap(a, b);
    xmin = std::max(xmin, a);
    xmax = std::min(xmax, b);
}

}  // namespace

// ---- Bitmap ----

Bitmap Bitmap::fromStraightRGBA(const uint8_t* rgba, int width, int height, bool premultiplied) {
    // Null pixels or a size of zero or less give an empty bitmap. Otherwise the pixels are copied,
    // so the caller's buffer may go away afterwards.
    Bitmap b;
    if (!rgba || width <= 0 || height <= 0) return b;
    b.width = width;
    b.height = height;
    b.channels = 4;
    b.data.assign(rgba, rgba + (size_t)width * height * 4);
    if (!premultiplied) {
        // The straight pixel (200, 100, 0, 128) becomes (100, 50, 0, 128). Opaque pixels would
        // come out unchanged and are skipped.
        for (size_t i = 0; i < b.data.size(); i += 4) {
            uint8_t a = b.data[i + 3];
            if (a == 255) continue;
            b.data[i] = premul(b.data[i], a);
            b.data[i + 1] = premul(b.data[i + 1], a);
            b.data[i + 2] = premul(b.data[i + 2], a);
        }
    }
    return b;
}

Bitmap Bitmap::fromImage(const Image& image, bool premultiplied) {
    return fromStraightRGBA(image.getData(), image.getWidth(), image.getHeight(), premultiplied);
}

IntRect IntRect::intersect(const IntRect& o) const {
    IntRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Rectangles that do not meet would leave edges in reverse order; they become all zeros, so
    // later loops and size sums see a plain empty box.
    if (r.empty()) r = IntRect{0, 0, 0, 0};
    return r;
}

namespace {

int saturatedInt(double v) {
    // NaN differs from itself and gives 0. The range checks must precede the cast, which is
    // undefined for values outside int.
    if (!(v == v)) return 0;
    if (v <= (double)INT_MIN) return INT_MIN;
    if (v >= (double)INT_MAX) return INT_MAX;
    return (int)v;
}

// The render threads: worker 0 is the caller, the others wait here between batches.
class RenderThreads {
public:
    // Created on first use and shared by all canvases. There is a single job slot, so two run()
    // calls must not overlap.
    static RenderThreads& get() {
        static RenderThreads threads;
        return threads;
    }
    // Calls job(w) for every worker w in [0, n) and returns when all have returned.
    void run(int n, const std::function<void(int)>& job) {
        // With one worker the job runs right here, without starting a thread or taking the lock.
        if (n <= 1) {
            job(0);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(_m);
            // Threads are added as larger batches ask for them and are kept. Ids start at 1, since
            // the caller acts as worker 0.
            while ((int)_threads.size() < n - 1) {
                const int id = (int)_threads.size() + 1;
                _threads.emplace_back([this, id] { loop(id); });
            }
            // Only the address is stored. The job stays alive because run() does not return before
            // the last worker has finished with it.
            _job = &job;
            _wanted = n;
            _pending = n - 1;
            ++_generation;
        }
        _wake.notify_all();
        // Runs outside the lock, so that the workers can wake and take their job meanwhile.
        job(0);
        std::unique_lock<std::mutex> lock(_m);
        _done.wait(lock, [this] { return _pending == 0; });
        _job = nullptr;
    }
    ~RenderThreads() {
        {
            std::lock_guard<std::mutex> lock(_m);
            _quit = true;
        }
        _wake.notify_all();
        for (std::thread& t : _threads) t.join();
    }

private:
    void loop(int id) {
        uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(_m);
        for (;;) {
            // Comparing generations keeps a spurious wake-up, or a second look at a batch already
            // served, from running the job again.
            _wake.wait(lock, [&] { return _quit || _generation != seen; });
            if (_quit) return;
            seen = _generation;
            // A thread this batch does not need goes back to waiting and leaves _pending alone,
            // because it was not counted there.
            if (id >= _wanted) continue;
            const std::function<void(int)>* job = _job;
            // The job runs unlocked, or the workers would draw one after another.
            lock.unlock();
            (*job)(id);
            lock.lock();
            if (--_pending == 0) _done.notify_one();
        }
    }

    // Guards all the fields below it.
    std::mutex _m;
    std::condition_variable _wake, _done;
    std::vector<std::thread> _threads;
    const std::function<void(int)>* _job = nullptr;
    uint64_t _generation = 0;
    int _wanted = 0, _pending = 0;
    bool _quit = false;
};

// 0 means that the number of hardware threads decides.
std::atomic<int> g_threadCount{0};

// Rows per band: enough bands for the threads to share the work evenly, none so thin that
// replaying the batch for it costs more than drawing it.
constexpr int kMinBandRows = 8;

}  // namespace

// Rounds outwards to whole texels, with the far edges exclusive: 1.2 to 3.7 becomes 1 to 4, so
// texels 1, 2 and 3 may be sampled.
void Paint::setClampRect(double x0, double y0, double x1, double y1) {
    clampX0 = saturatedInt(std::floor(x0));
    clampY0 = saturatedInt(std::floor(y0));
    clampX1 = saturatedInt(std::ceil(x1));
    clampY1 = saturatedInt(std::ceil(y1));
}

// ---- Canvas ----

struct Canvas::Command {
    enum class Kind : uint8_t { Fill, Clear, ClipRect, Push, Pop, BeginStencil, EndStencil };
    // The kind decides which of the other fields mean anything; the rest keep their defaults.
    Kind kind = Kind::Fill;
    Shape shape = Shape::Quad;
    bool inverted = false;
    float threshold = 1;
    int rowY0 = 0, rowY1 = 0;  // the rows a fill may touch
    IntRect rect;
    Color4B colour;
    AffineTransform m;
    // Copied, but its bitmap is only pointed to: the bitmap must stay alive and unchanged until
    // endBatch() has drawn the command.
    Paint paint;
};

Canvas::Canvas() = default;
Canvas::Canvas(int width, int height) { resize(width, height); }
Canvas::~Canvas() = default;
Canvas::Canvas(Canvas&&) noexcept = default;
Canvas& Canvas::operator=(Canvas&&) noexcept = default;

void Canvas::setThreadCount(int threads) { g_threadCount = std::clamp(threads, 0, kMaxThreads); }

int Canvas::threadCount() {
    const int n = g_threadCount;
    if (n > 0) return n;
    // hardware_concurrency() may return 0 when the number is unknown; the clamp turns that into 1.
    return std::clamp((int)std::thread::hardware_concurrency(), 1, kMaxThreads);
}

void Canvas::resize(int width, int height) {
    // Pending commands were recorded for the old size, so they are finished before the size and
    // the pixel buffer change.
    if (_batching) endBatch();
    _width = std::max(0, width);
    _height = std::max(0, height);
    _pixels.assign((size_t)_width * _height, 0);
    resetClip();
}

void Canvas::resetClip() {
    if (_batching) endBatch();
    // The immediate-mode state spans every row; a band's state spans only its own.
    _state.rowY0 = 0;
    _state.rowY1 = _height;
    _state.clip = IntRect{0, 0, _width, _height};
    _state.mask = -1;
    // Releases the masks by count. Their buffers stay in the pool for the next stencils.
    _state.masksUsed = 0;
    _state.stencil = -1;
    _state.clipStack.clear();
}

void Canvas::clear(const Color4B& color) {
    // Recorded like a fill, so it keeps its place among the drawing calls. It covers the whole
    // canvas whatever the clip.
    if (_batching) {
        Command c;
        c.kind = Command::Kind::Clear;
        c.colour = color;
        _commands.push_back(c);
        return;
    }
    clearRows(color, 0, _height);
}

void Canvas::clearRows(const Color4B& color, int y0, int y1) {
    const uint32_t px = (uint32_t)premul(color.r, color.a) | (uint32_t)premul(color.g, color.a) << 8 |
                        (uint32_t)premul(color.b, color.a) << 16 | (uint32_t)color.a << 24;
    std::fill(_pixels.begin() + (size_t)y0 * _width, _pixels.begin() + (size_t)y1 * _width, px);
}

Color4B Canvas::getPixel(int x, int y) const {
    // A point outside the canvas reads as transparent black. Drawing recorded in an open batch
    // does not show here until endBatch().
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B(0, 0, 0, 0);
    const uint8_t* p = pixels() + ((size_t)y * _width + x) * 4;
    uint8_t a = p[3];
    if (a == 0) return Color4B(0, 0, 0, 0);
    // Undoes the premultiplication with rounding: 50 at alpha 128 gives (12750 + 64) / 128 = 100.
    // The limit catches a channel larger than its alpha.
    auto un = [a](uint8_t c) { return (uint8_t)std::min(255, (c * 255 + a / 2) / a); };
    return Color4B(un(p[0]), un(p[1]), un(p[2]), a);
}

void Canvas::fillQuad(const AffineTransform& unitToPixel, const Paint& paint) { fill(unitToPixel, Shape::Quad, paint); }

void Canvas::fillTriangle(const AffineTransform& unitToPixel, const Paint& paint) {
    fill(unitToPixel, Shape::Triangle, paint);
}

void Canvas::fillTriangle(const Vec2 p[3], const Vec2 uv[3], Paint paint) {
    // Maps unit (0,0), (1,0) and (0,1) to p[0], p[1] and p[2]. For points (10,10), (30,10),
    // (10,50) the matrix is a = 20, d = 40, tx = ty = 10, and unit (0.5, 0) lands on (20, 10).
    AffineTransform geo{p[1].x - p[0].x, p[1].y - p[0].y, p[2].x - p[0].x, p[2].y - p[0].y, p[0].x, p[0].y};
    // The texel mapping uses the same three unit corners, so each point gets its own uv. The paint
    // is a copy, and the caller's stays as it was.
    paint.unitToTexel =
        AffineTransform{uv[1].x - uv[0].x, uv[1].y - uv[0].y, uv[2].x - uv[0].x, uv[2].y - uv[0].y, uv[0].x, uv[0].y};
    fill(geo, Shape::Triangle, paint);
}

namespace {

// The pixel box of a shape's corners inside `clip`; false when nothing can be drawn.
bool shapeBox(const AffineTransform& unitToPixel, int corners, const IntRect& clip, IntRect& box) {
    if (!finite(unitToPixel)) return false;
    const float det = unitToPixel.a * unitToPixel.d - unitToPixel.b * unitToPixel.c;
    // A shape squashed to a line covers no area and its matrix has no usable inverse. The negated
    // test also refuses a NaN determinant.
    if (!(std::fabs(det) > 1e-12f)) return false;
    // The order matters: a triangle looks at the first three corners only, a quad at all four.
    const Vec2 p[4] = {unitToPixel.apply(Vec2(0, 0)), unitToPixel.apply(Vec2(1, 0)), unitToPixel.apply(Vec2(0, 1)),
                       unitToPixel.apply(Vec2(1, 1))};
    float minX = p[0].x, maxX = minX, minY = p[0].y, maxY = minY;
    for (int i = 1; i < corners; ++i) {
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    // Limits the value while it is still a float, so that a far-off corner cannot overflow the
    // cast. NaN falls to the lower limit.
    auto toInt = [](float v, int lo, int hi) {
        if (!(v >= (float)lo)) return lo;
        return (int)std::min(v, (float)hi);
    };
    box = IntRect{toInt(std::floor(minX), clip.x0, clip.x1), toInt(std::floor(minY), clip.y0, clip.y1),
                  toInt(std::ceil(maxX), clip.x0, clip.x1), toInt(std::ceil(maxY), clip.y0, clip.y1)};
    return !box.empty();
}

}  // namespace

void Canvas::fill(const AffineTransform& unitToPixel, Shape shape, const Paint& paint) {
    if (!_batching) {
        fillIn(_state, unitToPixel, shape, paint);
        return;
    }
    // Recorded only when it may draw something: the clip here is never smaller than the one
    // the bands will have.
    if (_pixels.empty() || _state.clip.empty()) return;
    // A clear paint draws nothing, but inside a stencil it can still mark pixels, so it is
    // recorded there.
    if (_state.stencil < 0 && !(paint.color.a > 0)) return;
    IntRect box;
    if (!finite(paint.unitToTexel) || !shapeBox(unitToPixel, shape == Shape::Quad ? 4 : 3, _state.clip, box)) return;
    Command c;
    c.kind = Command::Kind::Fill;
    c.shape = shape;
    // Lets replay() pass over this fill in bands it does not reach.
    c.rowY0 = box.y0;
    c.rowY1 = box.y1;
    c.m = unitToPixel;
    c.paint = paint;
    _commands.push_back(c);
}

void Canvas::fillIn(State& st, const AffineTransform& unitToPixel, Shape shape, const Paint& paint) {
    if (_pixels.empty() || st.clip.empty()) return;
    const bool stencil = st.stencil >= 0;
    if (!stencil && !(paint.color.a > 0)) return;
    if (!finite(paint.unitToTexel)) return;
    IntRect box;
    if (!shapeBox(unitToPixel, shape == Shape::Quad ? 4 : 3, st.clip, box)) return;

    // shapeBox() has already refused matrices that cannot be inverted.
    const AffineTransform inv = unitToPixel.invert();
    // An open stencil overrides the blend mode: the fill then writes the mask and no colour.
    const int mode = stencil ? 2 : (paint.blend == BlendMode::Additive ? 1 : 0);

    const Bitmap* bm = paint.bitmap;
    if (!bm || bm->empty() || (bm->channels != 1 && bm->channels != 4)) {
        if (bm) return;  // a broken bitmap draws nothing rather than a solid block
        SolidSampler s;
        const Color4F& c = paint.color;
        const float a = std::clamp(c.a, 0.f, 1.f);
        auto byte = [a](float v) { return (uint32_t)std::lround(std::clamp(v, 0.f, 1.f) * a * 255); };
        // Premultiplied and rounded: colour (1, 0.5, 0) at alpha 0.5 gives the bytes 128, 64, 0,
        // 128.
        s.colour = byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | (uint32_t)std::lround(a * 255) << 24;
        if (mode == 0) raster<SolidSampler, 0>(st, inv, shape, box, s, paint);
        else if (mode == 1) raster<SolidSampler, 1>(st, inv, shape, box, s, paint);
        else raster<SolidSampler, 2>(st, inv, shape, box, s, paint);
        return;
    }
    // In 64 bits: a clamp edge may be anywhere in the int range.
    const int cx0 = std::clamp(paint.clampX0, 0, bm->width - 1), cy0 = std::clamp(paint.clampY0, 0, bm->height - 1);
    // Turns the exclusive edge into the last usable texel: 8 to 16 in a bitmap 64 wide gives
    // 8..15. The lower limit is cx0, so an empty clamp rectangle still samples one texel.
    const int cx1 = (int)std::clamp<int64_t>((int64_t)paint.clampX1 - 1, cx0, bm->width - 1);
    const int cy1 = (int)std::clamp<int64_t>((int64_t)paint.clampY1 - 1, cy0, bm->height - 1);
    const Tint tint(paint.color);
    // The channel count, filter and mode become template arguments here, which keeps those choices
    // out of the pixel loops.
    auto run = [&](auto sampler) {
        sampler.data = bm->data.data();
        sampler.width = bm->width;
        sampler.cx0 = cx0;
        sampler.cy0 = cy0;
        sampler.cx1 = cx1;
        sampler.cy1 = cy1;
        sampler.tint = &tint;
        using S = decltype(sampler);
        if (mode == 0) raster<S, 0>(st, inv, shape, box, sampler, paint);
        else if (mode == 1) raster<S, 1>(st, inv, shape, box, sampler, paint);
        else raster<S, 2>(st, inv, shape, box, sampler, paint);
    };
    if (bm->channels == 4) {
        if (paint.bilinear) run(BitmapSampler<4, true>{});
        else run(BitmapSampler<4, false>{});
    } else {
        if (paint.bilinear) run(BitmapSampler<1, true>{});
        else run(BitmapSampler<1, false>{});
    }
}

template <class Sampler, int Mode>
void Canvas::raster(State& st, const AffineTransform& inv, Shape shape, const IntRect& box, Sampler& sampler,
                    const Paint& paint) {
    // pixel -> texel
    const AffineTransform tex = paint.unitToTexel.concat(inv);
    // The enclosing mask applies to colour fills and also to fills that draw a new stencil.
    const uint8_t* mask = st.mask >= 0 ? st.maskPool[st.mask].data() : nullptr;
    uint8_t* stencilOut = Mode == 2 ? st.maskPool[st.stencil].data() : nullptr;
    // A threshold of 1 or more turns the alpha test off, so every pixel the shape covers counts,
    // even a clear one.
    const bool anyAlphaCounts = !(st.stencilThreshold < 1);
    // A threshold of 0.5 gives floor(127.5) = 127, so alpha 128 is the lowest that passes.
    const uint32_t threshold255 = (uint32_t)std::floor(std::clamp(st.stencilThreshold, 0.f, 1.f) * 255.0f);
    const double ds = inv.a, dt = inv.b;
    constexpr bool kSolid = std::is_same<Sampler, SolidSampler>::value;
    st.cache.n = -1;  // columns are kept for one fill only: a bitmap may be gone after it

    for (int y = box.y0; y < box.y1; ++y) {
        const double py = y + 0.5;
        // Values at x = 0 (pixel centre 0.5).
        const double s0 = inv.a * 0.5 + inv.c * py + inv.tx;
        // Both values come straight from the row number and are not carried over from the row
        // above, so a band starting halfway down gets the same ones.
        const double t0 = inv.b * 0.5 + inv.d * py + inv.ty;
        double xmin = box.x0, xmax = box.x1;
        if (shape == Shape::Quad) {
            narrow(s0, ds, 0, 1, xmin, xmax);
            narrow(t0, dt, 0, 1, xmin, xmax);
        } else {
            // 1e30 stands in for no limit; a triangle is bounded by s >= 0, t >= 0 and s + t < 1.
            narrow(s0, ds, 0, 1e30, xmin, xmax);
            narrow(t0, dt, 0, 1e30, xmin, xmax);
            narrow(s0 + t0, ds + dt, -1e30, 1, xmin, xmax);
        }
        if (xmin > xmax) continue;
        // The shapes are convex, so the covered pixels of a row are one run: find its ends
        // exactly (the estimate above may be off by a pixel), then fill it without tests.
        auto inside = [&](int x) {
            // The ranges are half-open: a pixel centre at s = 0 is in and one at s = 1 is out, so
            // two quads meeting at an edge do not both claim a centre lying on it.
            const float s = (float)(s0 + ds * x), t = (float)(t0 + dt * x);
            return shape == Shape::Quad ? (s >= 0 && s < 1 && t >= 0 && t < 1) : (s >= 0 && t >= 0 && s + t < 1);
        };
        // Widens the estimate by a pixel at either end before walking inwards. An estimate of 2.5
        // to 9.5 tests upwards from pixel 1 and downwards from pixel 10.
        int xs = std::max(box.x0, (int)std::floor(xmin) - 1);
        int xe = std::min(box.x1, (int)std::ceil(xmax) + 1);
        while (xs < xe && !inside(xs)) ++xs;
        while (xe > xs && !inside(xe - 1)) --xe;
        if (xs >= xe) continue;

        sampler.start(tex.a * (xs + 0.5) + tex.c * py + tex.tx, tex.b * (xs + 0.5) + tex.d * py + tex.ty, tex.a, tex.b);
        // A mask stores only the rows of its state, so its first row is rowY0: in a band from row
        // 64, canvas row 70 is mask row 6.
        const size_t maskRow = (size_t)(y - st.rowY0) * _width;
        const uint8_t* mrow = mask ? mask + maskRow : nullptr;
        uint32_t* drow = _pixels.data() + (size_t)y * _width;
        // kSolid is tested before next() is called, since on a bitmap sampler that call would step
        // past the first pixel.
        if (Mode == 0 && kSolid && !mrow && (sampler.next() >> 24) == 255) {
            std::fill(drow + xs, drow + xe, sampler.next());  // opaque paint covers the run
            continue;
        }
        const int n = xe - xs;
        // May point into the cache, so it is valid only until the next row is asked for.
        const uint32_t* src = sampler.row(st.cache, n);
        if (Mode != 2) {
            blendSpan<Mode>(drow + xs, src, n, mrow ? mrow + xs : nullptr);
            continue;
        }
        int spanMin = INT_MAX, spanMax = INT_MIN;
        for (int i = 0; i < n; ++i) {
            const int x = xs + i;
            if (mrow && !mrow[x]) continue;
            if (anyAlphaCounts || (src[i] >> 24) > threshold255) {
                // Marks are only ever set, never cleared, so several fills within one stencil add
                // up to their union.
                stencilOut[maskRow + x] = 255;
                spanMin = std::min(spanMin, x);
                spanMax = std::max(spanMax, x);
            }
        }
        if (Mode == 2 && spanMin <= spanMax) {
            // The box grows by pixels that were really marked, not by the shape's bounds, and its
            // far edges are exclusive.
            st.stencilBox.x0 = std::min(st.stencilBox.x0, spanMin);
            st.stencilBox.x1 = std::max(st.stencilBox.x1, spanMax + 1);
            st.stencilBox.y0 = std::min(st.stencilBox.y0, y);
            st.stencilBox.y1 = std::max(st.stencilBox.y1, y + 1);
        }
    }
}

// ---- clipping ----

void Canvas::intersectClipRect(const IntRect& rect) {
    // The canvas's own state is kept up to date during a batch too, because fill() uses its clip
    // to drop fills that cannot show.
    intersectClipRect(_state, rect);
    if (!_batching) return;
    Command c;
    c.kind = Command::Kind::ClipRect;
    c.rect = rect;
    _commands.push_back(c);
}

void Canvas::pushClip() {
    pushClip(_state);
    if (!_batching) return;
    Command c;
    c.kind = Command::Kind::Push;
    _commands.push_back(c);
}

void Canvas::popClip() {
    popClip(_state);
    if (!_batching) return;
    Command c;
    c.kind = Command::Kind::Pop;
    _commands.push_back(c);
}

void Canvas::beginStencil(float alphaThreshold) {
    if (!_batching) {
        beginStencil(_state, alphaThreshold);
        return;
    }
    // Only the bookkeeping here; the bands write the masks.
    if (_state.stencil >= 0 || _pixels.empty()) return;
    // Counts the mask without allocating it. A nested begin has already returned unrecorded, just
    // as the replayed version ignores it.
    _state.stencil = _state.masksUsed++;
    Command c;
    c.kind = Command::Kind::BeginStencil;
    c.threshold = alphaThreshold;
    _commands.push_back(c);
}

void Canvas::endStencil(bool inverted) {
    if (!_batching) {
        endStencil(_state, inverted);
        return;
    }
    if (_state.stencil < 0) return;
    // The clip is not narrowed here: which pixels the stencil covers is unknown until the bands
    // have drawn it.
    _state.mask = _state.stencil;
    _state.stencil = -1;
    Command c;
    c.kind = Command::Kind::EndStencil;
    c.inverted = inverted;
    _commands.push_back(c);
}

void Canvas::intersectClipRect(State& st, const IntRect& rect) { st.clip = st.clip.intersect(rect); }

// Saving masksUsed as well lets popClip() release the masks made since; the next stencil then
// reuses their buffers.
void Canvas::pushClip(State& st) { st.clipStack.push_back(ClipState{st.clip, st.mask, st.masksUsed}); }

void Canvas::popClip(State& st) {
    // A pop without a matching push is ignored.
    if (st.clipStack.empty()) return;
    const ClipState& s = st.clipStack.back();
    st.clip = s.clip;
    st.mask = s.mask;
    st.masksUsed = s.masksUsed;
    st.clipStack.pop_back();
}

void Canvas::beginStencil(State& st, float alphaThreshold) {
    if (st.stencil >= 0 || _pixels.empty()) return;
    const int index = st.masksUsed++;
    // Growing the pool may move its entries, so masks are kept by index and the reference is taken
    // only after this.
    if ((int)st.maskPool.size() <= index) st.maskPool.resize(index + 1);
    std::vector<uint8_t>& m = st.maskPool[index];
    m.resize((size_t)_width * (st.rowY1 - st.rowY0));
    for (int y = st.clip.y0; y < st.clip.y1; ++y) {
        // Only the clip area is cleared. The rest may hold marks of an earlier stencil, but fills
        // and endStencil() stay inside the clip.
        std::memset(&m[(size_t)(y - st.rowY0) * _width + st.clip.x0], 0, (size_t)(st.clip.x1 - st.clip.x0));
    }
    st.stencil = index;
    // NaN counts as 1, which switches the alpha test off.
    st.stencilThreshold = std::isnan(alphaThreshold) ? 1.f : alphaThreshold;
    // Starts inside out, so the first marked pixel sets all four edges; x0 > x1 afterwards means
    // that nothing was marked.
    st.stencilBox = IntRect{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
}

void Canvas::endStencil(State& st, bool inverted, bool narrowNow) {
    if (st.stencil < 0) return;
    std::vector<uint8_t>& m = st.maskPool[st.stencil];
    const uint8_t* outer = st.mask >= 0 ? st.maskPool[st.mask].data() : nullptr;
    for (int y = st.clip.y0; y < st.clip.y1; ++y) {
        const size_t base = (size_t)(y - st.rowY0) * _width;
        uint8_t* row = &m[base];
        const uint8_t* orow = outer ? outer + base : nullptr;
        for (int x = st.clip.x0; x < st.clip.x1; ++x) {
            uint8_t v = inverted ? (uint8_t)(row[x] ? 0 : 255) : row[x];
            // The outer mask is applied after inversion. Otherwise an inverted stencil would open
            // up pixels the enclosing mask hides.
            if (orow && !orow[x]) v = 0;
            row[x] = v;
        }
    }
    st.mask = st.stencil;
    st.stencil = -1;
    // An inverted stencil shows what lies outside its shape, so the shape's box must not limit the
    // clip.
    if (!inverted && narrowNow) narrowToStencilBox(st, st.stencilBox);
}

void Canvas::narrowToStencilBox(State& st, const IntRect& box) {
    // Nothing was marked, so nothing may be drawn; intersecting with the inside-out start values
    // is avoided.
    if (box.x0 > box.x1) st.clip = IntRect{0, 0, 0, 0};
    else st.clip = st.clip.intersect(box);
}

// ---- batches ----

void Canvas::beginBatch() {
    // Bands begin without masks, so a batch is refused while one is in force or waiting on the
    // clip stack. Drawing then simply stays immediate.
    if (_batching || _state.mask >= 0 || _state.stencil >= 0) return;
    for (const ClipState& s : _state.clipStack)
        if (s.mask >= 0) return;
    _batching = true;
    _commands.clear();
    // Recording goes on to change _state, so the bands need the clip and the stack as they are
    // now.
    _batchClip = _state.clip;
    _batchClipStack = _state.clipStack;
}

void Canvas::endBatch() {
    if (!_batching) return;
    _batching = false;
    // The masks made inside are gone with the popClips that ended them.
    _state.mask = _state.stencil = -1;
    _state.masksUsed = 0;
    if (_commands.empty() || _pixels.empty()) {
        _commands.clear();
        return;
    }
    const int threads = std::max(1, threadCount());
    // Aims at four bands per thread. For 600 rows and 4 threads that is 38 rows each, 16 bands,
    // the last with 30 rows. For 40 rows the minimum of 8 applies and gives 5 bands.
    const int bandRows = std::max(kMinBandRows, (_height + threads * 4 - 1) / (threads * 4));
    const int bands = (_height + bandRows - 1) / bandRows;
    const int workers = std::min(threads, bands);
    // The list never shrinks, so mask buffers and sampler caches carry over to later batches.
    if ((int)_bands.size() < bands) _bands.resize(bands);
    for (int b = 0; b < bands; ++b) {
        State& st = _bands[b].state;
        const IntRect rows{0, b * bandRows, _width, std::min(_height, (b + 1) * bandRows)};
        st.rowY0 = rows.y0;
        st.rowY1 = rows.y1;
        // Confines the band to its own rows, which is what keeps two threads from writing the same
        // pixel.
        st.clip = _batchClip.intersect(rows);
        st.mask = st.stencil = -1;
        st.masksUsed = 0;
        st.clipStack = _batchClipStack;
        // The saved clips are cut as well, or a replayed popClip() would let the band draw in its
        // neighbours' rows.
        for (ClipState& s : st.clipStack) s.clip = s.clip.intersect(rows);
    }
    // A mask narrows the clip to the box of all the pixels it covers, and where a clip starts
    // decides where sampling along a row starts: so the bands meet after each such mask and
    // narrow their clips by the box of the whole canvas, as one band would.
    size_t begin = 0;
    while (begin < _commands.size()) {
        size_t end = begin;
        while (end < _commands.size()) {
            const Command& c = _commands[end++];
            // The group includes the EndStencil that closes it. Inverted stencils do not narrow
            // the clip, so they need no meeting point.
            if (c.kind == Command::Kind::EndStencil && !c.inverted) break;
        }
        // Workers take the next band whenever they become free, so one costly band does not hold
        // up the others.
        std::atomic<int> nextBand{0};
        RenderThreads::get().run(workers, [&](int) {
            for (int b = nextBand++; b < bands; b = nextBand++) replay(_bands[b].state, begin, end);
        });
        const Command& last = _commands[end - 1];
        if (last.kind == Command::Kind::EndStencil && !last.inverted) {
            IntRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
            for (int b = 0; b < bands; ++b) {
                const IntRect& sb = _bands[b].state.stencilBox;
                // This band marked nothing, and its start values would spoil the union.
                if (sb.x0 > sb.x1) continue;
                box = IntRect{std::min(box.x0, sb.x0), std::min(box.y0, sb.y0), std::max(box.x1, sb.x1),
                              std::max(box.y1, sb.y1)};
            }
            // Every band is narrowed, including those that marked nothing themselves. If no band
            // did, the box is still inside out and all clips become empty.
            for (int b = 0; b < bands; ++b) narrowToStencilBox(_bands[b].state, box);
        }
        begin = end;
    }
    _commands.clear();
}

void Canvas::replay(State& st, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
        const Command& c = _commands[i];
        switch (c.kind) {
            case Command::Kind::Fill:
                // Only fills may be skipped. Clip and stencil commands must run in every band, or
                // its state would fall out of step with the commands that follow.
                if (c.rowY1 > st.rowY0 && c.rowY0 < st.rowY1) fillIn(st, c.m, c.shape, c.paint);
                break;
            case Command::Kind::Clear: clearRows(c.colour, st.rowY0, st.rowY1); break;
            case Command::Kind::ClipRect: intersectClipRect(st, c.rect); break;
            case Command::Kind::Push: pushClip(st); break;
            case Command::Kind::Pop: popClip(st); break;
            case Command::Kind::BeginStencil: beginStencil(st, c.threshold); break;
            // The band knows only its own part of the stencil's box, so it leaves the narrowing to
            // endBatch().
            case Command::Kind::EndStencil: endStencil(st, c.inverted, false); break;
        }
    }
}

// ---- output ----

std::vector<uint8_t> Canvas::toStraightRGBA() const {
    // Starts out zeroed, so fully transparent pixels need no work and come out as 0, 0, 0, 0.
    std::vector<uint8_t> out(_pixels.size() * 4);
    const uint8_t* in = pixels();
    for (size_t i = 0; i < out.size(); i += 4) {
        const uint8_t a = in[i + 3];
        if (a == 255) {
            std::memcpy(&out[i], &in[i], 4);
        } else if (a != 0) {
            // Adding a / 2 rounds to nearest: 100 at alpha 128 gives (25500 + 64) / 128 = 199. The
            // round trip may lose a little, as 200 at that alpha was stored as 100.
            for (int k = 0; k < 3; ++k) out[i + k] = (uint8_t)std::min(255, (in[i + k] * 255 + a / 2) / a);
            out[i + 3] = a;
        }
    }
    return out;
}

void Canvas::toImage(Image* out) const {
    if (!out) return;
    // The image receives straight alpha, while the canvas keeps its own pixels premultiplied.
    std::vector<uint8_t> rgba = toStraightRGBA();
    out->initWithRawRGBA(rgba.data(), _width, _height);
}

}  // namespace eng

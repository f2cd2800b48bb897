#include "FramePixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#include <tmmintrin.h>
#define STABLEMATE_X86 1
#endif

namespace host {

namespace {

bool g_plain = false;

#if STABLEMATE_X86
bool hasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

inline uint32_t swapRedBlue(uint32_t p) { return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu); }

// Weights are 1/128ths: the vector code multiplies bytes by them in one step.
constexpr unsigned kOne = 128;

// a * (1 - f) + b * f per channel, rounded; the vector code gives the same bytes.
inline uint32_t lerp(uint32_t a, uint32_t b, unsigned f) {
    uint32_t out = 0;
    for (int s = 0; s < 32; s += 8) {
        const unsigned ca = (a >> s) & 0xFFu, cb = (b >> s) & 0xFFu;
        out |= ((ca * (kOne - f) + cb * f + kOne / 2) / kOne) << s;
    }
    return out;
}

// Where a target column or row samples: the first source index and the weight of the next.
struct Tap {
    int i0;
    unsigned f;  // 0 .. kOne - 1
};

std::vector<Tap> taps(int from, int to) {
    std::vector<Tap> out(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        // The centre of target pixel i in source pixels (in 1/128ths), less half a pixel.
        int64_t s = ((2 * int64_t{i} + 1) * from * kOne) / (2 * int64_t{to}) - kOne / 2;
        s = std::max<int64_t>(s, 0);
        Tap t{static_cast<int>(s / kOne), static_cast<unsigned>(s % kOne)};
        if (t.i0 >= from - 1) t = Tap{from - 1, 0};
        out[static_cast<size_t>(i)] = t;
    }
    return out;
}

#if STABLEMATE_X86
// SSSE3 multiplies unsigned bytes by signed ones and adds the pairs: the weights (up to 128)
// go unsigned and the pixels signed, biased by -128; the bias (128 x 128 in every sum, as the
// weights add up to 128) is added back with the rounding.
__attribute__((target("ssse3"))) inline __m128i weighPairs(__m128i pairs, __m128i weights) {
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i back = _mm_set1_epi16(static_cast<short>(kOne * 128 + kOne / 2));
    return _mm_srli_epi16(_mm_add_epi16(_mm_maddubs_epi16(weights, _mm_xor_si128(pairs, bias)), back), 7);
}

__attribute__((target("ssse3"))) int blendRowSsse3(const uint32_t* r0, const uint32_t* r1, unsigned f, uint32_t* out,
                                                   int n) {
    const __m128i w = _mm_set1_epi16(static_cast<short>((f << 8) | (kOne - f)));  // bytes: 1 - f, f
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + i));
        const __m128i lo = weighPairs(_mm_unpacklo_epi8(a, b), w), hi = weighPairs(_mm_unpackhi_epi8(a, b), w);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}

// Per pair of target columns: the weight bytes (1 - f, f) four times for each.
std::vector<uint8_t> columnWeights(const std::vector<Tap>& cols) {
    std::vector<uint8_t> w(cols.size() * 8);
    for (size_t i = 0; i < cols.size(); ++i)
        for (int c = 0; c < 4; ++c) {
            w[i * 8 + 2 * c] = static_cast<uint8_t>(kOne - cols[i].f);
            w[i * 8 + 2 * c + 1] = static_cast<uint8_t>(cols[i].f);
        }
    return w;
}

// Target columns i and i + 1; the two tap pairs are put side by side channel by channel, in the
// target's channel order (`order`).
__attribute__((target("ssse3"))) inline __m128i twoPixels(const uint32_t* row, const Tap* cols, const uint8_t* weights,
                                                          __m128i order) {
    const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + cols[0].i0));
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + cols[1].i0));
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights));
    return weighPairs(_mm_shuffle_epi8(_mm_unpacklo_epi64(a, b), order), w);
}

__attribute__((target("ssse3"))) int sampleRowSsse3(const uint32_t* row, const std::vector<Tap>& cols,
                                                    const uint8_t* weights, uint32_t* out, bool swap) {
    const __m128i order = swap ? _mm_setr_epi8(2, 6, 1, 5, 0, 4, 3, 7, 10, 14, 9, 13, 8, 12, 11, 15)
                               : _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const int n = static_cast<int>(cols.size());
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i ab = twoPixels(row, &cols[static_cast<size_t>(i)], weights + 8 * i, order);
        const __m128i cd = twoPixels(row, &cols[static_cast<size_t>(i) + 2], weights + 8 * i + 16, order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(ab, cd));
    }
    return i;
}

int swapRowSse2(const uint32_t* in, uint32_t* out, int n) {
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i q = _mm_or_si128(_mm_and_si128(p, keep), _mm_or_si128(_mm_slli_epi32(_mm_and_si128(p, low), 16),
                                                                            _mm_and_si128(_mm_srli_epi32(p, 16), low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), q);
    }
    return x;
}
#endif

// Pixels are read and written as 32-bit words in memory order (little endian: R lowest).
inline const uint32_t* rowOf(const uint8_t* base, size_t stride, int y) {
    return reinterpret_cast<const uint32_t*>(base + stride * static_cast<size_t>(y));
}
inline uint32_t* rowOf(uint8_t* base, size_t stride, int y) {
    return reinterpret_cast<uint32_t*>(base + stride * static_cast<size_t>(y));
}

}  // namespace

void usePlainPixelCode(bool plain) { g_plain = plain; }

void copyPixels(const uint8_t* src, size_t srcStride, uint8_t* dst, size_t dstStride, int w, int h,
                ByteOrder dstOrder) {
    if (w <= 0 || h <= 0) return;
    for (int y = 0; y < h; ++y) {
        const uint32_t* in = rowOf(src, srcStride, y);
        uint32_t* out = rowOf(dst, dstStride, y);
        if (dstOrder == ByteOrder::Rgba) {
            std::memcpy(out, in, static_cast<size_t>(w) * 4);
            continue;
        }
        int x = 0;
#if STABLEMATE_X86
        if (!g_plain) x = swapRowSse2(in, out, w);
#endif
        for (; x < w; ++x) out[x] = swapRedBlue(in[x]);
    }
}

void scalePixels(const uint8_t* src, int sw, int sh, size_t srcStride, uint8_t* dst, int dw, int dh, size_t dstStride,
                 ByteOrder dstOrder) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    if (sw == dw && sh == dh) return copyPixels(src, srcStride, dst, dstStride, dw, dh, dstOrder);
    const std::vector<Tap> cols = taps(sw, dw), rows = taps(sh, dh);
    bool vector = false;
    std::vector<uint8_t> weights;
#if STABLEMATE_X86
    vector = !g_plain && hasSsse3();
    if (vector) weights = columnWeights(cols);
#endif
    // A source row blended between its two rows, with the last pixel repeated once so that a
    // column's second tap is always there to read (its weight is 0 at the edge).
    std::vector<uint32_t> blended(static_cast<size_t>(sw) + 1);
    const bool swap = dstOrder == ByteOrder::Bgra;
    int lastRow = -1;
    unsigned lastF = 0;
    for (int y = 0; y < dh; ++y) {
        const Tap& t = rows[static_cast<size_t>(y)];
        if (t.i0 != lastRow || t.f != lastF) {  // rows of an enlargement share their blend
            const uint32_t* r0 = rowOf(src, srcStride, t.i0);
            if (t.f == 0) {
                std::memcpy(blended.data(), r0, static_cast<size_t>(sw) * 4);
            } else {
                const uint32_t* r1 = rowOf(src, srcStride, t.i0 + 1);
                int i = 0;
#if STABLEMATE_X86
                if (vector) i = blendRowSsse3(r0, r1, t.f, blended.data(), sw);
#endif
                for (; i < sw; ++i) blended[static_cast<size_t>(i)] = lerp(r0[i], r1[i], t.f);
            }
            blended[static_cast<size_t>(sw)] = blended[static_cast<size_t>(sw) - 1];
            lastRow = t.i0;
            lastF = t.f;
        }
        uint32_t* out = rowOf(dst, dstStride, y);
        int x = 0;
#if STABLEMATE_X86
        if (vector) x = sampleRowSsse3(blended.data(), cols, weights.data(), out, swap);
#endif
        for (; x < dw; ++x) {
            const Tap& c = cols[static_cast<size_t>(x)];
            const uint32_t p = lerp(blended[static_cast<size_t>(c.i0)], blended[static_cast<size_t>(c.i0) + 1], c.f);
            out[x] = swap ? swapRedBlue(p) : p;
        }
    }
}

void blendPixels(const uint8_t* src, int sw, int sh, size_t srcStride, uint8_t* dst, int dw, int dh, size_t dstStride,
                 int x, int y, ByteOrder dstOrder) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dw, x + std::max(0, sw)), y1 = std::min(dh, y + std::max(0, sh));
    const int red = dstOrder == ByteOrder::Bgra ? 2 : 0;
    for (int ty = y0; ty < y1; ++ty) {
        const uint8_t* in = src + srcStride * static_cast<size_t>(ty - y) + 4 * static_cast<size_t>(x0 - x);
        uint8_t* out = dst + dstStride * static_cast<size_t>(ty) + 4 * static_cast<size_t>(x0);
        for (int tx = x0; tx < x1; ++tx, in += 4, out += 4) {
            const unsigned keep = 255u - in[3];
            if (keep == 255u) continue;
            const uint8_t picture[3] = {in[red], in[1], in[2 - red]};  // in the target's order
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(picture[c] + (out[c] * keep + 127) / 255);
            out[3] = static_cast<uint8_t>(in[3] + (out[3] * keep + 127) / 255);
        }
    }
}

}  // namespace host

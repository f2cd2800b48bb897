#include "engine/render/Canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/platform/Image.h"

namespace eng {

namespace {

// The per-pixel helpers must inline into the span loops; left to itself the compiler keeps
// the sampler's next() as a call per pixel.
#define ENG_HOT inline __attribute__((always_inline))

inline int div255(int x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

inline uint8_t premul(uint8_t c, uint8_t a) { return (uint8_t)div255(c * a); }

inline int fixed256(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 256;
    return (int)std::lround(v * 256.0f);
}

bool finite(const AffineTransform& t) {
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
           std::isfinite(t.tx) && std::isfinite(t.ty);
}

// Tint multipliers (fixed point, 256 = 1) for premultiplied output.
void tintMultipliers(const Color4F& c, int out[4]) {
    float a = std::clamp(c.a, 0.f, 1.f);
    out[0] = fixed256(std::clamp(c.r, 0.f, 1.f) * a);
    out[1] = fixed256(std::clamp(c.g, 0.f, 1.f) * a);
    out[2] = fixed256(std::clamp(c.b, 0.f, 1.f) * a);
    out[3] = fixed256(a);
}

// Pixels are handled packed: one uint32 holds R, G, B, A in memory order (little endian:
// R in the low byte), and pairs of channels are worked on in 16-bit lanes at once.
constexpr uint32_t kLo = 0x00FF00FFu;

inline uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// a + (b - a) * w / 256 for every channel; w in 0..256.
ENG_HOT uint32_t lerp(uint32_t a, uint32_t b, uint32_t w) {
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
    rb |= 0x01000100u - ((rb >> 8) & 0x00010001u);
    ag |= 0x01000100u - ((ag >> 8) & 0x00010001u);
    return (rb & kLo) | ((ag & kLo) << 8);
}

// The tint as multipliers of premultiplied texels (256 = unchanged).
struct Tint {
    int mul[4];
    bool identity, uniform;
    explicit Tint(const Color4F& c) {
        tintMultipliers(c, mul);
        uniform = mul[0] == mul[3] && mul[1] == mul[3] && mul[2] == mul[3];
        identity = uniform && mul[3] == 256;
    }
    ENG_HOT uint32_t apply(uint32_t t) const {
        if (identity) return t;
        if (uniform) return scale(t, (uint32_t)mul[3]);
        return (uint32_t)(((t & 0xFF) * mul[0]) >> 8) | (uint32_t)((((t >> 8) & 0xFF) * mul[1]) >> 8) << 8 |
               (uint32_t)((((t >> 16) & 0xFF) * mul[2]) >> 8) << 16 | (uint32_t)(((t >> 24) * mul[3]) >> 8) << 24;
    }
    // A coverage value (alpha only) in the tint's colour.
    ENG_HOT uint32_t coverage(uint32_t a) const {
        return (uint32_t)((a * mul[0]) >> 8) | (uint32_t)((a * mul[1]) >> 8) << 8 |
               (uint32_t)((a * mul[2]) >> 8) << 16 | (uint32_t)((a * mul[3]) >> 8) << 24;
    }
};

struct SolidSampler {
    uint32_t colour;
    inline void start(double, double, double, double) {}
    ENG_HOT uint32_t next() { return colour; }
};

// Texture coordinates step in 16.16 fixed point along a span.
template <int Channels, bool Bilinear>
struct BitmapSampler {
    const uint8_t* data = nullptr;
    int width = 0;
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // inclusive texel index bounds
    const Tint* tint = nullptr;
    int64_t u = 0, v = 0, du = 0, dv = 0;

    ENG_HOT const uint8_t* texel(int x, int y) const { return data + ((size_t)y * width + x) * Channels; }
    ENG_HOT uint32_t fetch(int x, int y) const {
        return Channels == 4 ? load(texel(x, y)) : (uint32_t)*texel(x, y);
    }

    // (u0, v0): texel coordinates of the span's first pixel centre; (du, dv) per pixel.
    inline void start(double u0, double v0, double du0, double dv0) {
        const double off = Bilinear ? 0.5 : 0.0;
        u = (int64_t)std::llround((u0 - off) * 65536.0);
        v = (int64_t)std::llround((v0 - off) * 65536.0);
        du = (int64_t)std::llround(du0 * 65536.0);
        dv = (int64_t)std::llround(dv0 * 65536.0);
        fixRows();
    }

    // Upright spans (dv == 0) read the same two texel rows throughout.
    bool rowsFixed = false;
    const uint8_t* row0 = nullptr;
    const uint8_t* row1 = nullptr;
    uint32_t fixedWy = 0;

    inline void fixRows() {
        rowsFixed = Channels == 4 && dv == 0;
        if (!rowsFixed) return;
        const int64_t cv = std::clamp<int64_t>(Bilinear ? v : (v & ~int64_t(0xFFFF)), (int64_t)cy0 << 16,
                                               (int64_t)cy1 << 16);
        const int y0 = (int)(cv >> 16), y1 = std::min(y0 + 1, cy1);
        row0 = texel(0, y0);
        row1 = texel(0, y1);
        fixedWy = Bilinear ? (uint32_t)((cv >> 8) & 0xFF) : 0;
    }

    ENG_HOT uint32_t next() {
        const int64_t fu = u, fv = v;
        u += du;
        v += dv;
        uint32_t t;
        if (Channels == 4 && rowsFixed) {
            if (!Bilinear) {
                t = load(row0 + std::clamp<int64_t>(fu >> 16, cx0, cx1) * 4);
            } else {
                const int64_t cu = std::clamp<int64_t>(fu, (int64_t)cx0 << 16, (int64_t)cx1 << 16);
                const int x0 = (int)(cu >> 16);
                const int x1 = std::min(x0 + 1, cx1);
                const uint32_t wx = (uint32_t)((cu >> 8) & 0xFF);
                const uint32_t top = lerp(load(row0 + x0 * 4), load(row0 + x1 * 4), wx);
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
                const uint32_t top = fetch(x0, y0) * (256 - wx) + fetch(x1, y0) * wx;
                const uint32_t bottom = fetch(x0, y1) * (256 - wx) + fetch(x1, y1) * wx;
                t = (top * (256 - wy) + bottom * wy) >> 16;
            }
        }
        return Channels == 4 ? tint->apply(t) : tint->coverage(t);
    }
};

// Range of integer x for which f0 + df * x satisfies lo <= f < hi (approximately; the
// caller checks each pixel exactly). Narrows [xmin, xmax].
inline void narrow(double f0, double df, double lo, double hi, double& xmin, double& xmax) {
    if (df == 0) {
        if (!(f0 >= lo && f0 < hi)) { xmin = 1; xmax = 0; }
        return;
    }
    double a = (lo - f0) / df, b = (hi - f0) / df;
    if (a > b) std::swap(a, b);
    xmin = std::max(xmin, a);
    xmax = std::min(xmax, b);
}

}  // namespace

// ---- Bitmap ----

Bitmap Bitmap::fromStraightRGBA(const uint8_t* rgba, int width, int height, bool premultiplied) {
    Bitmap b;
    if (!rgba || width <= 0 || height <= 0) return b;
    b.width = width;
    b.height = height;
    b.channels = 4;
    b.data.assign(rgba, rgba + (size_t)width * height * 4);
    if (!premultiplied) {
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
    if (r.empty()) r = IntRect{0, 0, 0, 0};
    return r;
}

// ---- Canvas ----

void Canvas::resize(int width, int height) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    _pixels.assign((size_t)_width * _height * 4, 0);
    _clip = IntRect{0, 0, _width, _height};
    _mask = -1;
    _masksUsed = 0;
    _stencil = -1;
    _clipStack.clear();
}

void Canvas::clear(const Color4B& color) {
    const uint8_t px[4] = {premul(color.r, color.a), premul(color.g, color.a), premul(color.b, color.a), color.a};
    for (size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], px, 4);
}

Color4B Canvas::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &_pixels[((size_t)y * _width + x) * 4];
    uint8_t a = p[3];
    if (a == 0) return Color4B(0, 0, 0, 0);
    auto un = [a](uint8_t c) { return (uint8_t)std::min(255, (c * 255 + a / 2) / a); };
    return Color4B(un(p[0]), un(p[1]), un(p[2]), a);
}

void Canvas::fillQuad(const AffineTransform& unitToPixel, const Paint& paint) {
    fill(unitToPixel, Shape::Quad, paint);
}

void Canvas::fillTriangle(const AffineTransform& unitToPixel, const Paint& paint) {
    fill(unitToPixel, Shape::Triangle, paint);
}

void Canvas::fillTriangle(const Vec2 p[3], const Vec2 uv[3], Paint paint) {
    AffineTransform geo{p[1].x - p[0].x, p[1].y - p[0].y, p[2].x - p[0].x, p[2].y - p[0].y, p[0].x, p[0].y};
    paint.unitToTexel = AffineTransform{uv[1].x - uv[0].x, uv[1].y - uv[0].y, uv[2].x - uv[0].x,
                                        uv[2].y - uv[0].y, uv[0].x, uv[0].y};
    fill(geo, Shape::Triangle, paint);
}

void Canvas::fill(const AffineTransform& unitToPixel, Shape shape, const Paint& paint) {
    if (_pixels.empty() || _clip.empty()) return;
    const bool stencil = _stencil >= 0;
    if (!stencil && !(paint.color.a > 0)) return;
    if (!finite(unitToPixel) || !finite(paint.unitToTexel)) return;
    const float det = unitToPixel.a * unitToPixel.d - unitToPixel.b * unitToPixel.c;
    if (!(std::fabs(det) > 1e-12f)) return;

    // Pixel box of the shape's corners, inside the clip.
    Vec2 corners[4] = {unitToPixel.apply(Vec2(0, 0)), unitToPixel.apply(Vec2(1, 0)),
                       unitToPixel.apply(Vec2(0, 1)), unitToPixel.apply(Vec2(1, 1))};
    const int n = shape == Shape::Quad ? 4 : 3;
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, corners[i].x); maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y); maxY = std::max(maxY, corners[i].y);
    }
    auto toInt = [](float v, int lo, int hi) {
        return (int)std::clamp(v, (float)lo, (float)hi);
    };
    IntRect box{toInt(std::floor(minX), _clip.x0, _clip.x1), toInt(std::floor(minY), _clip.y0, _clip.y1),
                toInt(std::ceil(maxX), _clip.x0, _clip.x1), toInt(std::ceil(maxY), _clip.y0, _clip.y1)};
    if (box.empty()) return;

    const AffineTransform inv = unitToPixel.invert();
    const int mode = stencil ? 2 : (paint.blend == BlendMode::Additive ? 1 : 0);

    const Bitmap* bm = paint.bitmap;
    if (!bm || bm->empty() || (bm->channels != 1 && bm->channels != 4)) {
        if (bm) return;  // a broken bitmap draws nothing rather than a solid block
        SolidSampler s;
        const Color4F& c = paint.color;
        const float a = std::clamp(c.a, 0.f, 1.f);
        auto byte = [a](float v) { return (uint32_t)std::lround(std::clamp(v, 0.f, 1.f) * a * 255); };
        s.colour = byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | (uint32_t)std::lround(a * 255) << 24;
        if (mode == 0) raster<SolidSampler, 0>(inv, shape, box, s, paint);
        else if (mode == 1) raster<SolidSampler, 1>(inv, shape, box, s, paint);
        else raster<SolidSampler, 2>(inv, shape, box, s, paint);
        return;
    }
    int cx0 = std::clamp(paint.clampX0, 0, bm->width - 1), cy0 = std::clamp(paint.clampY0, 0, bm->height - 1);
    int cx1 = std::clamp(paint.clampX1 - 1, cx0, bm->width - 1), cy1 = std::clamp(paint.clampY1 - 1, cy0, bm->height - 1);
    const Tint tint(paint.color);
    auto run = [&](auto sampler) {
        sampler.data = bm->data.data();
        sampler.width = bm->width;
        sampler.cx0 = cx0; sampler.cy0 = cy0; sampler.cx1 = cx1; sampler.cy1 = cy1;
        sampler.tint = &tint;
        using S = decltype(sampler);
        if (mode == 0) raster<S, 0>(inv, shape, box, sampler, paint);
        else if (mode == 1) raster<S, 1>(inv, shape, box, sampler, paint);
        else raster<S, 2>(inv, shape, box, sampler, paint);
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
void Canvas::raster(const AffineTransform& inv, Shape shape, const IntRect& box, Sampler& sampler,
                    const Paint& paint) {
    // pixel -> texel
    const AffineTransform tex = paint.unitToTexel.concat(inv);
    const uint8_t* mask = _mask >= 0 ? _maskPool[_mask].data() : nullptr;
    uint8_t* stencilOut = Mode == 2 ? _maskPool[_stencil].data() : nullptr;
    const bool anyAlphaCounts = !(_stencilThreshold < 1);
    const uint32_t threshold255 = (uint32_t)std::floor(std::clamp(_stencilThreshold, 0.f, 1.f) * 255.0f);
    const double ds = inv.a, dt = inv.b;

    for (int y = box.y0; y < box.y1; ++y) {
        const double py = y + 0.5;
        // Values at x = 0 (pixel centre 0.5).
        const double s0 = inv.a * 0.5 + inv.c * py + inv.tx;
        const double t0 = inv.b * 0.5 + inv.d * py + inv.ty;
        double xmin = box.x0, xmax = box.x1;
        if (shape == Shape::Quad) {
            narrow(s0, ds, 0, 1, xmin, xmax);
            narrow(t0, dt, 0, 1, xmin, xmax);
        } else {
            narrow(s0, ds, 0, 1e30, xmin, xmax);
            narrow(t0, dt, 0, 1e30, xmin, xmax);
            narrow(s0 + t0, ds + dt, -1e30, 1, xmin, xmax);
        }
        if (xmin > xmax) continue;
        // The shapes are convex, so the covered pixels of a row are one run: find its ends
        // exactly (the estimate above may be off by a pixel), then fill it without tests.
        auto inside = [&](int x) {
            const float s = (float)(s0 + ds * x), t = (float)(t0 + dt * x);
            return shape == Shape::Quad ? (s >= 0 && s < 1 && t >= 0 && t < 1) : (s >= 0 && t >= 0 && s + t < 1);
        };
        int xs = std::max(box.x0, (int)std::floor(xmin) - 1);
        int xe = std::min(box.x1, (int)std::ceil(xmax) + 1);
        while (xs < xe && !inside(xs)) ++xs;
        while (xe > xs && !inside(xe - 1)) --xe;
        if (xs >= xe) continue;

        sampler.start(tex.a * (xs + 0.5) + tex.c * py + tex.tx, tex.b * (xs + 0.5) + tex.d * py + tex.ty, tex.a,
                      tex.b);
        const size_t rowBase = (size_t)y * _width;
        const uint8_t* mrow = mask ? mask + rowBase : nullptr;
        uint8_t* drow = &_pixels[rowBase * 4];
        int spanMin = INT_MAX, spanMax = INT_MIN;
        for (int x = xs; x < xe; ++x) {
            const uint32_t src = sampler.next();
            if (mrow && !mrow[x]) continue;
            if (Mode == 2) {
                if (anyAlphaCounts || (src >> 24) > threshold255) {
                    stencilOut[rowBase + x] = 255;
                    spanMin = std::min(spanMin, x);
                    spanMax = std::max(spanMax, x);
                }
                continue;
            }
            if (src == 0) continue;
            uint8_t* d = drow + (size_t)x * 4;
            if (Mode == 0) {
                const uint32_t sa = src >> 24;
                if (sa == 255) {
                    store(d, src);
                } else {
                    store(d, addSat(src, scale255(load(d), 255 - sa)));
                }
            } else {
                store(d, addSat(src, load(d)));
            }
        }
        if (Mode == 2 && spanMin <= spanMax) {
            _stencilBox.x0 = std::min(_stencilBox.x0, spanMin);
            _stencilBox.x1 = std::max(_stencilBox.x1, spanMax + 1);
            _stencilBox.y0 = std::min(_stencilBox.y0, y);
            _stencilBox.y1 = std::max(_stencilBox.y1, y + 1);
        }
    }
}

// ---- clipping ----

void Canvas::intersectClipRect(const IntRect& rect) { _clip = _clip.intersect(rect); }

void Canvas::pushClip() { _clipStack.push_back(ClipState{_clip, _mask, _masksUsed}); }

void Canvas::popClip() {
    if (_clipStack.empty()) return;
    const ClipState& s = _clipStack.back();
    _clip = s.clip;
    _mask = s.mask;
    _masksUsed = s.masksUsed;
    _clipStack.pop_back();
}

void Canvas::beginStencil(float alphaThreshold) {
    if (_stencil >= 0 || _pixels.empty()) return;
    const int index = _masksUsed++;
    if ((int)_maskPool.size() <= index) _maskPool.resize(index + 1);
    std::vector<uint8_t>& m = _maskPool[index];
    m.resize((size_t)_width * _height);
    for (int y = _clip.y0; y < _clip.y1; ++y) {
        std::memset(&m[(size_t)y * _width + _clip.x0], 0, (size_t)(_clip.x1 - _clip.x0));
    }
    _stencil = index;
    _stencilThreshold = std::isnan(alphaThreshold) ? 1.f : alphaThreshold;
    _stencilBox = IntRect{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
}

void Canvas::endStencil(bool inverted) {
    if (_stencil < 0) return;
    std::vector<uint8_t>& m = _maskPool[_stencil];
    const uint8_t* outer = _mask >= 0 ? _maskPool[_mask].data() : nullptr;
    for (int y = _clip.y0; y < _clip.y1; ++y) {
        uint8_t* row = &m[(size_t)y * _width];
        const uint8_t* orow = outer ? outer + (size_t)y * _width : nullptr;
        for (int x = _clip.x0; x < _clip.x1; ++x) {
            uint8_t v = inverted ? (uint8_t)(row[x] ? 0 : 255) : row[x];
            if (orow && !orow[x]) v = 0;
            row[x] = v;
        }
    }
    _mask = _stencil;
    _stencil = -1;
    if (!inverted) {
        if (_stencilBox.x0 > _stencilBox.x1) _clip = IntRect{0, 0, 0, 0};
        else _clip = _clip.intersect(_stencilBox);
    }
}

// ---- output ----

std::vector<uint8_t> Canvas::toStraightRGBA() const {
    std::vector<uint8_t> out(_pixels.size());
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        const uint8_t a = _pixels[i + 3];
        if (a == 255) {
            std::memcpy(&out[i], &_pixels[i], 4);
        } else if (a == 0) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
        } else {
            for (int k = 0; k < 3; ++k) out[i + k] = (uint8_t)std::min(255, (_pixels[i + k] * 255 + a / 2) / a);
            out[i + 3] = a;
        }
    }
    return out;
}

void Canvas::toImage(Image* out) const {
    if (!out) return;
    std::vector<uint8_t> rgba = toStraightRGBA();
    out->initWithRawRGBA(rgba.data(), _width, _height);
}

}  // namespace eng

#pragma once
// The CPU raster the renderer draws into: premultiplied 8-bit RGBA, rows top to bottom.
//
// Pixel space: x right, y down, pixel (x, y) covers [x, x+1) x [y, y+1); a pixel is drawn when
// its centre lies inside the shape (no anti-aliasing at shape edges, so results are exact and
// repeatable). Shapes are the unit square (s, t in [0, 1)) or the unit triangle (s, t >= 0,
// s + t < 1), placed by an affine transform onto pixel space; any rotation, skew or mirroring
// is therefore just another transform.
// Colour: premultiplied alpha throughout; normal blending is src + dst * (1 - src alpha),
// additive is src + dst (saturating). Images are converted to premultiplied form on load.
// Sampling: bilinear or nearest, clamped to a texel rectangle so atlas neighbours never bleed
// in; coordinates are texel units with texel centres at i + 0.5.
// Clipping: a clip rectangle plus an optional coverage mask. Masks are written by drawing
// in stencil mode (beginStencil ... endStencil); the clip state is saved and restored with
// pushClip / popClip. Not thread-safe; one canvas per drawing pass.

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

class Image;

// Pixels a paint samples: channels 4 = premultiplied RGBA, 1 = coverage (alpha only, drawn in
// the paint's colour). Rows top to bottom.
struct Bitmap {
    int width = 0, height = 0, channels = 4;
    std::vector<uint8_t> data;
    bool empty() const { return width <= 0 || height <= 0 || data.empty(); }
    // From a straight-alpha RGBA image; `premultiplied` says the image is premultiplied already.
    static Bitmap fromImage(const Image& image, bool premultiplied = false);
    static Bitmap fromStraightRGBA(const uint8_t* rgba, int width, int height, bool premultiplied = false);
};

enum class BlendMode { Normal, Additive };

struct Paint {
    // Null: a solid fill of `color`.
    const Bitmap* bitmap = nullptr;
    // Shape coordinates (s, t) -> texel coordinates (x right, y down).
    AffineTransform unitToTexel;
    // Texels that may be sampled: [x0, x1) x [y0, y1), clamped to the bitmap.
    int clampX0 = 0, clampY0 = 0, clampX1 = 0, clampY1 = 0;
    bool bilinear = true;
    // Straight colour multiplied into every texel; a is the opacity. Components 0..1.
    Color4F color{1, 1, 1, 1};
    BlendMode blend = BlendMode::Normal;

    void clampToWholeBitmap() {
        clampX0 = clampY0 = 0;
        clampX1 = bitmap ? bitmap->width : 0;
        clampY1 = bitmap ? bitmap->height : 0;
    }
};

struct IntRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    IntRect intersect(const IntRect& o) const;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height) { resize(width, height); }

    // Clears to transparent black and resets the clip to the whole canvas.
    void resize(int width, int height);
    int width() const { return _width; }
    int height() const { return _height; }
    uint8_t* pixels() { return _pixels.data(); }
    const uint8_t* pixels() const { return _pixels.data(); }
    // Straight colour; fills the whole canvas whatever the clip.
    void clear(const Color4B& color);
    // The pixel at (x, y) as straight RGBA; transparent black outside.
    Color4B getPixel(int x, int y) const;

    void fillQuad(const AffineTransform& unitToPixel, const Paint& paint);
    void fillTriangle(const AffineTransform& unitToPixel, const Paint& paint);
    // A triangle given by its corners in pixel space, each with its texel coordinate.
    void fillTriangle(const Vec2 p[3], const Vec2 uv[3], Paint paint);

    // ---- clipping ----
    const IntRect& getClipRect() const { return _clip; }
    // Narrows the clip (never widens it).
    void intersectClipRect(const IntRect& rect);
    void pushClip();
    void popClip();
    // Starts a mask: until endStencil, fills write coverage instead of colour. A pixel counts
    // when covered and, with alphaThreshold below 1, when its alpha is above the threshold.
    // Call it after pushClip; the popClip that matches drops the mask again. Masks do not nest
    // while being written (a second beginStencil before endStencil is ignored).
    void beginStencil(float alphaThreshold);
    // The mask becomes part of the clip (intersected with any mask already in force);
    // inverted: the uncovered pixels count instead.
    void endStencil(bool inverted);
    bool isWritingStencil() const { return _stencil >= 0; }

    // Un-premultiplied copy into `out` (rows top to bottom).
    void toImage(Image* out) const;
    // Straight RGBA copy.
    std::vector<uint8_t> toStraightRGBA() const;

private:
    enum class Shape { Quad, Triangle };
    void fill(const AffineTransform& unitToPixel, Shape shape, const Paint& paint);
    template <class Sampler, int Mode>
    void raster(const AffineTransform& inv, Shape shape, const IntRect& box, Sampler& sampler, const Paint& paint);

    int _width = 0, _height = 0;
    std::vector<uint8_t> _pixels;
    IntRect _clip;
    int _mask = -1;      // index of the mask in force, -1 for none
    int _masksUsed = 0;  // masks in _maskPool that are live (the clip stack may return to them)
    int _stencil = -1;   // index of the mask being written
    float _stencilThreshold = 1;
    IntRect _stencilBox;  // pixels written to the stencil so far
    struct ClipState {
        IntRect clip;
        int mask, masksUsed;
    };
    std::vector<ClipState> _clipStack;
    std::vector<std::vector<uint8_t>> _maskPool;
};

}  // namespace eng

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
// pushClip / popClip.
// Batches: between beginBatch and endBatch the calls above are only recorded; endBatch draws
// them in bands of rows on the render threads and returns when every band is done. Each row
// is drawn the same whichever band or thread draws it, so a batch gives the same pixels as
// the same calls made one by one, whatever the thread count.
// A canvas is used from one thread at a time; the render threads are internal.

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
    // The texels under the texel-space rectangle [x0, x1) x [y0, y1): edges rounded outwards,
    // saturated to the int range (a NaN edge counts as 0).
    void setClampRect(double x0, double y0, double x1, double y1);
};

struct IntRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    IntRect intersect(const IntRect& o) const;
};

class Canvas {
public:
    Canvas();
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&&) noexcept;
    Canvas& operator=(Canvas&&) noexcept;

    // Clears to transparent black and resets the clip to the whole canvas (a batch in
    // progress is drawn first and ended).
    void resize(int width, int height);
    // The clip back to the whole canvas, masks dropped; the pixels stay (a batch in progress
    // is drawn first and ended).
    void resetClip();
    int width() const { return _width; }
    int height() const { return _height; }
    uint8_t* pixels() { return reinterpret_cast<uint8_t*>(_pixels.data()); }
    const uint8_t* pixels() const { return reinterpret_cast<const uint8_t*>(_pixels.data()); }
    // Straight colour; fills the whole canvas whatever the clip.
    void clear(const Color4B& color);
    // The pixel at (x, y) as straight RGBA; transparent black outside.
    Color4B getPixel(int x, int y) const;

    void fillQuad(const AffineTransform& unitToPixel, const Paint& paint);
    void fillTriangle(const AffineTransform& unitToPixel, const Paint& paint);
    // A triangle given by its corners in pixel space, each with its texel coordinate.
    void fillTriangle(const Vec2 p[3], const Vec2 uv[3], Paint paint);

    // ---- clipping ----
    // Inside a batch: the clip as the rectangles and masks made so far leave it, before a mask
    // narrows it to the pixels it covers.
    const IntRect& getClipRect() const { return _state.clip; }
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
    bool isWritingStencil() const { return _state.stencil >= 0; }

    // ---- batches ----
    // Until endBatch, fills, clears and clip changes are recorded, not drawn: the pixels stay
    // as they were, and every bitmap a paint names must live until endBatch. A batch must end
    // with the masks it made dropped again (each beginStencil's popClip inside it). Started
    // while a mask is in force or being written, the calls draw at once as without a batch.
    void beginBatch();
    void endBatch();
    bool isBatching() const { return _batching; }
    // Threads that draw a batch: 0 = one per core (at most kMaxThreads), 1 = the calling thread
    // only (tests force this to compare), n = n threads. Process-wide.
    static void setThreadCount(int threads);
    static int threadCount();
    static constexpr int kMaxThreads = 8;

    // Un-premultiplied copy into `out` (rows top to bottom).
    void toImage(Image* out) const;
    // Straight RGBA copy.
    std::vector<uint8_t> toStraightRGBA() const;

private:
    enum class Shape { Quad, Triangle };
    struct ClipState {
        IntRect clip;
        int mask, masksUsed;
    };
    // Clip and masks of the rows [rowY0, rowY1); masks hold those rows only. The canvas keeps
    // one for all its rows; a batch gives each band its own.
    // Working memory of the span loops, one per thread (see Canvas.cpp): a row's source
    // pixels and, for upright spans, the texel columns of each pixel and rows of texels
    // already blended across those columns.
    struct SpanCache {
        std::vector<uint32_t> src;
        std::vector<int32_t> col0, col1;
        std::vector<uint32_t> colW;
        const uint8_t* data = nullptr;  // what the columns are for
        int64_t u = 0, du = 0;
        int n = -1, cx0 = 0, cx1 = 0;
        bool bilinear = false;
        unsigned generation = 0;  // of the columns
        const uint8_t* hRow[2] = {nullptr, nullptr};
        unsigned hGeneration[2] = {0, 0};
        std::vector<uint32_t> h[2];
    };
    struct State {
        SpanCache cache;
        int rowY0 = 0, rowY1 = 0;
        IntRect clip;
        int mask = -1;      // index of the mask in force, -1 for none
        int masksUsed = 0;  // masks in maskPool that are live (the clip stack may return to them)
        int stencil = -1;   // index of the mask being written
        float stencilThreshold = 1;
        IntRect stencilBox;  // pixels written to the stencil so far
        std::vector<ClipState> clipStack;
        std::vector<std::vector<uint8_t>> maskPool;
    };
    struct Command;
    struct Band {
        State state;
    };

    void fill(const AffineTransform& unitToPixel, Shape shape, const Paint& paint);
    void fillIn(State& st, const AffineTransform& unitToPixel, Shape shape, const Paint& paint);
    template <class Sampler, int Mode>
    void raster(State& st, const AffineTransform& inv, Shape shape, const IntRect& box, Sampler& sampler,
                const Paint& paint);
    void clearRows(const Color4B& color, int y0, int y1);
    static void intersectClipRect(State& st, const IntRect& rect);
    static void pushClip(State& st);
    static void popClip(State& st);
    void beginStencil(State& st, float alphaThreshold);
    // narrowNow false: the clip keeps its size until narrowToStencilBox.
    void endStencil(State& st, bool inverted, bool narrowNow = true);
    static void narrowToStencilBox(State& st, const IntRect& box);
    // Replays the recorded commands [begin, end) into the rows of `st`.
    void replay(State& st, size_t begin, size_t end);

    int _width = 0, _height = 0;
    std::vector<uint32_t> _pixels;  // R in the low byte (little endian), as the bytes go
    State _state;
    bool _batching = false;
    std::vector<Command> _commands;
    // The clip when the batch began.
    IntRect _batchClip;
    std::vector<ClipState> _batchClipStack;
    std::vector<Band> _bands;
};

}  // namespace eng

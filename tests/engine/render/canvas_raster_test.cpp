// The canvas's rasteriser on a scene that mixes every kind of fill it knows, against a
// picture it drew before its inner loops were rewritten: upright, scaled, turned and mirrored
// quads, triangles, nearest and bilinear sampling, tints, both blends, coverage bitmaps, clip
// rectangles and masks (threshold, inverted, nested), shapes reaching past the edges.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageIO.h"

namespace {

using eng::AffineTransform;
using eng::Bitmap;
using eng::BlendMode;
using eng::Canvas;
using eng::Color4F;
using eng::Paint;

constexpr int kW = 320, kH = 200;

struct Lcg {
    uint32_t s;
    uint32_t next() { return s = s * 1664525u + 1013904223u; }
    float unit() { return (next() >> 8) / 16777216.0f; }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    int pick(int n) { return (int)((next() >> 8) % (uint32_t)n); }
};

// 37 x 29 premultiplied texels: opaque, clear and partly covered areas.
Bitmap texture() {
    std::vector<uint8_t> px(37 * 29 * 4);
    for (int y = 0; y < 29; ++y) {
        for (int x = 0; x < 37; ++x) {
            uint8_t* p = &px[(size_t)(y * 37 + x) * 4];
            p[0] = (uint8_t)(x * 7);
            p[1] = (uint8_t)(y * 9);
            p[2] = (uint8_t)((x * y) % 256);
            p[3] = x < 8 ? 255 : (y < 5 ? 0 : (uint8_t)((x * 11 + y * 17) % 256));
        }
    }
    return Bitmap::fromStraightRGBA(px.data(), 37, 29);
}

Bitmap coverage() {
    Bitmap b;
    b.width = 13;
    b.height = 11;
    b.channels = 1;
    for (int i = 0; i < 13 * 11; ++i) b.data.push_back((uint8_t)((i * 37) % 256));
    return b;
}

AffineTransform place(float x, float y, float w, float h, float degrees) {
    const float r = degrees * 3.14159265f / 180.f, c = std::cos(r), s = std::sin(r);
    return AffineTransform{w * c, w * s, -h * s, h * c, x, y};
}

Paint solid(const Color4F& c, BlendMode blend = BlendMode::Normal) {
    Paint p;
    p.color = c;
    p.blend = blend;
    return p;
}

Paint textured(const Bitmap& bm, Lcg& rnd) {
    Paint p;
    p.bitmap = &bm;
    p.clampToWholeBitmap();
    if (rnd.pick(3) == 0) {
        p.clampX0 = rnd.pick(bm.width / 2);
        p.clampY0 = rnd.pick(bm.height / 2);
        p.clampX1 = bm.width / 2 + 1 + rnd.pick(bm.width / 2);
        p.clampY1 = bm.height / 2 + 1 + rnd.pick(bm.height / 2);
    }
    const bool flip = rnd.pick(4) == 0;
    p.unitToTexel = AffineTransform{
        flip ? -(float)bm.width : (float)bm.width, 0, 0, (float)bm.height, flip ? (float)bm.width : 0, 0};
    p.bilinear = rnd.pick(3) != 0;
    switch (rnd.pick(4)) {
        case 0: break;
        case 1: p.color = Color4F(1, 1, 1, rnd.range(0.2f, 1)); break;
        case 2: p.color = Color4F(rnd.unit(), rnd.unit(), rnd.unit(), 1); break;
        default: p.color = Color4F(rnd.unit(), rnd.unit(), rnd.unit(), rnd.range(0.1f, 1)); break;
    }
    p.blend = rnd.pick(5) == 0 ? BlendMode::Additive : BlendMode::Normal;
    return p;
}

// A run of quads: upright at whole and half pixels, scaled up and down, turned, and shapes
// reaching past the canvas.
void quads(Canvas& c, const Bitmap& bm, Lcg& rnd, int count) {
    for (int i = 0; i < count; ++i) {
        const Paint p = textured(bm, rnd);
        const int kind = rnd.pick(4);
        const float x = rnd.range(-40, kW), y = rnd.range(-40, kH);
        if (kind == 0) {
            c.fillQuad(place(std::floor(x) + 0.5f * rnd.pick(2), std::floor(y), (float)bm.width, (float)bm.height, 0),
                       p);
        } else if (kind == 1) {
            c.fillQuad(place(x, y, bm.width * rnd.range(0.3f, 3.5f), bm.height * rnd.range(0.3f, 3.5f), 0), p);
        } else if (kind == 2) {
            c.fillQuad(place(x, y, bm.width * rnd.range(0.5f, 3), bm.height * rnd.range(0.5f, 3), rnd.range(0, 360)),
                       p);
        } else {
            const eng::Vec2 pts[3] = {{x, y},
                                      {x + rnd.range(-80, 80), y + rnd.range(-80, 80)},
                                      {x + rnd.range(-80, 80), y + rnd.range(-80, 80)}};
            const eng::Vec2 uvs[3] = {{0, 0},
                                      {(float)bm.width, rnd.range(0, (float)bm.height)},
                                      {rnd.range(0, (float)bm.width), (float)bm.height}};
            c.fillTriangle(pts, uvs, p);
        }
    }
}

// Draws into a kW x kH canvas. The bitmaps outlive a batch that records the calls.
void drawMix(Canvas& c) {
    static const Bitmap tex = texture(), cov = coverage();
    Lcg rnd{2024};
    c.clear(eng::Color4B(20, 30, 60, 255));
    c.fillQuad(place(10, 10, 300, 20, 0), solid(Color4F(0.9f, 0.5f, 0.1f, 1)));
    c.fillQuad(place(160, 100, 120, 70, 33), solid(Color4F(0.2f, 0.8f, 0.4f, 0.6f)));
    c.fillTriangle(place(-30, 150, 200, 90, -20), solid(Color4F(0.5f, 0.1f, 0.9f, 0.7f), BlendMode::Additive));
    quads(c, tex, rnd, 60);
    for (int i = 0; i < 25; ++i) {
        Paint p;
        p.bitmap = &cov;
        p.clampToWholeBitmap();
        p.unitToTexel = AffineTransform{13, 0, 0, 11, 0, 0};
        p.bilinear = i % 3 != 0;
        p.color = Color4F(rnd.unit(), rnd.unit(), rnd.unit(), rnd.range(0.3f, 1));
        c.fillQuad(
            place(rnd.range(0, kW), rnd.range(0, kH), rnd.range(8, 60), rnd.range(8, 60), i % 2 ? 0 : rnd.range(0, 90)),
            p);
    }

    // A clip rectangle.
    c.pushClip();
    c.intersectClipRect(eng::IntRect{40, 30, 200, 150});
    quads(c, tex, rnd, 15);
    c.popClip();

    // A turned mask, with a mask inside it.
    c.pushClip();
    c.beginStencil(1);
    c.fillQuad(place(150, 20, 140, 110, 25), solid(Color4F(1, 1, 1, 1)));
    c.fillTriangle(place(20, 120, 120, 80, 0), solid(Color4F(1, 1, 1, 1)));
    c.endStencil(false);
    quads(c, tex, rnd, 20);
    c.pushClip();
    c.beginStencil(1);
    c.fillQuad(place(180, 40, 60, 140, -15), solid(Color4F(1, 1, 1, 1)));
    c.endStencil(true);
    c.fillQuad(place(0, 0, kW, kH, 0), solid(Color4F(1, 0.2f, 0.2f, 0.5f)));
    c.popClip();
    c.popClip();

    // A mask from a picture's alpha above a threshold.
    c.pushClip();
    c.beginStencil(0.5f);
    Paint maskPaint;
    maskPaint.bitmap = &tex;
    maskPaint.clampToWholeBitmap();
    maskPaint.unitToTexel = AffineTransform{37, 0, 0, 29, 0, 0};
    c.fillQuad(place(20, 20, 37 * 4, 29 * 4, 10), maskPaint);
    c.endStencil(false);
    c.fillQuad(place(0, 0, kW, kH, 0), solid(Color4F(0.1f, 0.9f, 0.9f, 0.8f)));
    quads(c, tex, rnd, 10);
    c.popClip();
}

std::string goldenPath() { return std::string(STABLEMATE_FIXTURES_DIR) + "/render/raster_mix.png"; }

::testing::AssertionResult matchesGolden(const Canvas& c) {
    const std::vector<uint8_t> bytes = eng::readWholeFile(goldenPath());
    eng::Image golden;
    if (bytes.empty() || !golden.initWithImageData(bytes.data(), bytes.size(), goldenPath()))
        return ::testing::AssertionFailure() << "cannot read " << goldenPath();
    if (golden.getWidth() != c.width() || golden.getHeight() != c.height())
        return ::testing::AssertionFailure() << "size differs from " << goldenPath();
    const std::vector<uint8_t> got = c.toStraightRGBA();
    int bad = 0, firstX = -1, firstY = -1;
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] == golden.getData()[i]) continue;
        if (bad++ == 0) {
            firstX = (int)(i / 4 % c.width());
            firstY = (int)(i / 4 / c.width());
        }
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad << " channel values differ, the first at (" << firstX << ", " << firstY
                                         << ")";
}

TEST(CanvasRaster, MixedSceneMatchesTheReferencePicture) {
    Canvas c(kW, kH);
    drawMix(c);
    EXPECT_TRUE(matchesGolden(c));
}

// Recorded and drawn in bands, on any number of threads, the scene comes out the same.
TEST(CanvasRaster, BatchesDrawTheSameOnAnyNumberOfThreads) {
    for (int threads : {1, 2, 3, 8}) {
        SCOPED_TRACE(threads);
        Canvas::setThreadCount(threads);
        Canvas c(kW, kH);
        c.beginBatch();
        ASSERT_TRUE(c.isBatching());
        drawMix(c);
        c.endBatch();
        EXPECT_TRUE(matchesGolden(c));
    }
    Canvas::setThreadCount(0);
}

// Clamp edges and coordinates anywhere in their types' ranges: edges saturate to the
// bitmap, shapes far outside draw nothing, and no arithmetic overflows on the way.
TEST(CanvasRaster, ExtremeClampEdgesAndCoordinatesStayInRange) {
    static const Bitmap tex = texture();
    auto draw = [](const Paint& p, const AffineTransform& where) {
        Canvas c(24, 24);
        c.clear(eng::Color4B(0, 0, 0, 255));
        c.fillQuad(where, p);
        return c.toStraightRGBA();
    };
    const AffineTransform onCanvas = place(2, 3, 19, 17, 0);
    Paint whole;
    whole.bitmap = &tex;
    whole.unitToTexel = AffineTransform{37, 0, 0, 29, 0, 0};
    whole.clampToWholeBitmap();
    auto clamped = [&](int x0, int y0, int x1, int y1) {
        Paint p = whole;
        p.clampX0 = x0;
        p.clampY0 = y0;
        p.clampX1 = x1;
        p.clampY1 = y1;
        return draw(p, onCanvas);
    };
    EXPECT_EQ(clamped(INT_MIN, INT_MIN, INT_MAX, INT_MAX), draw(whole, onCanvas));
    EXPECT_EQ(clamped(INT_MIN, INT_MIN, INT_MIN, INT_MIN), clamped(0, 0, 1, 1));
    EXPECT_EQ(clamped(INT_MAX, INT_MAX, INT_MAX, INT_MAX), clamped(36, 28, 37, 29));
    EXPECT_EQ(clamped(INT_MAX, INT_MIN, INT_MIN, INT_MAX), clamped(36, 0, 37, 29));

    // Texel-space edges from far outside the int range (or not numbers) saturate.
    Paint far = whole;
    far.setClampRect(-3e9, std::nan(""), 1e300, INFINITY);
    EXPECT_EQ(far.clampX0, INT_MIN);
    EXPECT_EQ(far.clampY0, 0);
    EXPECT_EQ(far.clampX1, INT_MAX);
    EXPECT_EQ(far.clampY1, INT_MAX);
    EXPECT_EQ(draw(far, onCanvas), draw(whole, onCanvas));
    far.setClampRect(0.5, 0.25, 36.5, 28.75);
    EXPECT_EQ(far.clampX0, 0);
    EXPECT_EQ(far.clampY0, 0);
    EXPECT_EQ(far.clampX1, 37);
    EXPECT_EQ(far.clampY1, 29);

    // Shapes and texel mappings at the ends of the float range.
    const std::vector<uint8_t> blank = draw(solid(Color4F(0, 0, 0, 0)), onCanvas);
    for (const AffineTransform& m :
         {AffineTransform{3e38f, 0, 0, 3e38f, -3e38f, -3e38f}, AffineTransform{1, 0, 0, 1, 1e30f, -1e30f},
          AffineTransform{2e38f, 2e38f, -2e38f, 2e38f, 0, 0}}) {
        EXPECT_EQ(draw(whole, AffineTransform{1e-3f, 0, 0, 1e-3f, m.tx, m.ty}), blank);
        draw(whole, m);
        Paint stretched = whole;
        stretched.unitToTexel = m;
        stretched.clampX1 = 8;  // opaque texels only: whichever the mapping reaches, it shows
        EXPECT_NE(draw(stretched, onCanvas), blank);
    }
}

}  // namespace

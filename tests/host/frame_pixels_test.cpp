// The window's pixel work: the frame copied or scaled into a window surface's byte order, and a
// premultiplied picture blended over it. The vector code must give the plain code's bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "FramePixels.h"

namespace {

using host::ByteOrder;
using Pixels = std::vector<uint8_t>;

Pixels randomPixels(int w, int h, uint32_t seed) {
    std::mt19937 random(seed);
    Pixels p((size_t)w * h * 4);
    for (uint8_t& b : p) b = (uint8_t)random();
    return p;
}

Pixels scaled(const Pixels& src, int sw, int sh, int dw, int dh, ByteOrder order, bool plain) {
    host::usePlainPixelCode(plain);
    Pixels out((size_t)dw * dh * 4, 0xEE);
    host::scalePixels(src.data(), sw, sh, (size_t)sw * 4, out.data(), dw, dh, (size_t)dw * 4, order);
    host::usePlainPixelCode(false);
    return out;
}

// The pixel at (x, y) as "r,g,b,a" in the picture's own byte order.
std::string at(const Pixels& p, int w, int x, int y) {
    const uint8_t* q = &p[((size_t)y * w + x) * 4];
    return std::to_string(q[0]) + "," + std::to_string(q[1]) + "," + std::to_string(q[2]) + "," + std::to_string(q[3]);
}

TEST(FramePixels, TheVectorCodeGivesThePlainCodesBytes) {
    struct Case {
        int sw, sh, dw, dh;
    };
    // Down and up, by little and by much, widths that are and are not whole groups of four,
    // single pixels, and the window's usual shrink of a 16:9 frame.
    const std::vector<Case> cases = {{97, 55, 61, 34}, {13, 7, 40, 21}, {64, 36, 64, 36},     {1, 1, 5, 3},
                                     {5, 3, 1, 1},     {7, 9, 3, 2},    {480, 270, 304, 171}, {30, 30, 9, 31}};
    for (const Case& c : cases)
        for (ByteOrder order : {ByteOrder::Rgba, ByteOrder::Bgra}) {
            const Pixels src = randomPixels(c.sw, c.sh, (uint32_t)(c.sw * 31 + c.dw));
            EXPECT_EQ(scaled(src, c.sw, c.sh, c.dw, c.dh, order, false),
                      scaled(src, c.sw, c.sh, c.dw, c.dh, order, true))
                << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh
                << (order == ByteOrder::Bgra ? " bgra" : " rgba");
        }
}

TEST(FramePixels, ACopyTradesRedAndBlueOnlyForBgraAndKeepsToItsRows) {
    const int w = 6, h = 3;
    const Pixels src = randomPixels(w, h, 7);
    for (bool plain : {false, true}) {
        host::usePlainPixelCode(plain);
        // Rows of the target are longer than the picture: the rest must stay as it was.
        const size_t stride = (w + 2) * 4;
        Pixels bgra(stride * h, 0xEE), rgba(stride * h, 0xEE);
        host::copyPixels(src.data(), w * 4, bgra.data(), stride, w, h, ByteOrder::Bgra);
        host::copyPixels(src.data(), w * 4, rgba.data(), stride, w, h, ByteOrder::Rgba);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint8_t* s = &src[((size_t)y * w + x) * 4];
                const uint8_t* b = &bgra[y * stride + x * 4];
                const uint8_t* r = &rgba[y * stride + x * 4];
                EXPECT_TRUE(b[0] == s[2] && b[1] == s[1] && b[2] == s[0] && b[3] == s[3]) << x << "," << y;
                EXPECT_TRUE(r[0] == s[0] && r[1] == s[1] && r[2] == s[2] && r[3] == s[3]) << x << "," << y;
            }
            for (size_t i = w * 4; i < stride; ++i) EXPECT_EQ(bgra[y * stride + i], 0xEE) << "row " << y;
        }
    }
    host::usePlainPixelCode(false);
}

TEST(FramePixels, ScalingKeepsColoursAndWhereThingsAre) {
    // Left half red, right half blue, top row white: a flat area stays exactly its colour, the
    // seam stays in the middle and the white stays at the top, whatever the scale.
    const int sw = 40, sh = 24;
    Pixels src((size_t)sw * sh * 4);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            uint8_t* p = &src[((size_t)y * sw + x) * 4];
            const bool left = x < sw / 2;
            p[0] = y == 0 ? 255 : left ? 200 : 0;
            p[1] = y == 0 ? 255 : 0;
            p[2] = y == 0 ? 255 : left ? 0 : 200;
            p[3] = 255;
        }
    for (int dw : {10, 27, 40, 90}) {
        const int dh = dw * sh / sw;
        const Pixels out = scaled(src, sw, sh, dw, dh, ByteOrder::Bgra, false);
        // Bgra: blue first.
        EXPECT_EQ(at(out, dw, 0, dh - 1), "0,0,200,255") << dw;
        EXPECT_EQ(at(out, dw, dw - 1, dh - 1), "200,0,0,255") << dw;
        EXPECT_EQ(at(out, dw, dw / 4, dh / 2), "0,0,200,255") << dw;
        EXPECT_EQ(at(out, dw, dw * 3 / 4, dh / 2), "200,0,0,255") << dw;
        // The white top row shows in the target's top row (when shrunk by less than half, as
        // bilinear sampling reaches it then) and nowhere lower.
        if (dw > sw / 2) {
            EXPECT_GT(out[(size_t)(dw / 4) * 4 + 1], 0) << dw;
        }
        EXPECT_EQ(out[((size_t)(dh / 2) * dw + dw / 4) * 4 + 1], 0) << dw;
    }
}

TEST(FramePixels, APictureIsBlendedOverTheTargetWhereItFalls) {
    // One row of four premultiplied pixels: opaque white, transparent, half grey, opaque red.
    const Pixels picture = {255, 255, 255, 255, 0, 0, 0, 0, 64, 64, 64, 128, 255, 0, 0, 255};
    struct Case {
        int x;
        ByteOrder order;
        std::vector<std::string> row;  // the target's row after, in its own byte order
    };
    const std::string black = "0,0,0,255";
    const std::vector<Case> cases = {
        {1, ByteOrder::Rgba, {black, "255,255,255,255", black, "64,64,64,255", "255,0,0,255", black}},
        {1, ByteOrder::Bgra, {black, "255,255,255,255", black, "64,64,64,255", "0,0,255,255", black}},
        // Clipped on the left and on the right.
        {-2, ByteOrder::Rgba, {"64,64,64,255", "255,0,0,255", black, black, black, black}},
        {4, ByteOrder::Rgba, {black, black, black, black, "255,255,255,255", black}},
        {9, ByteOrder::Rgba, {black, black, black, black, black, black}},
    };
    for (const Case& c : cases) {
        Pixels target;
        for (int i = 0; i < 6; ++i) target.insert(target.end(), {0, 0, 0, 255});
        host::blendPixels(picture.data(), 4, 1, 16, target.data(), 6, 1, 24, c.x, 0, c.order);
        for (int x = 0; x < 6; ++x) EXPECT_EQ(at(target, 6, x, 0), c.row[x]) << "x " << c.x << ", pixel " << x;
    }
    // Rows above and below the target are left out.
    Pixels one = {1, 2, 3, 255};
    host::blendPixels(picture.data(), 4, 1, 16, one.data(), 1, 1, 4, 0, -1, ByteOrder::Rgba);
    host::blendPixels(picture.data(), 4, 1, 16, one.data(), 1, 1, 4, 0, 1, ByteOrder::Rgba);
    EXPECT_EQ(at(one, 1, 0, 0), "1,2,3,255");
}

}  // namespace

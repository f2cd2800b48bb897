#pragma once
// Shared fixture for the renderer tests: assets from tests/fixtures ("render" searched first),
// a fresh writable directory, empty caches, and helpers to build expected images and compare
// them pixel by pixel.
//
// The "screen" used by most tests: a 64 x 32 frame showing a 16 x 16 design area under
// SHOW_ALL, so one design point is 2 x 2 pixels and the area sits between black bars 16 pixels
// wide on the left and right (design (x, y) -> pixel column 16 + 2x, row 32 - 2y).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Director.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Image.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"

namespace rendertest {

using eng::Color4B;

inline const Color4B kBlack{0, 0, 0, 255};
inline const Color4B kRed{255, 0, 0, 255};
inline const Color4B kGreen{0, 255, 0, 255};
inline const Color4B kBlue{0, 0, 255, 255};
inline const Color4B kWhite{255, 255, 255, 255};
inline const Color4B kGrey{100, 100, 100, 255};
inline const Color4B kClear{0, 0, 0, 0};

// An expected picture, straight RGBA, rows top to bottom.
struct Expected {
    int width, height;
    std::vector<Color4B> px;
    Expected(int w, int h, Color4B fill) : width(w), height(h), px((size_t)w * h, fill) {}
    // Pixel columns [x0, x1), rows [y0, y1).
    void rect(int x0, int y0, int x1, int y1, Color4B c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height) px[(size_t)y * width + x] = c;
    }
    // Design rectangle on the 64 x 32 screen (see above).
    void design(float x0, float y0, float x1, float y1, Color4B c) {
        rect(16 + (int)(2 * x0), 32 - (int)(2 * y1), 16 + (int)(2 * x1), 32 - (int)(2 * y0), c);
    }
    Color4B at(int x, int y) const { return px[(size_t)y * width + x]; }
};

inline ::testing::AssertionResult samePixels(const uint8_t* rgba, int w, int h, const Expected& e, int tolerance = 0) {
    if (!rgba || w != e.width || h != e.height) {
        return ::testing::AssertionFailure() << "size " << w << "x" << h << ", expected " << e.width << "x" << e.height;
    }
    std::ostringstream bad;
    int count = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = rgba + ((size_t)y * w + x) * 4;
            const Color4B c = e.at(x, y);
            const int want[4] = {c.r, c.g, c.b, c.a};
            bool ok = true;
            for (int k = 0; k < 4; ++k) ok = ok && std::abs(p[k] - want[k]) <= tolerance;
            if (!ok && count++ < 8) {
                bad << " (" << x << "," << y << ")=" << (int)p[0] << "," << (int)p[1] << "," << (int)p[2] << ","
                    << (int)p[3] << " want " << want[0] << "," << want[1] << "," << want[2] << "," << want[3];
            }
        }
    }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ:" << bad.str();
}

inline ::testing::AssertionResult samePixels(const eng::Canvas& c, const Expected& e, int tolerance = 0) {
    std::vector<uint8_t> rgba = c.toStraightRGBA();
    return samePixels(rgba.data(), c.width(), c.height(), e, tolerance);
}

inline ::testing::AssertionResult samePixels(const eng::Image& img, const Expected& e, int tolerance = 0) {
    return samePixels(img.getData(), img.getWidth(), img.getHeight(), e, tolerance);
}

inline Color4B pixelOf(const eng::Image& img, int x, int y) {
    const uint8_t* p = img.getData() + ((size_t)y * img.getWidth() + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        eng::MainThreadQueue::getInstance()->clear();
        eng::FileUtils* fu = eng::FileUtils::getInstance();
        fu->reset();
        fu->setAssetRoot(STABLEMATE_FIXTURES_DIR);
        fu->setSearchPaths({"render"});
        char tmpl[] = "/tmp/render_test_XXXXXX";
        const char* dir = mkdtemp(tmpl);
        ASSERT_NE(dir, nullptr);
        _writable = std::string(dir) + "/";
        fu->setWritablePath(_writable);
        clearCaches();
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        eng::MainThreadQueue::getInstance()->clear();
        clearCaches();
        eng::FileUtils::getInstance()->reset();
        std::error_code ec;
        std::filesystem::remove_all(_writable, ec);
    }
    static void clearCaches() {
        eng::AutoreleasePool::getInstance()->clear();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::Renderer::getInstance()->purgeCache();
        eng::TextRenderer::getInstance()->purge();
        eng::TextRenderer::getInstance()->setFallbackFontPath(eng::TextRenderer::kDefaultFallbackFont);
    }

    // The 64 x 32 screen with a 16 x 16 design area, and a scene on it (entered on frame()).
    eng::Scene* screen(float frameW = 64, float frameH = 32, float designW = 16, float designH = 16) {
        eng::GLView* view = eng::GLView::create("test");
        view->setFrameSize(frameW, frameH);
        view->setDesignResolutionSize(designW, designH, eng::ResolutionPolicy::SHOW_ALL);
        eng::Director::getInstance()->setOpenGLView(view);
        eng::Scene* scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        frame();
        return scene;
    }
    static void frame() { eng::Director::getInstance()->mainLoop(1.0f / 60); }
    static eng::Canvas draw() {
        eng::Canvas c;
        EXPECT_TRUE(eng::Renderer::getInstance()->renderRunningScene(c));
        return c;
    }
    // The 16 x 16 design area of the screen filled, black bars around it.
    static Expected screenWith(Color4B areaColour) {
        Expected e(64, 32, kBlack);
        e.rect(16, 0, 48, 32, areaColour);
        return e;
    }
    static std::string fixture(const std::string& rel) {
        return std::string(STABLEMATE_FIXTURES_DIR) + "/render/" + rel;
    }

    std::string _writable;
};

}  // namespace rendertest

#pragma once
// Set-up shared by the engine and game tests: a fresh director with a window, the asset root
// and search paths from scratch, frames stepped at the fixed 1/60 s, and a base fixture with a
// running scene for the tests that need one. Header-only on purpose: this directory holds no
// test program of its own.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"

namespace engtest {

constexpr float kStep = 1.0f / 60.0f;

inline eng::Director* director() { return eng::Director::getInstance(); }

// Gives the director a new window of `width` x `height` frame pixels (design size left at its
// default); returns it so a test can set a design resolution.
inline eng::GLView* useWindow(float width, float height, const std::string& title = "test") {
    eng::GLView* view = eng::GLView::create(title);
    view->setFrameSize(width, height);
    director()->setOpenGLView(view);
    return view;
}

// The window in design units: a frame of that size with the same design size.
inline eng::GLView* useDesignWindow(float width, float height, const std::string& title = "test") {
    eng::GLView* view = useWindow(width, height, title);
    view->setDesignResolutionSize(width, height, eng::ResolutionPolicy::SHOW_ALL);
    return view;
}

// FileUtils from scratch: `root` as the asset root, then `searchPaths` in order.
inline void useAssets(const std::string& root, const std::vector<std::string>& searchPaths = {}) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->reset();
    files->setAssetRoot(root);
    files->setSearchPaths(searchPaths);
}

inline std::string fixturePath(const std::string& rel) { return std::string(STABLEMATE_FIXTURES_DIR) + "/" + rel; }

inline void stepFrames(int n) {
    for (int i = 0; i < n; ++i) director()->mainLoop(kStep);
}

// A new scene that is running (entered) when this returns: one frame is run.
inline eng::Scene* runNewScene() {
    eng::Scene* scene = eng::Scene::create();
    director()->runWithScene(scene);
    stepFrames(1);
    return scene;
}

// A running scene on a fresh 960 x 640 director, assets under tests/fixtures with one area as
// the search path. frames() counts: `frame` is the number of the frame last run, from 1 after
// SetUp. TearDown drops the scenes, what only the pool held, the cached textures and the file
// set-up.
class SceneTest : public ::testing::Test {
protected:
    explicit SceneTest(std::string searchPath) : _searchPath(std::move(searchPath)) {}

    void SetUp() override {
        director()->reset();
        useWindow(960, 640);
        useAssets(STABLEMATE_FIXTURES_DIR, {_searchPath});
        scene = runNewScene();
        frame = 0;
    }
    void TearDown() override {
        director()->reset();
        eng::AutoreleasePool::getInstance()->clear();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::FileUtils::getInstance()->reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            director()->mainLoop(kStep);
        }
    }

    eng::Scene* scene = nullptr;
    int frame = 0;

private:
    std::string _searchPath;
};

}  // namespace engtest
